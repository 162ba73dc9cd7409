// What tests use to drive the real windows: scripted answers to dialogs, and keys, characters
// and clicks that take the path of real input (through the subclass procedures). Message boxes
// are answered by the RecordingSink of platform/message.h. Tests only (the program does not link
// it); every call is made on the GUI thread, after InitApplication, and none waits unless it says
// so.
#pragma once

#include <functional>
#include <string>
#include <vector>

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
// A turn of the mouse wheel by `delta` (WHEEL_DELTA a notch, positive away from the user; a
// touchpad's scroll comes in parts of one) with the pointer at (x, y) of the window, delivered
// as the window system delivers it: to the innermost widget under that point, and on to its
// parents while none takes it. Nothing for a window that is not there.
void Wheel(HWND window, int x, int y, int delta);
// Clicks the button `id` of `dialog` as a press of its own would (the parent gets BN_CLICKED; the
// focus does not move). Nothing when there is no such button.
void ClickButton(HWND dialog, int id);
// The colour of a pixel of the window's client area as it paints now (the window is painted
// for it); 0xFFFFFFFF for a window that is not there, black for a point outside the area.
COLORREF PixelAt(HWND window, int x, int y);
// Text as an input method commits it: one key press with no key code carrying `utf8_text`
// (which may hold characters Windows-1252 has not), to where PressKey sends keys.
void CommitText(const std::string& utf8_text);

// What a window shows, read from the window itself rather than through the messages the program
// answers, so a test sees what the user sees.
// The entries of a list box in order, in Windows-1252; none for a window that is not a list box.
std::vector<std::string> ListEntries(HWND list);
// The row a list box has selected; -1 for none, or for a window that is not a list box.
int ListCurrentRow(HWND list);
// Where entry `row` of a list box lies, in the list's own coordinates (those Click takes); all
// zero for a row or a window that is not there.
Rect ListEntryRect(HWND list, int row);
// Whether the window is shown: it and every parent made visible (a minimised top-level window
// still is); false for a window that is not there.
bool IsShown(HWND window);
// The colour the window's background is filled with; 0xFFFFFFFF for a window that is not there.
COLORREF BackgroundColour(HWND window);
// What a scroll bar shows: the thumb's position and the range it moves in. All zero for a window
// that is not a scroll bar.
struct ScrollBarShown {
    int position;
    int minimum;
    int maximum;
};
ScrollBarShown ShownScrollBar(HWND bar);

// The mark a menu item shows beside its text: none, a check box left empty, or a tick;
// Missing for an id or a menu that is not there.
enum class MenuMark { None, EmptyBox, Tick, Missing };
MenuMark ShownMark(HMENU menu, int id);

// What the user does to a window outside the program's own input: a click on a scroll bar's
// arrow or trough (`sb_code` SB_LINEUP, SB_LINEDOWN, SB_PAGEUP or SB_PAGEDOWN; nothing for any
// other code or a window that is not a scroll bar), a click on a menu item (the item's command
// is posted, as a real click posts it; nothing for an id that is not there), and the window
// manager's minimising, moving
// (the frame to x, y of the screen) and resizing (the client area) of a top-level window.
// Nothing for a window that is not there. A scroll returns once the parent has had its
// WM_VSCROLL; the window manager's changes reach the window as the window system reports them,
// so let events run (ProcessEvents, WaitFor) before looking.
void ScrollByUser(HWND bar, int sb_code);
void ChooseMenuItem(HMENU menu, int id);
void MinimiseByWindowManager(HWND window);
void MoveByWindowManager(HWND window, int x, int y);
void ResizeByWindowManager(HWND window, int width, int height);

// DestroyWindow, then the deletion Qt would otherwise defer to a later pass of the event loop
// carried out now; answers whether the window's widget is gone, as it must be for the handle to
// be freed.
bool DestroyWindowNow(HWND window);

// Lets posted messages and pending paints run: what is queued now, and what that queues in turn,
// a few passes deep. It does not wait for anything.
void ProcessEvents();
// Lets events run until `condition` holds or `timeout_ms` has passed; answers the condition.
// Blocks for up to `timeout_ms`.
bool WaitFor(const std::function<bool()>& condition, int timeout_ms = 2000);

}  // namespace platform::test
