// The subclass of the register's 135 edit controls: it marks the account changed when the user
// types (an undo and the text Escape gives back included), and hands every key and click the
// engine must see to the register first.
#pragma once

#include "platform/ui.h"

platform::LRESULT FieldProc(platform::HWND window, platform::UINT message, platform::WPARAM wparam,
                            platform::LPARAM lparam);
