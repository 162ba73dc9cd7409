// The user-interface half of the platform layer: windows with procedures and messages, the
// standard controls, menus and accelerators, painting, dialogs from in-memory templates, and the
// few desktop services the program starts. The numbers of messages, styles and keys are the
// ones the system above was written against.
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

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>(r | (g << 8) | (b << 16));
}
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
// - WM_VSCROLL: a scrollbar's line, page and thumb actions, to its parent; the bar's position
//   changes only when the program sets it.
// - WM_KEYDOWN, WM_CHAR, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_CUT, WM_COPY, WM_PASTE: to an edit
//   control's procedure (its subclass first) before the control does anything with the input;
//   a subclass that does not pass one on keeps it from the control.
// - WM_INITDIALOG, WM_CTLCOLORDLG, WM_CTLCOLORSTATIC: to dialog procedures (see Dialogs).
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
inline constexpr UINT WM_SIZING = 0x0214;
inline constexpr UINT WM_MOVING = 0x0216;
inline constexpr UINT WM_CUT = 0x0300;
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_PASTE = 0x0302;

// The first number a program may give messages of its own.
inline constexpr UINT WM_USER = 0x0400;

inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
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

inline constexpr int SB_LINEUP = 0;
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGEDOWN = 3;
inline constexpr int SB_THUMBPOSITION = 4;
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_ENDSCROLL = 8;
inline constexpr int SB_CTL = 2;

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
    const char* icon;        // resource name of the class icon
    COLORREF background;     // the brush the client area is filled with
    const MenuItem* menu;    // the menu description, or nullptr
    std::size_t menu_items;
    const char* lpszClassName;
};

// False when a class of that name exists already (the first stays).
bool RegisterClass(const WNDCLASS& window_class);
// A top-level window (parent nullptr) of a registered class, or a child control of a standard
// class: "edit", "scrollbar", "static", "button", "listbox" (any case), at pixel coordinates of
// the parent's client area. Answers nullptr for an unknown class. The window is hidden until
// ShowWindow unless it is a child with WS_VISIBLE.
HWND CreateWindow(const char* class_name, const char* text, uint32_t style, int x, int y,
                  int width, int height, HWND parent, int id);
// Sends WM_DESTROY, then destroys the window and its children. A destroyed handle stays safe
// to pass anywhere: IsWindow answers false and every call on it does nothing.
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);

// Calls the window's procedure at once and answers what it answers; 0, calling nothing, for a
// destroyed or unknown window.
LRESULT SendMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Queues the message for the message loop (or a modal loop) to send later; false for a window
// that is not there. A message for a window destroyed meanwhile is dropped.
bool PostMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// The default handling: for a standard control its ordinary work, else nothing (0).
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Subclassing: installs `proc` and answers the procedure it replaces, which `proc` passes the
// messages it does not keep on to with CallWindowProc.
WNDPROC SetWindowProc(HWND window, WNDPROC proc);
WNDPROC GetWindowProc(HWND window);

// Ends the running message loop with `exit_code` once the queued messages have been sent.
void PostQuitMessage(int exit_code);
// Runs the loop until the quit message and answers its exit code; translates the accelerators
// for `accel_window` first, whichever of its controls has the focus, and not while a modal
// window is up.
struct Accelerator {
    int key;     // virtual key, or a character when `alt_char` is set
    bool alt_char;
    int command;
};
int RunMessageLoop(HWND accel_window, const Accelerator* table, std::size_t count);
// The accelerators alone, as RunMessageLoop installs them (for a loop run by someone else, such
// as a test); a null window or table removes them.
void SetAccelerators(HWND accel_window, const Accelerator* table, std::size_t count);

// Texts are Windows-1252: a control's text, a top-level window's title.
void SetWindowText(HWND window, const std::string& text);
std::string GetWindowText(HWND window);  // empty for a destroyed window
int GetDlgCtrlID(HWND window);
HWND GetDlgItem(HWND dialog, int id);  // a child with that id, or nullptr
HWND GetParent(HWND window);
// Gives the keyboard focus to the window (its top-level window is activated when possible) and
// answers the window that had it. Qt's own focus chain never moves it: only this and a click
// that the control's procedure passes on do.
HWND SetFocus(HWND window);
HWND GetFocus();  // the control with the keyboard focus, or nullptr
// SW_SHOWNORMAL 1, SW_SHOWMAXIMIZED 3, SW_SHOWMINIMIZED 2, SW_RESTORE 9, SW_SHOW 5, SW_HIDE 0.
// Without a window manager a maximise is carried out by the layer itself (the window fills the
// screen and counts as maximised until restored, which gives back the restored rectangle).
bool ShowWindow(HWND window, int show_command);
bool IsIconic(HWND window);
bool IsZoomed(HWND window);
bool SetForegroundWindow(HWND window);
// Places a child in its parent's client area, or a top-level window on the screen (frame
// included). Sends no WM_MOVING or WM_SIZING.
bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint);
Rect GetWindowRect(HWND window);  // screen coordinates, frame included
Rect GetClientRect(HWND window);  // left and top 0
bool InvalidateRect(HWND window);  // a WM_PAINT follows from the loop
bool UpdateWindow(HWND window);    // the WM_PAINT is sent now, even from inside another paint
// SM_CXSCREEN and SM_CYSCREEN: the primary screen's size. The desktop draws the caption and
// frame outside the window, so SM_CXFRAME, SM_CYFRAME and SM_CYCAPTION are 0; SM_CYMENU is the
// menu bar's height.
int GetSystemMetrics(int index);

// ---- Scrollbars --------------------------------------------------------------------------
// Only SB_CTL bars (scrollbar controls). The position moves only when the program sets it;
// the user's actions arrive at the parent as WM_VSCROLL. SetScrollPos answers the old position.
bool SetScrollRange(HWND bar, int bar_kind, int min, int max, bool redraw);
int SetScrollPos(HWND bar, int bar_kind, int pos, bool redraw);
int GetScrollPos(HWND bar, int bar_kind);
void GetScrollRange(HWND bar, int bar_kind, int* min, int* max);

// ---- Menus -------------------------------------------------------------------------------
inline constexpr uint32_t MF_STRING = 0x0000;
inline constexpr uint32_t MF_UNCHECKED = 0x0000;
inline constexpr uint32_t MF_CHECKED = 0x0008;
inline constexpr uint32_t MF_POPUP = 0x0010;
inline constexpr uint32_t MF_SEPARATOR = 0x0800;
inline constexpr uint32_t MF_END = 0x0080;          // last item of its popup
inline constexpr uint32_t MF_HELP = 0x4000;         // right-aligned on the menu bar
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
uint32_t GetMenuState(HMENU menu, int id, uint32_t flags);  // MF_CHECKED or MF_UNCHECKED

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
// is intact afterwards); a second BeginPaint in one paint answers the same context.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
bool EndPaint(HWND window, const PAINTSTRUCT* paint);

inline constexpr int PS_SOLID = 0;
// GDI objects are owned by the caller until DeleteObject; stock objects need no deleting.
HPEN CreatePen(int style, int width, COLORREF color);
// Only the height (negative: character height) and the face are looked at.
HFONT CreateFont(int height, const char* face);
HBITMAP LoadBitmap(const char* name);  // a picture compiled into the program, or nullptr
HDC CreateCompatibleDC(HDC dc);
bool DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);  // answers the object it replaces
bool DeleteObject(HGDIOBJ object);
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
HGDIOBJ GetStockObject(int which);
COLORREF SetBkColor(HDC dc, COLORREF color);
// The last point of each segment is left out, as lines are drawn here.
bool Polyline(HDC dc, const POINT* points, int count);
bool MoveToEx(HDC dc, int x, int y);
bool LineTo(HDC dc, int x, int y);
inline constexpr uint32_t DT_LEFT = 0x0000;
inline constexpr uint32_t DT_CENTER = 0x0001;
inline constexpr uint32_t DT_RIGHT = 0x0002;
inline constexpr uint32_t DT_VCENTER = 0x0004;
inline constexpr uint32_t DT_SINGLELINE = 0x0020;
// One line, clipped to `rect`, in the selected font, on the background colour; answers the
// text's height.
int DrawText(HDC dc, const std::string& text, const Rect& rect, uint32_t format);
inline constexpr uint32_t SRCCOPY = 0x00CC0020;
bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy,
            uint32_t rop);

// ---- Dialogs -----------------------------------------------------------------------------
// Horizontal units in the low word, vertical in the high word: fixed at 8 x 16, so one template
// unit is two pixels either way.
long GetDialogBaseUnits();
// Runs a modal dialog from template bytes (header and items as the dialog builder writes
// them), reading no byte at or past `template_size`. The owner is disabled meanwhile and
// activated again afterwards. WM_INITDIALOG is sent with `init` as lparam and the first tab
// stop as wparam; a nonzero answer gives that control the focus. Enter presses the focused
// push button or else the default one; Escape sends WM_COMMAND IDCANCEL. A captioned dialog
// (WS_CAPTION) has a title bar with a close box and no minimise or maximise; its close box
// sends WM_COMMAND IDCANCEL as Escape does. Answers the
// EndDialog result, or -1 when the template cannot be read.
intptr_t DialogBoxIndirectParam(const void* dialog_template, std::size_t template_size, HWND owner,
                                DLGPROC proc, LPARAM init);
// Ends the dialog's loop once the procedure returns; the controls are gone after that.
bool EndDialog(HWND dialog, intptr_t result);
bool SetDlgItemText(HWND dialog, int id, const std::string& text);
// At most `max_chars` characters of the control's text.
std::string GetDlgItemText(HWND dialog, int id, std::size_t max_chars);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam);

// ---- Application ---------------------------------------------------------------------------
// Makes the application object; safe to call more than once.
void InitApplication(int* argc, char** argv);
// The message-box sink that shows real boxes over their owners.
int WindowMessageSink(const MessageRequest& request);

// The single instance: true when this process is the first. A later start calls
// ActivateFirstInstance, which brings the first one's window to the front.
bool ClaimFirstInstance(const std::string& name);
bool ActivateFirstInstance(const std::string& name);
// The window that a second start brings forward.
void SetInstanceWindow(HWND window);
// The lock and the socket of the single instance live in GetPrivateRuntimeFolder
// (platform/runtime_folder.h): a folder of this user's alone. A connection to the socket is
// accepted only from a process of the same user. When there is no such folder, or listening
// fails, that is said on standard error and the program goes on as the only instance.

std::string GetProgramFolder();  // the running program's folder, with a trailing '/'
// Starts the first program of `candidates` found on PATH, without a shell; false when none.
bool StartProgram(const std::vector<std::string>& candidates);
inline constexpr UINT HELP_CONTENTS = 0x0003;
inline constexpr UINT HELP_QUIT = 0x0002;
// Shows the help document in a window of its own, or closes that window.
bool WinHelp(HWND owner, const std::string& path, UINT command);
void MessageBeepNow();  // the sound itself, as the window sink plays it

}  // namespace platform
