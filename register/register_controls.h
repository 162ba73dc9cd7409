// The register's controls: the 135 fields and the scrollbar, where they stand and how they are
// made on a main window.
#pragma once

#include <array>
#include <cstdint>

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

// Where a field of the table stands for the current gridLeft: index 0..134 of fieldWindows.
platform::Rect FieldRect(int index);
// Makes the fields and the scrollbar on `parent` at the current gridLeft, into fieldWindows and
// scrollBar, and subclasses the fields with FieldProc.
void CreateRegisterControls(platform::HWND parent);
// Moves the controls made so far to where they stand for the current gridLeft.
void LayoutControls();
