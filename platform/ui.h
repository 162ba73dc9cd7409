// The user-interface half of the platform layer: windows with procedures and messages, the
// standard controls, menus and accelerators, painting, dialogs from in-memory templates, and the
// few desktop services the program starts. The numbers of messages, styles and keys are the
// ones the program's code above this layer was written against.
// The whole program runs on one thread, the GUI thread: every call here is made on it, after
// InitApplication, and answers at once unless its comment says it blocks (the message loop, modal
// dialogs and boxes, the print dialog, the call to a first instance). A handle that is not there
// (never made, or destroyed) is safe to pass: the call does nothing and answers false, 0, nullptr
// or the error value its comment names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/message.h"
#include "platform/runtime_folder.h"
#include "platform/window_types.h"

namespace platform {

struct Window;
using HWND = Window*;
using UINT = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = intptr_t (*)(HWND, UINT, WPARAM, LPARAM);
using COLORREF = uint32_t;

constexpr COLORREF RGB(int r, int g, int b) { return static_cast<COLORREF>(r | (g << 8) | (b << 16)); }
constexpr uint16_t LOWORD(uintptr_t v) { return static_cast<uint16_t>(v & 0xFFFF); }
constexpr uint16_t HIWORD(uintptr_t v) { return static_cast<uint16_t>((v >> 16) & 0xFFFF); }
constexpr uintptr_t MAKELONG(uint16_t lo, uint16_t hi) {
    return static_cast<uintptr_t>(lo) | (static_cast<uintptr_t>(hi) << 16);
}

struct POINT {
    int x;
    int y;
};
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

// ---- Messages ----------------------------------------------------------------------------------
// What the layer sends to a window procedure, and when (all on the one user-interface thread;
// a procedure that shows a modal dialog or box sees further messages only from its loop):
// - WM_CREATE: once, inside CreateWindow, before it answers; the window has no size yet.
// - WM_PAINT: when the client area must be drawn; BeginPaint/EndPaint work only inside it.
// - WM_SIZE: after every change of size or state, wparam the kind (SIZE_RESTORED 0,
//   SIZE_MAXIMIZED 2, SIZE_MINIMIZED 1), lparam the client width and height (MAKELONG).
// - WM_MOVING: after the user has moved a restored window, lparam the Rect it moved to. The
//   desktop has already moved it: the procedure cannot refuse the move, only note it. The moves
//   of a restore or maximise never send it.
// - WM_SIZING: after the user has dragged a restored window's border, lparam the new Rect. The
//   rectangle the procedure leaves there is applied back at once (so a size rule undoes the
//   drag). A restore or maximise by the desktop or the program never sends it.
// - WM_GETMINMAXINFO: once, right after WM_CREATE of a top-level window; the ptMinTrackSize
//   the procedure fills in becomes the window's minimum size for good (it is not asked again).
// - WM_SETFOCUS: to a top-level window each time it becomes the active window (after a menu or
//   a modal loop closes, too), so it can put the keyboard focus back.
// - WM_CLOSE: when the user asks to close a top-level window; nothing closes unless the
//   procedure calls DestroyWindow.
// - WM_DESTROY: inside DestroyWindow, once, while the window and its children still exist.
// - WM_COMMAND: menu items are posted (they arrive after the menu has closed), accelerators are
//   sent (LOWORD the command, HIWORD 1); controls send their notifications to their parent
//   (HIWORD the notification, LOWORD the control id).
// - WM_VSCROLL: a scrollbar's line, page and thumb actions, to its parent: LOWORD(wparam) the
//   SB_* code, HIWORD(wparam) the thumb's position for SB_THUMBTRACK and SB_THUMBPOSITION,
//   lparam the bar (an HWND). The bar's position changes only when the program sets it.
// - WM_KEYDOWN, WM_CHAR, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_CUT, WM_COPY, WM_PASTE, WM_UNDO: to
//   an edit control's procedure (its subclass first) before the control does anything with the
//   input; a subclass that does not pass one on keeps it from the control. Ctrl+X, Ctrl+C,
//   Ctrl+V and Ctrl+Z arrive as WM_CUT, WM_COPY, WM_PASTE and WM_UNDO; Ctrl+A as WM_KEYDOWN 'A'
//   followed by WM_CHAR 1, the character the loop's translation makes of it.
// - WM_MOUSEWHEEL: a turn of the wheel (or a touchpad's scroll) with the pointer over a window,
//   to that window's procedure: HIWORD(wparam) the distance as a signed 16-bit value (WHEEL_DELTA
//   a notch, positive away from the user; a touchpad sends parts of a notch), lparam the
//   pointer's screen position (MAKELONG, signed). A control's default handling passes it on to
//   its parent, so a top-level window gets the turns over its controls; a top-level window or a
//   dialog passes it on to nobody. A list box scrolls itself and sends none.
// - WM_INITDIALOG, WM_CTLCOLORDLG, WM_CTLCOLORSTATIC, and WM_PAINT: to dialog procedures (see
//   DialogBoxIndirectParam under Dialogs).
// A procedure answers 0 for a message it does not handle, or passes it to DefWindowProc.
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_CTLCOLORDLG = 0x0136;
inline constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_SIZING = 0x0214;
inline constexpr UINT WM_MOVING = 0x0216;
inline constexpr UINT WM_CUT = 0x0300;
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_PASTE = 0x0302;
inline constexpr UINT WM_UNDO = 0x0304;

// The first number a program may give messages of its own.
inline constexpr UINT WM_USER = 0x0400;

// What the standard controls do with the messages the program sends them (a subclass sees each
// first; the class's own handling runs when it is passed on). Texts are Windows-1252 and
// NUL-terminated, and a text pointer must not be null. wparam and lparam not named are unused.
// - WM_SETTEXT: lparam the text (const char*), copied. An edit, static or button control shows
//   it, a top-level window takes it as its title; a scrollbar or list box keeps nothing. Answers 1.
// - WM_GETTEXTLENGTH: the text's length in bytes, the terminator not counted.
// - WM_GETTEXT: wparam the buffer's size in bytes, lparam the buffer (char*). At most
//   wparam - 1 bytes are copied and the buffer is always terminated; answers the bytes copied.
//   A null buffer or a size of 0: nothing is written and it answers 0.
// - WM_SETFONT: wparam the HFONT. The control draws in it from now on and repaints by itself
//   (lparam, the redraw flag, changes nothing); the font is copied, so the caller may delete it.
//   A null font leaves a control's font as it is, except that an edit control given a nonzero
//   lparam goes back to the default font. Answers 0.
// - EM_SETSEL (edit): wparam the first character, lparam the one past the last (signed: -1 is
//   passed as WPARAM(-1) or LPARAM -1). A start of -1 removes the selection; an end of -1 or past
//   the text selects to the end. The cursor goes to the selection's end. Answers 0.
// - EM_GETSEL (edit): answers MAKELONG(start, end) of the selection; both are the cursor's
//   position when nothing is selected.
// - EM_LIMITTEXT (edit): wparam the most characters the control holds from now on (0: 32767); a
//   longer text already there is cut to it. Answers 0.
// - BM_SETCHECK (radio button): wparam BST_CHECKED or BST_UNCHECKED; notifies nothing. Checking
//   one radio button unchecks the others of its parent, and the checked one cannot be unchecked
//   on its own (check another instead). Answers 0.
// - BM_GETCHECK: BST_CHECKED or BST_UNCHECKED.
// - LB_ADDSTRING (list box): lparam the text, copied, added at the end (no sorting); answers its
//   index.
// - LB_SETCURSEL (list box): wparam the index to select; -1, or an index past the end, selects
//   none. Notifies nothing. Answers wparam as given, whatever it selected.
// - LB_GETCURSEL (list box): the selected index, -1 when none. LB_GETCOUNT: the number of items.
// - WM_CUT, WM_COPY, WM_PASTE (edit): the clipboard's work on the selection; a paste inserts only
//   what Windows-1252 can hold, line breaks and tabs as spaces. Answers 0.
// - WM_UNDO (edit): takes back the last edit (typing, deleting, cutting, pasting) made since the
//   program last set the text; each further one takes back the edit before. Nothing when there
//   is none. Answers 1.
// - WM_CHAR 1 (edit): selects the whole text, as Ctrl+A does. Answers 0.
// - EM_REPLACESEL (edit): lparam the text; it replaces the selection (or goes in at the cursor)
//   as typing it would: a text the field would be too narrow for leaves it as it was, and past
//   the field's limit only what the limit leaves room for goes in. The cursor ends after it.
//   Answers 0.
// Controls tell their parent in a WM_COMMAND (LOWORD the control id, HIWORD the notification,
// lparam the control): BN_CLICKED when a button is clicked (by the user or test::ClickButton),
// LBN_SELCHANGE when the user changes a list box's selection and LBN_DBLCLK when the user
// double-clicks an item, both only with LBS_NOTIFY, and EN_CHANGE when the user has changed the
// text of an edit control of a dialog (typing, Backspace, Delete, cut or paste; a text the program
// sets notifies nothing). Edit controls outside dialogs send none: a main window takes every
// WM_COMMAND for a command, and their subclass sees the input first anyway.
// A group box only frames: clicks inside it reach the controls it frames, and it is drawn
// beneath them.
inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT EM_LIMITTEXT = 0x00C5;

// Buttons: a radio button's check, which only the program changes (a click notifies).
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr WPARAM BST_UNCHECKED = 0;
inline constexpr WPARAM BST_CHECKED = 1;
inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LBN_SELCHANGE = 1;
inline constexpr UINT LBN_DBLCLK = 2;
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT EN_CHANGE = 0x0300;

inline constexpr int SB_LINEUP = 0;
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGEDOWN = 3;
inline constexpr int SB_THUMBPOSITION = 4;
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_ENDSCROLL = 8;
inline constexpr int SB_CTL = 2;

// The distance of one notch of the mouse wheel in WM_MOUSEWHEEL.
inline constexpr int WHEEL_DELTA = 120;

// ---- Styles ------------------------------------------------------------------------------------
inline constexpr uint32_t WS_OVERLAPPED = 0x00000000;
inline constexpr uint32_t WS_POPUP = 0x80000000;
inline constexpr uint32_t WS_CHILD = 0x40000000;
inline constexpr uint32_t WS_VISIBLE = 0x10000000;
inline constexpr uint32_t WS_MAXIMIZE = 0x01000000;
inline constexpr uint32_t WS_CAPTION = 0x00C00000;
inline constexpr uint32_t WS_BORDER = 0x00800000;
inline constexpr uint32_t WS_VSCROLL = 0x00200000;
inline constexpr uint32_t WS_SYSMENU = 0x00080000;
inline constexpr uint32_t WS_THICKFRAME = 0x00040000;
inline constexpr uint32_t WS_GROUP = 0x00020000;
inline constexpr uint32_t WS_TABSTOP = 0x00010000;
inline constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;
inline constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;
inline constexpr uint32_t WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr uint32_t DS_SETFONT = 0x40;

inline constexpr uint32_t ES_LEFT = 0x0000;
inline constexpr uint32_t ES_CENTER = 0x0001;
inline constexpr uint32_t ES_RIGHT = 0x0002;
inline constexpr uint32_t ES_UPPERCASE = 0x0008;
inline constexpr uint32_t ES_AUTOHSCROLL = 0x0080;
inline constexpr uint32_t SBS_VERT = 0x0001;
inline constexpr uint32_t SS_LEFT = 0x0000;
inline constexpr uint32_t SS_CENTER = 0x0001;
inline constexpr uint32_t SS_ICON = 0x0003;
inline constexpr uint32_t SS_BLACKFRAME = 0x0007;
inline constexpr uint32_t BS_PUSHBUTTON = 0x0000;
inline constexpr uint32_t BS_DEFPUSHBUTTON = 0x0001;
inline constexpr uint32_t BS_RADIOBUTTON = 0x0004;
inline constexpr uint32_t BS_GROUPBOX = 0x0007;
inline constexpr uint32_t LBS_NOTIFY = 0x0001;

inline constexpr uint32_t CS_VREDRAW = 0x0001;
inline constexpr uint32_t CS_HREDRAW = 0x0002;

// ---- Show commands, keys, metrics ----------------------------------------------------------
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_RESTORE = 9;

inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F2 = 0x71;
inline constexpr int VK_F3 = 0x72;

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CYMENU = 15;

// ---- Window classes and windows ------------------------------------------------------------
struct MenuItem;
struct WNDCLASS {
    uint32_t style;
    WNDPROC lpfnWndProc;
    const char* icon;      // resource name of the class icon
    COLORREF background;   // the brush the client area is filled with
    const MenuItem* menu;  // the menu description, or nullptr
    std::size_t menu_items;
    const char* lpszClassName;
};

// Makes the class known to CreateWindow by its name (any case). False when a class of that
// name exists already (the first stays) or the name or the procedure is null.
bool RegisterClass(const WNDCLASS& window_class);
// A top-level window (parent nullptr) of a registered class, or a child control of a standard
// class: "edit", "scrollbar", "static", "button", "listbox" (any case), at pixel coordinates of
// the parent's client area. Answers nullptr for an unknown class, for a control whose parent is
// not there, and for a window whose procedure answers -1 to WM_CREATE (it is destroyed again).
// The window is hidden until ShowWindow unless it is a child with WS_VISIBLE. `text` is the
// title or the control's text (null: none); `id` the control id its notifications carry.
HWND CreateWindow(const char* class_name, const char* text, uint32_t style, int x, int y, int width, int height,
                  HWND parent, int id);
// Destroys the window and its children; a top-level window of a registered class gets its
// WM_DESTROY first (a control or a dialog gets none; a dialog ends through EndDialog). A
// destroyed handle stays safe to pass anywhere: IsWindow answers false and every call on it
// does nothing. False for a window that is not there.
bool DestroyWindow(HWND window);
// True from CreateWindow until DestroyWindow (or the end of its dialog); false for nullptr.
bool IsWindow(HWND window);

// Calls the window's procedure at once and answers what it answers; 0, calling nothing, for a
// destroyed or unknown window.
LRESULT SendMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Queues the message for the message loop (or a modal loop) to send later; false for a window
// that is not there. A message for a window destroyed meanwhile is dropped.
bool PostMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// The default handling a procedure passes on to: WM_CLOSE destroys the window; WM_SETTEXT,
// WM_GETTEXTLENGTH and WM_GETTEXT set and read a top-level window's title as the controls do
// their text; anything else answers 0. (A standard control's ordinary work is its class's
// procedure, reached through CallWindowProc.)
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Calls `proc` with the message and answers what it answers; 0 for a null `proc`.
LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Subclassing: installs `proc` and answers the procedure it replaces, which `proc` passes the
// messages it does not keep on to with CallWindowProc. nullptr, installing nothing, for a window
// that is not there.
WNDPROC SetWindowProc(HWND window, WNDPROC proc);
WNDPROC GetWindowProc(HWND window);  // the procedure installed now (the subclass's, if any)

// Ends the running message loop with `exit_code` once the queued messages have been sent.
// Nothing when RunMessageLoop is not running (a test's own loop is not ended by it).
void PostQuitMessage(int exit_code);
// Runs the loop until the quit message and answers its exit code: it blocks for the whole life
// of the program, every message and paint being sent from inside it. It translates the
// accelerators for `accel_window` first, whichever of its controls has the focus, and not while
// a modal window is up; an accelerator is sent as WM_COMMAND to `accel_window`.
struct Accelerator {
    int key;  // virtual key, or a character when `alt_char` is set
    bool alt_char;
    int command;
    bool control = false;  // the virtual key with Ctrl held (and not Alt)
};
int RunMessageLoop(HWND accel_window, const Accelerator* table, std::size_t count);
// The accelerators alone, as RunMessageLoop installs them (for a loop run by someone else, such
// as a test); a null window or table removes them.
void SetAccelerators(HWND accel_window, const Accelerator* table, std::size_t count);

// Texts are Windows-1252: a control's text, a top-level window's title. Both go through the
// window's procedure (WM_SETTEXT; WM_GETTEXTLENGTH then WM_GETTEXT), so a subclass sees them.
void SetWindowText(HWND window, const std::string& text);
std::string GetWindowText(HWND window);  // empty for a destroyed window
int GetDlgCtrlID(HWND window);           // the id given to CreateWindow (or the template); 0 when not there
HWND GetDlgItem(HWND dialog, int id);    // a live child of any window with that id, or nullptr
HWND GetParent(HWND window);             // nullptr for a top-level window without an owner
// Gives the keyboard focus to the window (its top-level window is activated when possible) and
// answers the window that had it (nullptr when none did). Qt's own focus chain never moves it:
// only this and a click that the control's procedure passes on do. For a window that is not
// there the focus stays where it is.
HWND SetFocus(HWND window);
HWND GetFocus();  // the control with the keyboard focus, or nullptr
// SW_SHOWNORMAL 1, SW_SHOWMAXIMIZED 3, SW_SHOWMINIMIZED 2, SW_RESTORE 9, SW_SHOW 5, SW_HIDE 0;
// any other command shows the window as it is. A top-level window shown (not hidden or
// minimised) is raised and activated. Answers whether the window was visible before the call,
// not whether the command worked: false for a window that is not there, too.
// Without a window manager a maximise is carried out by the layer itself about 150 ms later
// (the window fills the screen and counts as maximised until restored, which gives back the
// restored rectangle); IsZoomed answers false until then.
bool ShowWindow(HWND window, int show_command);
bool IsIconic(HWND window);  // minimised
bool IsZoomed(HWND window);  // maximised, by the window manager or by the layer
// Raises and activates the window. True whenever the window is there: the desktop may still
// keep another window in front.
bool SetForegroundWindow(HWND window);
// Places a child in its parent's client area, or a top-level window on the screen (frame
// included). Sends no WM_MOVING or WM_SIZING; a top-level window whose size changes gets
// WM_SIZE. False only for a window that is not there.
bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint);
Rect GetWindowRect(HWND window);  // screen coordinates, frame included
Rect GetClientRect(HWND window);  // left and top 0
// A WM_PAINT follows from the loop (several requests make one paint); false when not there.
bool InvalidateRect(HWND window);
// The WM_PAINT is sent now, even from inside another paint, and is over when this answers; false
// when not there.
bool UpdateWindow(HWND window);
// SM_CXSCREEN and SM_CYSCREEN: the primary screen's size. The desktop draws the caption and
// frame outside the window, so SM_CXFRAME, SM_CYFRAME and SM_CYCAPTION are 0; SM_CYMENU is the
// menu bar's height. 0 for any other index, and for the screen without one.
int GetSystemMetrics(int index);
// The lines a notch of the mouse wheel scrolls, as the desktop is set (3 unless it says
// otherwise); at least 1.
int GetWheelScrollLines();

// ---- Scrollbars --------------------------------------------------------------------------
// Only SB_CTL bars (scrollbar controls); `bar_kind` is not looked at. The position moves only
// when the program sets it; the user's actions arrive at the parent as WM_VSCROLL. None of these
// notifies the parent. For a window that is not a scrollbar control: false, 0, or a range of 0..0.
// SetScrollRange keeps the position inside the new range (a `max` below `min` counts as `min`).
bool SetScrollRange(HWND bar, int bar_kind, int min, int max, bool redraw);
// Sets the position, held inside the range, and answers the old one.
int SetScrollPos(HWND bar, int bar_kind, int pos, bool redraw);
int GetScrollPos(HWND bar, int bar_kind);  // the position the program last set
// Both pointers are required.
void GetScrollRange(HWND bar, int bar_kind, int* min, int* max);

// ---- Menus -------------------------------------------------------------------------------
inline constexpr uint32_t MF_STRING = 0x0000;
inline constexpr uint32_t MF_UNCHECKED = 0x0000;
inline constexpr uint32_t MF_CHECKED = 0x0008;
inline constexpr uint32_t MF_POPUP = 0x0010;
inline constexpr uint32_t MF_SEPARATOR = 0x0800;
inline constexpr uint32_t MF_END = 0x0080;   // last item of its popup
inline constexpr uint32_t MF_HELP = 0x4000;  // right-aligned on the menu bar
inline constexpr uint32_t MF_BYCOMMAND = 0x0000;

// A menu tree written as a flat table: an MF_POPUP item opens a level, an MF_END item is the
// last of its level.
struct MenuItem {
    uint32_t flags;
    int id;
    const char* text;
};
struct Menu;
using HMENU = Menu*;
HMENU GetMenu(HWND window);  // the menu bar made from the class's table, or nullptr
// Ticks (MF_CHECKED) or clears an item and answers its previous state; 0xFFFFFFFF for an id
// that is not there. Only a ticked item shows a mark, and only this call changes a tick.
uint32_t CheckMenuItem(HMENU menu, int id, uint32_t check);
// MF_CHECKED or MF_UNCHECKED; 0xFFFFFFFF for an id that is not there. `flags` is not looked at
// (items are always found by command).
uint32_t GetMenuState(HMENU menu, int id, uint32_t flags);

// ---- Painting ----------------------------------------------------------------------------
struct DeviceContext;
using HDC = DeviceContext*;
struct GdiObject;
using HPEN = GdiObject*;
using HFONT = GdiObject*;
using HBITMAP = GdiObject*;
using HGDIOBJ = GdiObject*;
using HBRUSH = GdiObject*;

struct PAINTSTRUCT {
    HDC hdc;
    Rect rcPaint;
};
// The context of the paint in progress for this window: nullptr outside its WM_PAINT. Paints
// nest (a window painted from inside another's paint has its own context, and the outer one
// is intact afterwards); a second BeginPaint in one paint answers the same context. `paint`,
// when given, gets the context and the whole client area as the rectangle to paint. A context
// starts with no pen and no font: the first SelectObject of each answers nullptr. The context
// is the layer's and ends with the paint.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
// Marks the end of the paint's drawing; it frees nothing and always answers true.
bool EndPaint(HWND window, const PAINTSTRUCT* paint);

inline constexpr int PS_SOLID = 0;
// GDI objects are owned by the caller until DeleteObject; stock objects need no deleting. The
// makers cannot fail (LoadBitmap aside).
// A solid pen; lines are drawn one pixel wide whatever `style` and `width` say.
HPEN CreatePen(int style, int width, COLORREF color);
// Only the height (negative: character height; 0: 13 pixels) and the face are looked at; a face
// ending in " Bold" is the bold of the face before it.
HFONT CreateFont(int height, const char* face);
// A picture compiled into the program, or nullptr when there is none of that name.
HBITMAP LoadBitmap(const char* name);
// A memory context, whatever `dc` is: it only holds a bitmap selected into it, as the source of
// BitBlt; drawing into it draws nothing. Deleted by DeleteDC.
HDC CreateCompatibleDC(HDC dc);
// Deletes a context made by CreateCompatibleDC (never a paint's); false for nullptr.
bool DeleteDC(HDC dc);
// Selects a pen, a font or a bitmap into the context and answers the one of that kind it
// replaces (nullptr when none was, and for a null context or object, which change nothing).
// Selecting nullptr cannot put back "none": an object deleted must not stay selected in a
// context that draws again. Brushes are for WM_CTLCOLOR* answers only and are not selected.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Frees the object; false for nullptr or a stock object, which stay.
bool DeleteObject(HGDIOBJ object);
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
// The white or light grey brush (for a WM_CTLCOLOR* answer); nullptr for any other number.
HGDIOBJ GetStockObject(int which);
// The colour behind the text DrawText draws next; answers the previous one (0 for nullptr).
COLORREF SetBkColor(HDC dc, COLORREF color);
// Lines in the selected pen (none drawn without one or in a memory context, though the calls
// still answer true); false
// only for a null context or, for Polyline, null points or fewer than two. The last point of
// each segment is left out, as lines are drawn here.
bool Polyline(HDC dc, const POINT* points, int count);
bool MoveToEx(HDC dc, int x, int y);  // the start of the next LineTo
bool LineTo(HDC dc, int x, int y);    // from the current point, which then moves to (x, y)
inline constexpr uint32_t DT_LEFT = 0x0000;
inline constexpr uint32_t DT_CENTER = 0x0001;
inline constexpr uint32_t DT_RIGHT = 0x0002;
inline constexpr uint32_t DT_VCENTER = 0x0004;
inline constexpr uint32_t DT_SINGLELINE = 0x0020;
// One line in black, clipped to `rect`, in the selected font, on the background colour (behind
// the characters only); DT_CENTER or DT_RIGHT and DT_VCENTER place it, DT_SINGLELINE is implied.
// Answers the text's height; 0, drawing nothing, outside a paint or for a memory context.
int DrawText(HDC dc, const std::string& text, const Rect& rect, uint32_t format);
inline constexpr uint32_t SRCCOPY = 0x00CC0020;
// Copies a rectangle of the bitmap selected into `source` to (x, y) of `dest`; `rop` is not looked
// at (always SRCCOPY). False when `dest` is not a paint's context or `source` holds no bitmap.
bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, uint32_t rop);

// ---- Dialogs -----------------------------------------------------------------------------
// Horizontal units in the low word, vertical in the high word: fixed at 8 x 16, so one template
// unit is two pixels either way. Needs no application.
long GetDialogBaseUnits();
// Runs a modal dialog from template bytes (header and items as the dialog builder writes
// them), reading no byte at or past `template_size`. The owner is disabled meanwhile and
// activated again afterwards. WM_INITDIALOG is sent with `init` as lparam and the first tab
// stop as wparam; a nonzero answer gives that control the focus. Enter presses the focused
// push button or else the default one; Escape sends WM_COMMAND IDCANCEL. A captioned dialog
// (WS_CAPTION) has a title bar with a close box and no minimise or maximise (under openbox too,
// which draws them whatever Qt's hints say); its close box sends WM_COMMAND IDCANCEL as Escape
// does. It is at least as wide as its caption needs in the desktop's title font beside the
// window's icon and close box: a wider dialog than its template grows to the right, and its
// controls keep their template places. Enter sends WM_COMMAND with the button's id
// (IDOK when there is none), lparam 0; a click sends BN_CLICKED as in any window.
// Before WM_INITDIALOG the procedure is asked for its colours, once: WM_CTLCOLORDLG with lparam
// the dialog, then WM_CTLCOLORSTATIC for each static control with lparam the control (wparam 0
// in both: there is no context to colour). The answer is an HBRUSH (cast to intptr_t) whose
// colour fills that background, or 0 for the default; the brush is only looked at, and stays
// the procedure's. The procedure also gets WM_PAINT,
// where BeginPaint works as in a window. For every message, a nonzero answer means handled and
// 0 passes it on to DefWindowProc.
// Blocks in the dialog's modal loop until EndDialog (posted messages and paints of the other
// windows run meanwhile; their input does not). Answers the EndDialog result; -1 when the
// template cannot be read or the template or procedure is null, and when a test script ends
// the dialog. A control of an unknown class in the template is left out.
intptr_t DialogBoxIndirectParam(const void* dialog_template, std::size_t template_size, HWND owner, DLGPROC proc,
                                LPARAM init);
// Ends the dialog's loop once the procedure returns; the controls are gone after that. Called
// from WM_INITDIALOG, the loop never runs. False for a window that is not a running dialog.
bool EndDialog(HWND dialog, intptr_t result);
// SetWindowText on the control `id` of `dialog`; false when there is no such control.
bool SetDlgItemText(HWND dialog, int id, const std::string& text);
// At most `max_chars` bytes of the control's text (through WM_GETTEXT); empty when there is no
// such control.
std::string GetDlgItemText(HWND dialog, int id, std::size_t max_chars);
// SendMessage to the control `id` of `dialog`; 0, sending nothing, when there is no such control.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam);

// ---- Application ---------------------------------------------------------------------------
// Makes the application object, on the thread that becomes the GUI thread, before any other
// call of this header; safe to call more than once (later calls do nothing). `argc` and `argv`
// are the program's own and must outlive the application; null: a name alone. Qt takes the
// options it knows out of them. It cannot fail short of ending the process (no display).
void InitApplication(int* argc, char** argv);
// The message-box sink that shows real boxes over their owners. Blocks in the box's modal loop
// until the user answers (posted messages and paints of the windows run meanwhile); answers
// IDOK, or IDYES or IDNO for a question. Ctrl+C in the box copies its caption and text. Like a
// dialog, a box has no minimise or maximise.
int WindowMessageSink(const MessageRequest& request);

// The single instance: true when this process is the first, and also when no private folder or
// socket could be had (that is said on standard error and the program goes on alone); false
// when the lock is held by a live process of this user, or cannot be taken. A later start then
// calls ActivateFirstInstance, which asks the first one to bring its window to the front.
bool ClaimFirstInstance(const std::string& name);
// Only after ClaimFirstInstance answered false. Blocks: up to 2 s to connect, 2 s to send and
// half a second for the first to hang up, so a later start may wait up to about 4.5 s. True
// once the request was sent (the first raises its window later, from its own loop); false when
// the first did not take the connection.
bool ActivateFirstInstance(const std::string& name);
// Gives up what ClaimFirstInstance took: the socket is closed and its file removed, the lock
// released and its file removed, so that the runtime folder is left as it was found. Nothing
// when nothing was claimed.
void ReleaseFirstInstance();
// The window that a second start brings forward (restored first when minimised); nullptr, or a
// window destroyed since, brings nothing forward.
void SetInstanceWindow(HWND window);
// The lock and the socket of the single instance live in GetPrivateRuntimeFolder
// (platform/runtime_folder.h): a folder of this user's alone. A connection to the socket is
// accepted only from a process of the same user. When there is no such folder, or listening
// fails, that is said on standard error and the program goes on as the only instance.

std::string GetProgramFolder();  // the running program's folder, with a trailing '/'
// Starts the first program of `candidates` found on PATH (an absolute path is taken as it is),
// without a shell and without arguments, detached: it does not wait for the program. False when
// none was found or none could be started.
bool StartProgram(const std::vector<std::string>& candidates);
inline constexpr UINT HELP_CONTENTS = 0x0003;
inline constexpr UINT HELP_QUIT = 0x0002;
// HELP_CONTENTS shows the HTML document at `path` in a help window of its own (one for the
// program, reused and brought to the front), or a page saying the file was not found; a window
// not open yet opens wholly on the screen's available area, 640 by 560 or as much wider as a
// line of the page that cannot wrap needs (no horizontal scrollbar where the screen allows);
// HELP_QUIT closes that window. `owner` is not looked at. Always answers true: a missing file
// is told in the window.
bool WinHelp(HWND owner, const std::string& path, UINT command);
void MessageBeepNow();  // the desktop's beep, at once; a beep sink for SetBeepSink

}  // namespace platform
