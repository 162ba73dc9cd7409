#include "shell/main_window.h"

#include "resources/menu.h"
#include "shell/main_wnd_proc.h"
#include "program/program_state.h"

using namespace platform;

void RegisterMainClass() {
    WNDCLASS cls{};
    cls.style = CS_HREDRAW | CS_VREDRAW;
    cls.lpfnWndProc = MainWndProc;
    cls.icon = "BrassIcon";
    cls.background = RGB(192, 192, 192);
    cls.menu = BrassMenu.data();
    cls.menu_items = BrassMenu.size();
    cls.lpszClassName = MAIN_CLASS;
    RegisterClass(cls);
}

Rect FieldRect(int index) {
    const bool grid = index < GRID_ROWS * GRID_COLUMNS;
    const ControlGeometry& g = controlGeometry[grid ? index % GRID_COLUMNS : 7 + (index - GRID_ROWS * GRID_COLUMNS)];
    const int y = g.y + (grid ? ROW_PITCH * (index / GRID_COLUMNS) : 0);
    return Rect{gridLeft + g.x, y, gridLeft + g.x + g.width, y + g.height};
}

int InitInstance(int) {
    programOptions.LoadOptions(theDate);
    minTrackHeight = 546 + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) +
                     2 * GetSystemMetrics(SM_CYFRAME);
    minTrackWidth = 790 + 2 * GetSystemMetrics(SM_CXFRAME);
    gridWidth = 800 - 2 * GetSystemMetrics(SM_CXFRAME);
    gridLeft = (GetSystemMetrics(SM_CXSCREEN) - gridWidth) / 2;

    const OptionsData& o = programOptions.data();
    mainWindow = CreateWindow(MAIN_CLASS, "Brassleaf", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, o.windowX, o.windowY,
                              o.windowWidth, o.windowHeight, nullptr, 0);
    if (mainWindow == nullptr) return 0;

    for (int index = 0; index < FIELD_COUNT; ++index) {
        const bool grid = index < GRID_ROWS * GRID_COLUMNS;
        const ControlGeometry& g = controlGeometry[grid ? index % GRID_COLUMNS : 7 + (index - GRID_ROWS * GRID_COLUMNS)];
        const Rect r = FieldRect(index);
        fieldWindows[static_cast<std::size_t>(index)] =
            CreateWindow("edit", "", g.style, r.left, r.top, g.width, g.height, mainWindow, FIRST_FIELD_ID + index);
    }
    const ControlGeometry& bar = controlGeometry[9];
    scrollBar = CreateWindow("scrollbar", "", bar.style, gridLeft + bar.x, bar.y, bar.width, bar.height, mainWindow, -1);
    SetScrollRange(scrollBar, SB_CTL, 0, 0, false);
    SetScrollPos(scrollBar, SB_CTL, 0, true);

    // The fields' own procedure, which the register's subclass passes messages on to.
    baseEditProc = GetWindowProc(fieldWindows[0]);

    ShowWindow(mainWindow, o.showCmd);
    programOptions.NoteSizeState(o.showCmd == SW_SHOWMAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED);
    introBitmap = LoadBitmap("IntroScr");
    return 1;
}

void LayoutControls() {
    for (int index = 0; index < FIELD_COUNT; ++index) {
        HWND field = fieldWindows[static_cast<std::size_t>(index)];
        if (field == nullptr) continue;
        const Rect r = FieldRect(index);
        MoveWindow(field, r.left, r.top, r.right - r.left, r.bottom - r.top, true);
    }
    if (scrollBar != nullptr) {
        const ControlGeometry& bar = controlGeometry[9];
        MoveWindow(scrollBar, gridLeft + bar.x, bar.y, bar.width, bar.height, true);
    }
}
