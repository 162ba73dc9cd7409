// The main window procedure.
#include "shell/main_wnd_proc.h"

#include "dialogs/dialog_templates.h"
#include "platform/message.h"
#include "program/program_state.h"
#include "program/typed_messages.h"
#include "register/multi_records.h"
#include "register/register_controls.h"
#include "register/register_scroll.h"
#include "resources/command_ids.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "shell/painting.h"
#include "shell/ready_for_command.h"

using namespace platform;

// Any kind but SIZE_RESTORED is centred, a minimized window included. It reads gridWidth, which
// InitInstance sets before it creates the window.
int GridLeftFor(int size_kind) {
    return size_kind == SIZE_RESTORED ? 0 : (GetSystemMetrics(SM_CXSCREEN) - gridWidth) / 2;
}

namespace {

// Works from the window passed in, since mainWindow is assigned only once CreateWindow has
// returned.
void OnCreate(HWND window) {
    registerFont = CreateFont(-13, "Arial");
    BindDialogTables();
    dialogBrush = GetStockObject(WHITE_BRUSH);
    mainMenu = GetMenu(window);
    // The ids follow the format numbers: format 2 ticks 1028, YY/MM/DD.
    CheckMenuItem(mainMenu, IDM_DATE_FORMAT_FIRST + theDate.DateFormat(), MF_BYCOMMAND | MF_CHECKED);
}

// The handles are cleared along with their objects, so the globals never keep a deleted one. The
// options are stored before the quit message is posted.
void OnDestroy() {
    WinHelp(mainWindow, helpPath, HELP_QUIT);
    DeleteObject(introBitmap);
    introBitmap = nullptr;
    DeleteObject(registerFont);
    registerFont = nullptr;
    programOptions.SaveOptions(theDate);
    PostQuitMessage(0);
}

// Guard B and the save before the window goes. A save that failed asks before anything is lost.
void OnClose(HWND window) {
    if (GuardB() == 0) return;
    switch (PrepareForCommand()) {
        case Readiness::Refused:
            return;
        case Readiness::SaveFailed:
            // No is the default button, so pressing Enter keeps the window and the unsaved
            // changes.
            if (MessageBox(mainWindow, SAVE_FAILED_QUIT_TEXT, "Disk Error",
                           MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
                return;
            break;
        case Readiness::Ready:
            break;
    }
    // Brings on WM_DESTROY, and with it the clean-up in OnDestroy.
    DestroyWindow(window);
}

}  // namespace

LRESULT MainWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE:
            OnCreate(window);
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
        // Here wparam is the size kind. gridLeft is renewed before the controls are laid out, and
        // mainRect keeps the new rectangle for WM_SIZING to hand back.
        case WM_SIZE:
            gridLeft = GridLeftFor(static_cast<int>(wparam));
            programOptions.NoteSizeState(static_cast<int>(wparam));
            mainRect = GetWindowRect(window);
            LayoutControls();
            InvalidateRect(window);
            return 0;
        case WM_MOVING: {
            const Rect& proposed = *kMovingRect.From(lparam);
            mainRect = proposed;
            programOptions.NoteWindowRect(proposed);
            return 0;
        }
        // Overwrites the rectangle proposed by the drag with the last one recorded, so pulling at
        // an edge leaves the window's size as it was.
        case WM_SIZING:
            *kSizingRect.From(lparam) = mainRect;
            return 0;
        // May be asked while the window is still being created, so InitInstance works out both
        // minimums beforehand.
        case WM_GETMINMAXINFO: {
            MINMAXINFO* info = kMinMaxInfo.From(lparam);
            info->ptMinTrackSize = POINT{minTrackWidth, minTrackHeight};
            return 0;
        }
        case WM_SETFOCUS:
            multiRecords.setFocus(-1, -1);
            return 0;
        case WM_PAINT:
            PaintMainWindow();
            return 0;
        case WM_AFTER_FIRST_PAINT:
            AfterFirstPaint();
            return 0;
        // Answered without DefWindowProc, which would destroy the window even when OnClose has
        // turned the request down. The Quit and Exit commands post this message too, so they pass
        // the same checks.
        case WM_CLOSE:
            OnClose(window);
            return 0;
        case WM_COMMAND:
            return RunCommand(window, message, wparam, lparam);
        case WM_VSCROLL:
        case WM_MOUSEWHEEL:
            RegisterScrollMessage(window, message, wparam);
            return 0;
        default:
            return DefWindowProc(window, message, wparam, lparam);
    }
}
