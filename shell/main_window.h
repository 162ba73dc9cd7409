// The main window: its class and its creation with the register's controls.
#pragma once

#include <cstdint>

#include "platform/ui.h"
#include "register/register_controls.h"

inline constexpr const char* MAIN_CLASS = "BrassClass";

void RegisterMainClass();
int InitInstance(int show_command);
// A stored window rectangle brought onto the screen: the size within the minimum tracking size
// and the screen, the position so that the whole window is on the screen. The stored numbers
// come from a file and may be anything; no arithmetic on them can overflow.
platform::Rect FitOnScreen(int32_t x, int32_t y, int32_t width, int32_t height, int min_width, int min_height,
                           int screen_width, int screen_height);
