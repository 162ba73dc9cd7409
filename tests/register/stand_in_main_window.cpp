// A main window that passes on to the register what the shell's passes on, and nothing of the
// shell's own: no painting, no guards. It has the program's menu, whose ticks the register and
// the lifecycle set, and of the commands it carries out only the two the account lifecycle sends
// itself: the reopen it posts and the quit of the start-up choice.
#include "accounts/account_lifecycle.h"
#include "dialogs/dialog_templates.h"
#include "program/program_state.h"
#include "register/multi_records.h"
#include "register/register_controls.h"
#include "register/register_scroll.h"
#include "resources/command_ids.h"
#include "resources/menu.h"
#include "tests/register/main_window_maker.h"
#include "tests/support/test_window.h"

namespace {

using namespace platform;

LRESULT StandInProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE:
            BindDialogTables();
            mainMenu = GetMenu(window);
            return 0;
        case WM_SETFOCUS:
            multiRecords.setFocus(-1, -1);
            return 0;
        case WM_COMMAND:
            if (LOWORD(wparam) == IDM_REOPEN_ACCOUNT) ReopenAccount();
            if (LOWORD(wparam) == IDM_QUIT) DestroyWindow(window);
            return 0;
        case WM_VSCROLL:
        case WM_MOUSEWHEEL:
            RegisterScrollMessage(window, message, wparam);
            return 0;
        default:
            return DefWindowProc(window, message, wparam, lparam);
    }
}

}  // namespace

bool MakeMainWindow() {
    WNDCLASS cls{};
    cls.lpfnWndProc = StandInProc;
    cls.background = RGB(192, 192, 192);
    cls.menu = BrassMenu.data();
    cls.menu_items = BrassMenu.size();
    cls.lpszClassName = "RegisterStandIn";
    gridLeft = 0;
    mainWindow = ShowTestWindow(cls, "Brassleaf", 0, 0, 800, 600);
    if (mainWindow == nullptr) return false;
    CreateRegisterControls(mainWindow);
    return true;
}
