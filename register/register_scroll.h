// The register's scrollbar, and the mouse wheel: what their actions do to the register.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/ui.h"
#include "register/event_msg.h"

// The register event that a scrollbar action stands for: the arrows and page areas act as the
// keys, the thumb's release as a click at its position; other actions stand for nothing.
std::optional<EventMsg> ScrollEventFor(int scroll_code, int16_t thumb_position, int field);

// Runs a scrollbar action on the register, from the field that has the keyboard focus.
void ScrollRegister(int scroll_code, int16_t thumb_position);

// The whole notches in the turns of a wheel: a touchpad's parts of a notch are summed until they
// make one, and a part left over is dropped when the turning changes direction.
class WheelNotches {
  public:
    // Adds a turn (WHEEL_DELTA a notch, positive away from the user) and answers the notches it
    // completes, positive upward.
    int Add(int delta);

  private:
    int rest_ = 0;
};

// A turn of the wheel over the register (WM_MOUSEWHEEL of `window`, the main window): every line
// of its whole notches, the desktop's lines a notch, is one SB_LINEUP or SB_LINEDOWN through
// `window`'s WM_VSCROLL, as a click on the scrollbar's arrow sends it. A line that moves nothing
// (refused, or at the top of the list) ends the turn, so that it is told once.
void ScrollRegisterByWheel(platform::HWND window, int delta);

// The main window's WM_VSCROLL and WM_MOUSEWHEEL, handled as above; false for any other message.
bool RegisterScrollMessage(platform::HWND window, platform::UINT message, platform::WPARAM wparam);
