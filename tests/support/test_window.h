// A shown top-level window of the test's own class, for tests that need a window to own their
// dialogs and controls. The class is registered at the first call; later ones find it there.
#pragma once

#include "platform/ui.h"

inline platform::HWND ShowTestWindow(const platform::WNDCLASS& cls, const char* caption, int x, int y, int width,
                                     int height) {
    platform::RegisterClass(cls);  // false once registered: the class stays as it is
    platform::HWND window = platform::CreateWindow(cls.lpszClassName, caption, platform::WS_OVERLAPPEDWINDOW, x, y,
                                                   width, height, nullptr, 0);
    if (window != nullptr) platform::ShowWindow(window, platform::SW_SHOWNORMAL);
    return window;
}
