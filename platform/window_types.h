// Window vocabulary shared with the options file: rectangles, show commands and size kinds
// keep the numbers the options file stores.
#pragma once

namespace platform {

struct Rect {
    int left;
    int top;
    int right;
    int bottom;
};

inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMAXIMIZED = 3;

inline constexpr int SIZE_RESTORED = 0;
inline constexpr int SIZE_MINIMIZED = 1;
inline constexpr int SIZE_MAXIMIZED = 2;

}  // namespace platform
