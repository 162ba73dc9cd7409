// What tests use to drive the real windows: scripted answers to dialogs, and keys, characters
// and clicks that take the path of real input (through the subclass procedures). Message boxes
// are answered by the RecordingSink of platform/message.h.
#pragma once

#include <functional>
#include <string>

#include "platform/ui.h"

namespace platform::test {

// Called with each dialog once its modal loop runs; the script answers it, typically by typing
// into its controls and clicking a button. Without a script a dialog waits for the user.
using DialogScript = std::function<void(HWND dialog)>;
void SetDialogScript(DialogScript script);

// Input delivered to the control's widget as the window system would deliver it.
void PressKey(HWND window, int virtual_key, bool shift = false, bool control = false, bool alt = false);
void TypeText(HWND window, const std::string& cp1252_text);
void Click(HWND window, int x, int y, bool right = false);
void ClickButton(HWND dialog, int id);
// The colour of a pixel of the window's client area as it paints now.
COLORREF PixelAt(HWND window, int x, int y);
// Lets posted messages and pending paints run.
void ProcessEvents();

}  // namespace platform::test
