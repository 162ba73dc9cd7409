// What the desktop's window manager is told about a dialog beyond what Qt tells it.
//
// Qt marks a dialog as such and leaves minimise and maximise out of its Motif hints, which most
// window managers follow. Openbox does not: it ignores those hints for both boxes on purpose, and
// draws them on every dialog with a title bar; it leaves them off only for the window types of
// torn-off toolbars and menus. Under openbox, then, such a dialog is typed a toolbar ahead of the
// types Qt gave it (a dialog), so openbox drops the two boxes while a window manager that reads
// the list for the first type it knows still finds the dialog's. Nothing is done elsewhere, or on
// a desktop that is not X11.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/qt/window_impl.h"

namespace platform {
namespace {

struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The property's bytes, at most `longs` 32-bit units of them; empty when it is not there or not
// of `type`.
std::string Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, uint32_t longs) {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, longs), nullptr));
    if (!reply || reply->type != type) return {};
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    return length > 0 ? std::string(bytes, static_cast<std::size_t>(length)) : std::string();
}

// The name the running window manager gives itself (EWMH: the window that the root's
// _NET_SUPPORTING_WM_CHECK names carries it); empty when none says.
std::string WindowManagerName(xcb_connection_t* c, xcb_window_t root) {
    const std::string check = Property(c, root, Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1);
    if (check.size() != sizeof(xcb_window_t)) return {};
    xcb_window_t wm = 0;
    std::memcpy(&wm, check.data(), sizeof wm);
    return Property(c, wm, Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"), 64);
}

}  // namespace

void KeepToCloseBox(QWidget* window) {
    // The offscreen platform answers for X11 too, with no connection of its own.
    if (QGuiApplication::platformName() != "xcb" || window == nullptr || !window->isWindow()) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
    if (c == nullptr) return;
    const auto id = static_cast<xcb_window_t>(window->winId());  // made now, shown later
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr));
    if (!tree || WindowManagerName(c, tree->root) != "Openbox") return;
    // The toolbar goes before the types Qt gave the window, which stay as they were.
    const xcb_atom_t type = Atom(c, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t toolbar = Atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR");
    const std::string types = Property(c, id, type, XCB_ATOM_ATOM, 16);
    if (types.compare(0, sizeof toolbar, reinterpret_cast<const char*>(&toolbar), sizeof toolbar) == 0) return;
    xcb_change_property(c, XCB_PROP_MODE_PREPEND, id, type, XCB_ATOM_ATOM, 32, 1, &toolbar);
    xcb_flush(c);
}

}  // namespace platform
