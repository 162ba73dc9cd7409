// The main window: its class, its creation with the register's controls, and their layout.
#pragma once

#include <array>

#include "platform/ui.h"

struct ControlGeometry {
    int x;  // from gridLeft
    int y;
    int width;
    int height;
    uint32_t style;
};

inline constexpr uint32_t kFieldStyle =
    platform::WS_CHILD | platform::WS_VISIBLE | platform::WS_BORDER | platform::WS_TABSTOP;
inline constexpr std::array<ControlGeometry, 10> controlGeometry = {{
    {3, 27, 22, 22, kFieldStyle | platform::ES_CENTER | platform::ES_UPPERCASE},
    {24, 27, 67, 22, kFieldStyle | platform::ES_LEFT},
    {90, 27, 39, 22, kFieldStyle | platform::ES_RIGHT},
    {128, 27, 385, 22, kFieldStyle | platform::ES_LEFT},
    {512, 27, 81, 22, kFieldStyle | platform::ES_RIGHT},
    {592, 27, 81, 22, kFieldStyle | platform::ES_RIGHT},
    {672, 27, 91, 22, kFieldStyle | platform::ES_RIGHT},
    {125, 507, 92, 20, kFieldStyle | platform::ES_RIGHT},
    {550, 507, 92, 20, kFieldStyle | platform::ES_RIGHT},
    {764, 27, 23, 457, platform::WS_CHILD | platform::WS_VISIBLE | platform::SBS_VERT},
}};

inline constexpr int ROW_PITCH = 24;
inline constexpr const char* MAIN_CLASS = "BrassClass";

void RegisterMainClass();
int InitInstance(int show_command);
void LayoutControls();
// A stored window rectangle brought onto the screen: the size within the minimum tracking size
// and the screen, the position so that the whole window is on the screen. The stored numbers
// come from a file and may be anything; no arithmetic on them can overflow.
platform::Rect FitOnScreen(int32_t x, int32_t y, int32_t width, int32_t height, int min_width, int min_height,
                           int screen_width, int screen_height);
// Where a field of the table stands for the current gridLeft: index 0..134 of fieldWindows.
platform::Rect FieldRect(int index);
