// What the main window draws around its controls, and its title.
#pragma once

#include <array>

#include "platform/ui.h"

struct Caption {
    const char* text;
    platform::Rect rect;  // x from gridLeft
    uint32_t align;
};

inline constexpr int PANEL_HEIGHT = 546;

inline constexpr std::array<Caption, 9> captions = {{
    {" R", {0, 3, 21, 27}, platform::DT_CENTER},
    {"Date", {21, 3, 87, 27}, platform::DT_CENTER},
    {"Num", {87, 3, 125, 27}, platform::DT_CENTER},
    {"Transaction Description", {125, 3, 509, 27}, platform::DT_CENTER},
    {"Payment", {509, 3, 589, 27}, platform::DT_CENTER},
    {"Deposit", {589, 3, 669, 27}, platform::DT_CENTER},
    {"Balance", {669, 3, 759, 27}, platform::DT_CENTER},
    {"Opening Balance ", {17, 505, 122, 529}, platform::DT_RIGHT},
    {"Ending Balance  ", {400, 505, 547, 529}, platform::DT_RIGHT},
}};

extern int firstPaint;

// Posted by the first paint: what must follow it (the register font on the fields, the
// start-up account choice) runs once the paint has finished, so no dialog is ever shown from
// inside a paint.
inline constexpr platform::UINT WM_AFTER_FIRST_PAINT = platform::WM_USER + 1;

void PaintMainWindow();
// Runs what the first paint left for after it.
void AfterFirstPaint();
void DrawPanelFrame(platform::HDC dc);
void DrawCaptions(platform::HDC dc);
