// The procedures of the dialogs, and the placement they share.
#pragma once

#include <string>

#include "dialogs/account_list_block.h"
#include "dialogs/dialog_templates.h"
#include "platform/ui.h"
#include "program/typed_messages.h"

// Answer buffers of the question dialogs, holding the initial text and the answer.
inline constexpr std::size_t ACCOUNT_NAME_CHARS = 88;
inline constexpr std::size_t ENDING_BALANCE_CHARS = 11;
inline constexpr std::size_t STATEMENT_DATE_CHARS = 8;
inline constexpr std::size_t CURRENT_BALANCE_CHARS = 14;
inline constexpr std::size_t FIND_TEXT_CHARS = 89;  // a whole description

// What each dialog is given and answers through. The two account lists share one procedure.
inline constexpr DialogParam<AccountListBlock> kOpenAccountParam{DLG_OPEN_ACCOUNT};
inline constexpr DialogParam<AccountListBlock> kDeleteAccountParam{DLG_DELETE_ACCOUNT};
inline constexpr DialogParam<const AccountListBlock> kDeleteVerifyParam{DLG_DELETE_VERIFY};
inline constexpr DialogParam<std::string> kAccountNameParam{DLG_ACCOUNT_NAME};
inline constexpr DialogParam<std::string> kEndingBalanceParam{DLG_ENDING_BALANCE};
inline constexpr DialogParam<std::string> kStatementDateParam{DLG_STATEMENT_DATE};
inline constexpr DialogParam<std::string> kCurrentBalanceParam{DLG_CURRENT_BALANCE};
inline constexpr DialogParam<std::string> kFindParam{DLG_FIND};

inline constexpr const char* DELETE_FAILED_TEXT = "The account file could not be deleted.";

// The dialogs' white background: the answer to WM_CTLCOLORDLG and WM_CTLCOLORSTATIC, or 0
// for any other message.
intptr_t DialogColour(platform::UINT message);

void PlaceDialog(platform::HWND dialog, int template_id, int dy);
// After a refused entry has been told: the focus back in control `id` of `dialog`, its whole text
// selected, so that what the user types next replaces the value refused.
void SelectRefused(platform::HWND dialog, int id);

intptr_t DeleteVerifyProc(platform::HWND, platform::UINT, platform::WPARAM, platform::LPARAM);
intptr_t AccountListProc(platform::HWND, platform::UINT, platform::WPARAM, platform::LPARAM);
intptr_t AccountNameProc(platform::HWND, platform::UINT, platform::WPARAM, platform::LPARAM);
intptr_t EndingBalanceProc(platform::HWND, platform::UINT, platform::WPARAM, platform::LPARAM);
intptr_t StatementDateProc(platform::HWND, platform::UINT, platform::WPARAM, platform::LPARAM);
intptr_t CurrentBalanceProc(platform::HWND, platform::UINT, platform::WPARAM, platform::LPARAM);
intptr_t IntroProc(platform::HWND, platform::UINT, platform::WPARAM, platform::LPARAM);
intptr_t StartPromptProc(platform::HWND, platform::UINT, platform::WPARAM, platform::LPARAM);
intptr_t AboutProc(platform::HWND, platform::UINT, platform::WPARAM, platform::LPARAM);
// The text to find: the buffer's text (the last one found) shown selected, any text answered.
intptr_t FindProc(platform::HWND, platform::UINT, platform::WPARAM, platform::LPARAM);
