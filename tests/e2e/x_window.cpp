// Asks things of a window as a window manager's controls do:
//   x_window close WINDOW      the close box (WM_DELETE_WINDOW)
//   x_window restore WINDOW    un-maximise, through the window manager (_NET_WM_STATE)
//   x_window maximise WINDOW   maximise, the same way
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Asks the window's own program to close it; the program decides what happens then. With an empty
// event mask, XSendEvent delivers to the client that created the window.
bool SendClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // A nonzero result means only that the event could be put into wire form, not that anyone
    // acted on it.
    return XSendEvent(display, window, False, NoEventMask, &event) != 0;
}

// Goes to the root window, where the window manager listens through the substructure masks; the
// event's window field names the window meant. Both directions travel in one message, so height
// and width change together.
bool SendMaximised(Display* display, Window window, bool on) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = on ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 1;  // from an application
    return XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                      &event) != 0;
}

}  // namespace

// Exits with 0 when the request was sent, 2 for a wrong number of arguments, and 1 when the
// display cannot be opened, the request is unknown or sending fails.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: x_window close|restore|maximise WINDOW-ID\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    // Base 0 lets the prefix choose the notation: 0x20 and 32 name the same window.
    const Window window = std::strtoul(argv[2], nullptr, 0);
    bool sent = false;
    if (std::strcmp(argv[1], "close") == 0) {
        sent = SendClose(display, window);
    } else if (std::strcmp(argv[1], "restore") == 0) {
        sent = SendMaximised(display, window, false);
    } else if (std::strcmp(argv[1], "maximise") == 0) {
        sent = SendMaximised(display, window, true);
    } else {
        std::fprintf(stderr, "x_window: unknown request %s\n", argv[1]);
    }
    // XSendEvent only queues its request; this pushes it out to the server.
    XFlush(display);
    XCloseDisplay(display);
    return sent ? 0 : 1;
}
