// Window vocabulary shared with the options file: rectangles, show commands and size kinds
// keep the numbers the options file stores. Plain values: nothing here runs or blocks.
#pragma once

namespace platform {

// Pixels; `right` and `bottom` lie just past the rectangle (width is right - left).
struct Rect {
    int left;
    int top;
    int right;
    int bottom;
};

// ShowWindow's commands (platform/ui.h has the others) and WM_SIZE's kinds.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMAXIMIZED = 3;

inline constexpr int SIZE_RESTORED = 0;
inline constexpr int SIZE_MINIMIZED = 1;
inline constexpr int SIZE_MAXIMIZED = 2;

}  // namespace platform
