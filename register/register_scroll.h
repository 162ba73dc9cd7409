// The register's scrollbar: what its actions do to the register.
#pragma once

#include <cstdint>
#include <optional>

#include "register/event_msg.h"

// The register event that a scrollbar action stands for: the arrows and page areas act as the
// keys, the thumb's release as a click at its position; other actions stand for nothing.
std::optional<EventMsg> ScrollEventFor(int scroll_code, int16_t thumb_position, int field);

// Runs a scrollbar action on the register, from the field that has the keyboard focus.
void ScrollRegister(int scroll_code, int16_t thumb_position);
