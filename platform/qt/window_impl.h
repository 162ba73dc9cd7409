// What stands behind a window handle in the Qt backend. Private to platform/qt; GUI thread only,
// and nothing here blocks.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/qt/menu_impl.h"
#include "platform/ui.h"

namespace platform {

struct Window {
    std::string class_name;  // lower case
    WNDPROC proc = nullptr;  // the current procedure (a subclass, when one is installed)
    WNDPROC base = nullptr;  // the class's own procedure
    uint32_t style = 0;
    int id = 0;
    HWND parent = nullptr;
    QPointer<QWidget> widget;   // the widget that stands for the window
    QWidget* client = nullptr;  // children and painting: the client area
    std::unique_ptr<Menu> menu;
    // Dialogs: the procedure, and the result once it ends.
    DLGPROC dialog_proc = nullptr;
    bool dialog_ended = false;
    intptr_t dialog_result = 0;
    bool destroyed = false;
};

// The window a widget, or the nearest of its parents, stands for; nullptr for none.
HWND WindowOf(const QWidget* widget);
// The widget a window's children and paint go into; nullptr for a window that is not there.
QWidget* ClientOf(HWND window);
// Converts at the layer's edge: Windows-1252 above, Unicode in Qt. ToCp1252 drops the
// characters the set cannot hold.
QString FromCp1252(const std::string& text);
std::string ToCp1252(const QString& text);

// Copies `text` into a caller's buffer of `size` bytes, cut to size - 1 and terminated; answers
// the length copied. A null buffer or a size of 0: nothing is written and it answers 0.
LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer);
// The VK_* code of a Qt key (letters and digits are their upper-case character); 0 for a key
// without one.
int VirtualKeyOf(const class QKeyEvent* key);

// Registers a window made here. It is freed once its widget is deleted; a handle kept past
// that answers IsWindow false, and is not given to a new window until many more have been
// freed after it.
HWND NewWindow(const std::string& class_name, uint32_t style, int id, HWND parent);
// Makes `widget` the one that stands for `window`: WindowOf finds the window from it, and the
// window is freed when the widget is deleted.
void AttachWidget(HWND window, QWidget* widget);

// Standard control procedures and widgets (controls.cpp). CreateControlWidget makes the widget
// of a control of a standard class (a static one when the name is none of the others), owned by
// `parent`; StandardProc answers a standard class's procedure, or nullptr for any other class
// (both take the lower-case name).
QWidget* CreateControlWidget(HWND window, const std::string& class_name, const std::string& text, QWidget* parent);
WNDPROC StandardProc(const std::string& class_name);

// A wheel event as WM_MOUSEWHEEL to the window's procedure, accepted; a turn with no vertical
// distance (a sideways one) is ignored and goes on to the parent widget.
void SendWheel(HWND window, class QWheelEvent* e);

// Re-activates the top window after a modal loop: with no window manager nothing else does.
// Nothing when the first top-level window is gone or hidden.
void ReactivateMain();

// Asks the window manager for a title bar with the close box alone where it would draw the
// minimise and maximise boxes on a dialog's title bar whatever its hints (openbox); nothing
// elsewhere. For a window with a title bar, before it is first shown: it makes the native window
// (window_manager.cpp).
void KeepToCloseBox(QWidget* window);

}  // namespace platform
