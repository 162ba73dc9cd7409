// The main window's procedure.
#pragma once

#include <optional>

#include "platform/ui.h"
#include "register/event_msg.h"

platform::LRESULT MainWndProc(platform::HWND window, platform::UINT message, platform::WPARAM wparam,
                              platform::LPARAM lparam);

// The register event that a scrollbar action stands for: the arrows and page areas act as the
// keys, the thumb's release as a click at its position; other actions stand for nothing.
std::optional<EventMsg> ScrollEventFor(int scroll_code, int16_t thumb_position, int field);

// gridLeft for a size kind: the panel stands at the left when restored, centred otherwise.
int GridLeftFor(int size_kind);
