// What tests use to drive the real windows: scripted answers to dialogs, and keys, characters
// and clicks that take the path of real input (through the subclass procedures). Message boxes
// are answered by the RecordingSink of platform/message.h. Tests only (the program does not link
// it); every call is made on the GUI thread, after InitApplication, and none waits unless it says
// so.
#pragma once

#include <functional>
#include <string>

#include "platform/ui.h"

namespace platform::test {

// Called with each dialog once its modal loop runs and the dialog is active; the script answers
// it as the user would, typically by typing into its controls and clicking a button. A script
// that returns with its dialog still up is a failure: it is reported and the dialog is ended
// (result -1), so a broken test fails at once instead of waiting for the user. Without a script
// a dialog waits for the user. The script stays installed for every later dialog until another
// replaces it or an empty one removes it. It runs inside the dialog's modal loop, once the dialog
// is active or after about a second in any case.
using DialogScript = std::function<void(HWND dialog)>;
void SetDialogScript(DialogScript script);

// Stands in for the desktop's print dialog: the next Print writes a PDF file at `path` (A4),
// as choosing "Print to File (PDF)" there would; an empty path answers Cancel; nullptr
// (the default) shows the real dialog. The path is copied; it stays in force for every later
// Print until changed. A PDF file that cannot be made gives a document whose pages all fail
// with the reason, as a real printer would.
void ChoosePdfPrinter(const std::string* path);

// Where the seam reports a failure it detects (a test program installs one that fails the
// running test); without one the report goes to standard error.
using FailureReporter = std::function<void(const std::string& what)>;
void SetFailureReporter(FailureReporter reporter);

// Keys and characters go where the user's go: to the widget that has the keyboard focus,
// through the application's event handling (accelerators, shortcuts, the subclass procedure),
// as Qt's own test library sends them. The key is sent to the focused widget, or else to the
// active window; nothing is sent when there is neither. Both return once the key's handling has
// run (a dialog it opens runs its loop, and its script, before they return).
void PressKey(int virtual_key, bool shift = false, bool control = false, bool alt = false);
// Each byte a press and release of its character, no modifiers.
void TypeText(const std::string& cp1252_text);
// A mouse press and release at (x, y) of the window's own coordinates (a control's client
// area; for a top-level window the menu bar is included), delivered to the innermost widget
// under that point (a list's viewport, say) as the window system would: a click may move the
// focus, as a real one does. A context menu the click opens is closed at once, as Escape would
// close it. Nothing for a window that is not there.
void Click(HWND window, int x, int y, bool right = false);
// Two left clicks in quick succession at (x, y), the second one reported as a double click.
void DoubleClick(HWND window, int x, int y);
// Clicks the button `id` of `dialog` as a press of its own would (the parent gets BN_CLICKED; the
// focus does not move). Nothing when there is no such button.
void ClickButton(HWND dialog, int id);
// The colour of a pixel of the window's client area as it paints now (the window is painted
// for it); 0xFFFFFFFF for a window that is not there, black for a point outside the area.
COLORREF PixelAt(HWND window, int x, int y);
// Lets posted messages and pending paints run: what is queued now, and what that queues in turn,
// a few passes deep. It does not wait for anything.
void ProcessEvents();
// Lets events run until `condition` holds or `timeout_ms` has passed; answers the condition.
// Blocks for up to `timeout_ms`.
bool WaitFor(const std::function<bool()>& condition, int timeout_ms = 2000);

}  // namespace platform::test
