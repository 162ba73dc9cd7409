// The main window's procedure.
#pragma once

#include "platform/ui.h"
#include "register/register_scroll.h"

platform::LRESULT MainWndProc(platform::HWND window, platform::UINT message, platform::WPARAM wparam,
                              platform::LPARAM lparam);

// gridLeft for a size kind: the panel stands at the left when restored, centred otherwise.
int GridLeftFor(int size_kind);
