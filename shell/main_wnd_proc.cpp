#include "shell/main_wnd_proc.h"

#include "dialogs/dialog_templates.h"
#include "resources/command_ids.h"
#include "shell/main_window.h"
#include "shell/painting.h"
#include "program/program_state.h"

using namespace platform;

int GridLeftFor(int size_kind) {
    return size_kind == SIZE_RESTORED ? 0 : (GetSystemMetrics(SM_CXSCREEN) - gridWidth) / 2;
}

std::optional<EventMsg> ScrollEventFor(int code, int16_t position, int field) {
    EventMsg e{};
    e.type = KEYBD;
    e.n = field;
    switch (code) {
        case SB_LINEUP: e.key = KEY_LINE_UP; return e;
        case SB_LINEDOWN: e.key = KEY_LINE_DOWN; return e;
        case SB_PAGEUP: e.key = KEY_PAGE_UP; return e;
        case SB_PAGEDOWN: e.key = KEY_PAGE_DOWN; return e;
        case SB_THUMBPOSITION:
            e.type = MBUTTON;
            e.phase = 4;
            e.n = position;
            return e;
        default: return std::nullopt;
    }
}

namespace {

void OnCreate(HWND window) {
    registerFont = CreateFont(-13, "Arial");
    BindDialogTables();
    dialogBrush = GetStockObject(WHITE_BRUSH);
    mainMenu = GetMenu(window);
    CheckMenuItem(mainMenu, IDM_DATE_FORMAT_FIRST + theDate.DateFormat(), MF_BYCOMMAND | MF_CHECKED);
}

void OnDestroy() {
    WinHelp(mainWindow, "", HELP_QUIT);
    DeleteObject(introBitmap);
    introBitmap = nullptr;
    DeleteObject(registerFont);
    registerFont = nullptr;
    programOptions.SaveOptions(theDate);
    PostQuitMessage(0);
}

void OnScroll(WPARAM wparam) {
    HWND focus = GetFocus();
    const int field = focus ? GetDlgCtrlID(focus) - FIRST_FIELD_ID : 0;
    if (auto event = ScrollEventFor(LOWORD(wparam), static_cast<int16_t>(HIWORD(wparam)), field)) {
        eventMsg = *event;
        // The register's controller takes the event from here once an account is open.
    }
}

}  // namespace

LRESULT MainWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE: OnCreate(window); return 0;
        case WM_DESTROY: OnDestroy(); return 0;
        case WM_SIZE:
            gridLeft = GridLeftFor(static_cast<int>(wparam));
            programOptions.NoteSizeState(static_cast<int>(wparam));
            mainRect = GetWindowRect(window);
            LayoutControls();
            InvalidateRect(window);
            return 0;
        case WM_MOVING: {
            const Rect* proposed = reinterpret_cast<const Rect*>(lparam);
            mainRect = *proposed;
            programOptions.NoteWindowRect(*proposed);
            return 0;
        }
        case WM_SIZING: *reinterpret_cast<Rect*>(lparam) = mainRect; return 0;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
            info->ptMinTrackSize = POINT{minTrackWidth, minTrackHeight};
            return 0;
        }
        case WM_SETFOCUS: return 0;
        case WM_PAINT: PaintMainWindow(); return 0;
        case WM_AFTER_FIRST_PAINT: AfterFirstPaint(); return 0;
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_COMMAND:
            mainMenu = GetMenu(window);
            if (LOWORD(wparam) == IDM_QUIT) {
                PostMessage(window, WM_CLOSE, 0, 0);
                return 0;
            }
            return DefWindowProc(window, message, wparam, lparam);
        case WM_VSCROLL: OnScroll(wparam); return 0;
        default: return DefWindowProc(window, message, wparam, lparam);
    }
}
