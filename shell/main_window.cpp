// The main window: its class and its creation.
#include "shell/main_window.h"

#include <algorithm>
#include <cstdint>

#include "program/program_state.h"
#include "resources/menu.h"
#include "shell/main_wnd_proc.h"

using namespace platform;

// Has to run before InitInstance, whose CreateWindow asks for the class by the name MAIN_CLASS.
// The menu goes in as a bare pointer, so its length is passed beside it.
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

Rect FitOnScreen(int32_t x, int32_t y, int32_t width, int32_t height, int min_width, int min_height, int screen_width,
                 int screen_height) {
    // Works in 64 bits, so that sums and differences of extreme 32-bit values still fit.
    auto clamp = [](int64_t v, int64_t low, int64_t high) { return v < low ? low : (v > high ? high : v); };
    // A screen smaller than the minimum still gets a window of the minimum size at its corner.
    const int64_t w = clamp(width, min_width, std::max<int64_t>(min_width, screen_width));
    const int64_t h = clamp(height, min_height, std::max<int64_t>(min_height, screen_height));
    // The position depends on the size settled above: on a screen 1024 wide, a window 800 wide may
    // start at 224 at most, so a stored x of 900 becomes 224 and one of -50 becomes 0.
    const int64_t left = clamp(x, 0, std::max<int64_t>(0, screen_width - w));
    const int64_t top = clamp(y, 0, std::max<int64_t>(0, screen_height - h));
    return Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + w), static_cast<int>(top + h)};
}

// Returns 1 when the window stands and 0 when it could not be created. The show command passed in
// is ignored; the stored one is used instead.
int InitInstance(int) {
    // Comes first, since the placing below and the date format ticked in OnCreate both read what
    // it loads.
    programOptions.LoadOptions(theDate);
    minTrackHeight =
        546 + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) + 2 * GetSystemMetrics(SM_CYFRAME);
    minTrackWidth = 790 + 2 * GetSystemMetrics(SM_CXFRAME);
    // With a frame 4 wide, the grid is 792, and on a screen 1024 wide it starts at 116.
    gridWidth = 800 - 2 * GetSystemMetrics(SM_CXFRAME);
    gridLeft = (GetSystemMetrics(SM_CXSCREEN) - gridWidth) / 2;

    const OptionsData& o = programOptions.data();
    // The options file is outside input: its rectangle is brought onto the screen first.
    const Rect placed = FitOnScreen(o.windowX, o.windowY, o.windowWidth, o.windowHeight, minTrackWidth, minTrackHeight,
                                    GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    programOptions.NoteWindowRect(placed);  // what does not fit is never stored back
    mainWindow = CreateWindow(MAIN_CLASS, "Brassleaf", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, placed.left, placed.top,
                              placed.right - placed.left, placed.bottom - placed.top, nullptr, 0);
    if (mainWindow == nullptr) return 0;

    CreateRegisterControls(mainWindow);

    ShowWindow(mainWindow, o.showCmd);
    programOptions.NoteSizeState(o.showCmd == SW_SHOWMAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED);
    introBitmap = LoadBitmap("IntroScr");
    return 1;
}
