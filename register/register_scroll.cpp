// The register's scrollbar actions, and the wheel's turns made into them.
#include "register/register_scroll.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "ledger/list.h"
#include "program/program_state.h"
#include "program/typed_messages.h"
#include "register/multi_records.h"

using namespace platform;

std::optional<EventMsg> ScrollEventFor(int code, int16_t position, int field) {
    // The arrows and the page areas are the keys that move as they do.
    constexpr std::pair<int, int> kKeys[] = {
        {SB_LINEUP, KEY_LINE_UP}, {SB_LINEDOWN, KEY_LINE_DOWN}, {SB_PAGEUP, KEY_PAGE_UP}, {SB_PAGEDOWN, KEY_PAGE_DOWN}};
    EventMsg e{};
    e.type = KEYBD;
    e.n = field;
    if (code == SB_THUMBPOSITION) {
        e.type = MBUTTON;
        e.phase = PHASE_THUMB;
        e.n = position;
        return e;
    }
    for (const auto& [scroll, key] : kKeys)
        if (scroll == code) {
            e.key = key;
            return e;
        }
    return std::nullopt;
}

void ScrollRegister(int scroll_code, int16_t thumb_position) {
    HWND focus = GetFocus();
    const int field = focus ? GetDlgCtrlID(focus) - FIRST_FIELD_ID : 0;
    auto event = ScrollEventFor(scroll_code, thumb_position, field);
    if (!event) return;
    eventMsg = *event;
    if (eventMsg.type == KEYBD) {
        multiRecords.RunWindow(eventMsg);
        return;
    }
    // The thumb released at p: the focused row must be left first, then the window moves.
    if (multiRecords.RunWindow(eventMsg) == 0) return;
    // Leaving the row may have removed an empty new transaction, and with it the last position.
    const int p = std::min<int>(eventMsg.n, std::max(rec_count - 1, 0));
    eventMsg.phase = PHASE_FOLLOW_UP;
    if (p < PAGE_ROWS && rec_count < PAGE_ROWS) {
        multiRecords.setFocus(p, COL_DATE);
    } else {
        top_record = p;
        ListClass::SeekList(p);
        multiRecords.setRecords(list_c);
        multiRecords.setFocus(0, COL_DATE);
    }
    // The follow-up names the field the keyboard focus now stands in (the row's Date field), so
    // the row editor's field in focus is that one, never the Balance column.
    eventMsg.n = ROW_FIELDS * multiRecords.focus + COL_DATE;
    multiRecords.RunWindow(eventMsg);
}

int WheelNotches::Add(int delta) {
    if ((delta > 0 && rest_ < 0) || (delta < 0 && rest_ > 0)) rest_ = 0;
    rest_ += delta;
    const int notches = rest_ / WHEEL_DELTA;
    rest_ -= notches * WHEEL_DELTA;
    return notches;
}

namespace {

// Where the register stands: a line that leaves this as it was moved nothing.
auto RegisterPlace() {
    const int row = multiRecords.focus;
    const ListNode* shown = row >= 0 && row < REGISTER_ROWS ? list_dd[static_cast<std::size_t>(row)] : nullptr;
    return std::tuple(top_record, row, shown, rec_displayed);
}

}  // namespace

bool RegisterScrollMessage(HWND window, UINT message, WPARAM wparam) {
    if (message == WM_VSCROLL)
        ScrollRegister(LOWORD(wparam), static_cast<int16_t>(HIWORD(wparam)));
    else if (message == WM_MOUSEWHEEL)
        ScrollRegisterByWheel(window, static_cast<int16_t>(HIWORD(wparam)));
    else
        return false;
    return true;
}

void ScrollRegisterByWheel(HWND window, int delta) {
    static WheelNotches turned;
    const int lines = turned.Add(delta) * GetWheelScrollLines();
    const auto code = static_cast<WPARAM>(lines > 0 ? SB_LINEUP : SB_LINEDOWN);
    for (int i = 0; i < std::abs(lines); ++i) {
        const auto before = RegisterPlace();
        SendScroll(window, code, scrollBar);
        if (RegisterPlace() == before) return;
    }
}
