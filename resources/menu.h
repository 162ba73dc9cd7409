// The menu "BrassMenu" and accelerator table 1020.
#pragma once

#include <array>

#include "platform/ui.h"
#include "resources/command_ids.h"

// A flat menu description: MF_POPUP opens a level, MF_END ends the level it stands in.
inline constexpr auto BrassMenu = std::to_array<platform::MenuItem>({
    {platform::MF_POPUP, 0, "&File"},
    {platform::MF_STRING, IDM_CREATE_ACCOUNT, "Create &New Account..."},
    {platform::MF_STRING, IDM_OPEN_ACCOUNT, "&Open Existing Account..."},
    {platform::MF_STRING, IDM_DELETE_ACCOUNT, "&Delete Existing Account..."},
    {platform::MF_SEPARATOR, 0, nullptr},
    {platform::MF_STRING, IDM_PRINT, "&Print..."},
    {platform::MF_SEPARATOR, 0, nullptr},
    {platform::MF_STRING | platform::MF_END, IDM_EXIT, "E&xit Brassleaf"},
    {platform::MF_POPUP, 0, "&Edit"},
    {platform::MF_STRING, IDM_NEW_TRANSACTION, "&New Transaction"},
    {platform::MF_STRING, IDM_DELETE_TRANSACTION, "&Delete Transaction"},
    {platform::MF_SEPARATOR, 0, nullptr},
    {platform::MF_STRING, IDM_INSERT_DATE, "&Insert Date\tAlt+D"},
    {platform::MF_SEPARATOR, 0, nullptr},
    {platform::MF_STRING, IDM_CALCULATOR, "&Calculator\tF2"},
    {platform::MF_SEPARATOR, 0, nullptr},
    {platform::MF_STRING, IDM_BALANCE, "&Balance Brassleaf..."},
    {platform::MF_SEPARATOR, 0, nullptr},
    {platform::MF_STRING, IDM_FIND, "&Find...\tCtrl+F"},
    {platform::MF_STRING | platform::MF_END, IDM_FIND_NEXT, "Find Ne&xt\tF3"},
    {platform::MF_POPUP, 0, "&View"},
    {platform::MF_STRING | platform::MF_CHECKED, IDM_VIEW_CURRENT, "&Current"},
    {platform::MF_STRING | platform::MF_END, IDM_VIEW_ALL, "&All"},
    {platform::MF_POPUP, 0, "&Options"},
    {platform::MF_POPUP | platform::MF_END, 0, "&Date Format"},
    {platform::MF_STRING, IDM_DATE_FORMAT_FIRST + 0, "MM/DD/YY"},
    {platform::MF_STRING, IDM_DATE_FORMAT_FIRST + 1, "DD/MM/YY"},
    {platform::MF_STRING, IDM_DATE_FORMAT_FIRST + 2, "YY/MM/DD"},
    {platform::MF_STRING | platform::MF_END, IDM_DATE_FORMAT_FIRST + 3, "YY/DD/MM"},
    {platform::MF_POPUP | platform::MF_HELP | platform::MF_END, 0, "&Help"},
    {platform::MF_STRING, IDM_HELP, "&Brassleaf Help\tF1"},
    {platform::MF_SEPARATOR, 0, nullptr},
    {platform::MF_STRING | platform::MF_END, IDM_ABOUT, "&About..."},
});

// Each row holds a key, the Alt flag, the command id and, for Ctrl+F, a fourth value for Ctrl;
// rows without it take the member's default. Alt+D stands twice, as 'd' and 'D', so it matches
// with Shift or Caps Lock as well. The key names after the tab in BrassMenu are text for the
// reader and bind nothing: a new shortcut needs a row here as well as its label there, and the two
// have to agree. The ids are those of the menu items, so F3 and Find Next reach the same case of
// RunCommand. The array takes its size from the rows, with no count to keep in step.
inline constexpr auto AccelTable = std::to_array<platform::Accelerator>({
    {platform::VK_F1, false, IDM_HELP},
    {platform::VK_F2, false, IDM_CALCULATOR},
    {'d', true, IDM_INSERT_DATE},
    {'D', true, IDM_INSERT_DATE},
    {'F', false, IDM_FIND, true},
    {platform::VK_F3, false, IDM_FIND_NEXT},
});
