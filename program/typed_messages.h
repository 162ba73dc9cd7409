// The one place above the platform where a message's number parameters carry a pointer or a
// handle. Each such message, and each dialog's initial parameter, is packed and unpacked here
// with one type that both the sending and the receiving half name, so that the two halves can
// no longer disagree on what the number points at: a mismatch fails to compile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/ui.h"

// ---- Texts and fonts sent to a control ---------------------------------------------------------

// WM_SETTEXT: the control shows `text` (NUL-terminated, Windows-1252); its subclass sees it first.
inline platform::LRESULT SetControlText(platform::HWND control, const char* text) {
    return platform::SendMessage(control, platform::WM_SETTEXT, 0, reinterpret_cast<platform::LPARAM>(text));
}

// WM_GETTEXT: the control's text into `buffer`, cut to N - 1 characters and always terminated;
// answers the number of characters copied.
template <std::size_t N>
platform::LRESULT GetControlText(platform::HWND control, char (&buffer)[N]) {
    static_assert(N > 0, "WM_GETTEXT needs room for the terminator");
    return platform::SendMessage(control, platform::WM_GETTEXT, N, reinterpret_cast<platform::LPARAM>(buffer));
}

// EM_REPLACESEL: `text` (NUL-terminated, Windows-1252) replaces the edit control's selection as
// typing it would.
inline void ReplaceSelection(platform::HWND control, const char* text) {
    platform::SendMessage(control, platform::EM_REPLACESEL, 0, reinterpret_cast<platform::LPARAM>(text));
}

// WM_SETFONT: the control draws in `font` from now on, at once when `redraw` is set.
inline void SetControlFont(platform::HWND control, platform::HFONT font, bool redraw) {
    platform::SendMessage(control, platform::WM_SETFONT, reinterpret_cast<platform::WPARAM>(font), redraw ? 1 : 0);
}

// The font a WM_SETFONT carries, for a subclass that looks at the message before passing it on.
inline platform::HFONT FontFrom(platform::WPARAM wparam) { return reinterpret_cast<platform::HFONT>(wparam); }

// LB_ADDSTRING: `text` is added to the list box (the box keeps its own copy); answers its index.
inline platform::LRESULT AddListString(platform::HWND list, const char* text) {
    return platform::SendMessage(list, platform::LB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(text));
}

// ---- Handles in answers and notifications ------------------------------------------------------

// What a dialog procedure answers to WM_CTLCOLORDLG and WM_CTLCOLORSTATIC: the brush to paint with.
inline intptr_t BrushAnswer(platform::HBRUSH brush) { return reinterpret_cast<intptr_t>(brush); }

// WM_VSCROLL as a scrollbar sends it to its parent: `action` the SB_* code (the thumb's position
// in the high word), the bar itself in lparam.
inline platform::LRESULT SendScroll(platform::HWND parent, platform::WPARAM action, platform::HWND bar) {
    return platform::SendMessage(parent, platform::WM_VSCROLL, action, reinterpret_cast<platform::LPARAM>(bar));
}

// ---- Structures passed by address --------------------------------------------------------------

// The lparam of a message or of a dialog's WM_INITDIALOG that points at a T the sender owns for
// the whole of the call. From answers nullptr when the sender passed none.
template <typename T>
struct PointerParam {
    using Type = T;
    static platform::LPARAM Pack(T& value) { return reinterpret_cast<platform::LPARAM>(&value); }
    static T* From(platform::LPARAM lparam) { return reinterpret_cast<T*>(lparam); }
};

// A message whose lparam points at a T: declared once for each such message.
template <typename T>
struct PointerMessage : PointerParam<T> {
    constexpr explicit PointerMessage(platform::UINT number) : message(number) {}
    platform::LRESULT Send(platform::HWND window, std::type_identity_t<T>& value) const {
        return platform::SendMessage(window, message, 0, this->Pack(value));
    }
    platform::UINT message;
};

// The messages the platform sends to a top-level window with a structure to read or fill in.
inline constexpr PointerMessage<platform::Rect> kMovingRect{platform::WM_MOVING};
inline constexpr PointerMessage<platform::Rect> kSizingRect{platform::WM_SIZING};
inline constexpr PointerMessage<platform::MINMAXINFO> kMinMaxInfo{platform::WM_GETMINMAXINFO};

// The initial parameter of one dialog template: declared once for each dialog, beside its
// procedure, and named by both the code that shows the dialog and the procedure that reads it.
template <typename T>
struct DialogParam : PointerParam<T> {
    constexpr explicit DialogParam(int template_id) : dialog(template_id) {}
    int dialog;
};
