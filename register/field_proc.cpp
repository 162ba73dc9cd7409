// The field subclass: what each key and character does in a register field.
#include "register/field_proc.h"

#include <string>

#include "ledger/list.h"
#include "program/program_state.h"
#include "program/typed_messages.h"
#include "register/multi_records.h"
#include "register/register_numbers.h"

using namespace platform;

namespace {

LRESULT PassOn(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return CallWindowProc(baseEditProc, window, message, wparam, lparam);
}

// What the control does with a key, a character or a clipboard edit decides whether the text
// changed: a space, an accented letter or a cut is as much an edit as a digit is, and one the
// account must save.
LRESULT PassOnNotingEdits(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const std::string before = GetWindowText(window);
    const LRESULT result = PassOn(window, message, wparam, lparam);
    if (IsWindow(window) && GetWindowText(window) != before) needs_saving = 1;
    return result;
}

// Escape gives the field back the text it had when it got the focus, wholly selected as it was
// then. It goes in as typing would, so Ctrl+Z takes the Escape back in turn.
void RestoreFocusText(HWND window, int n) {
    const std::string* text = multiRecords.focusText.Of(n);
    if (text == nullptr) return;
    const std::string before = GetWindowText(window);
    SendMessage(window, EM_SETSEL, 0, -1);
    if (before != *text) ReplaceSelection(window, text->c_str());
    SendMessage(window, EM_SETSEL, 0, -1);
    if (GetWindowText(window) != before) needs_saving = 1;
}

void SendKey(int key, int n) {
    eventMsg = EventMsg{};
    eventMsg.type = KEYBD;
    eventMsg.key = key;
    eventMsg.n = n;
    multiRecords.RunWindow(eventMsg);
}

}  // namespace

LRESULT FieldProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const int n = GetDlgCtrlID(window) - FIRST_FIELD_ID;
    switch (message) {
        case WM_KEYDOWN:
            switch (LOWORD(wparam)) {
                case VK_TAB: {
                    const bool fills = multiRecords.quickEntry.FillsOnTab(n);
                    SendKey(KEY_TAB, n);
                    if (fills) multiRecords.quickEntry.FillAfterTab(n);
                    break;
                }
                case VK_RETURN:
                    SendKey(KEY_RETURN, n);
                    break;
                case VK_PRIOR:
                    SendKey(KEY_PAGE_UP, n);
                    return 0;
                case VK_NEXT:
                    SendKey(KEY_PAGE_DOWN, n);
                    return 0;
                case VK_UP:
                    SendKey(KEY_LINE_UP, n);
                    return 0;
                case VK_DOWN:
                    SendKey(KEY_LINE_DOWN, n);
                    return 0;
                case VK_DELETE:
                    needs_saving = 1;
                    break;
                case VK_ESCAPE:
                    RestoreFocusText(window, n);
                    break;
                default:
                    break;
            }
            break;
        case WM_CHAR: {
            const auto c = static_cast<unsigned char>(wparam);
            if ((c >= 33 && c <= 126) || c == 8) needs_saving = 1;
            const LRESULT result = PassOnNotingEdits(window, message, wparam, lparam);
            // A character typed (not Backspace, which takes a completion away) may complete the
            // description of a new transaction.
            if (c >= 0x20 && c != 0x7F && IsWindow(window)) multiRecords.quickEntry.Typed(window, n);
            return result;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: {
            eventMsg = EventMsg{};
            eventMsg.type = MBUTTON;
            eventMsg.phase = PHASE_PRESSED;
            eventMsg.n = n;
            if (n / ROW_FIELDS >= BALANCE_FIELDS_ROW) return 0;
            if (n % ROW_FIELDS == COL_BALANCE) return 0;
            if (multiRecords.RunWindow(eventMsg) != 0) {
                eventMsg.phase = PHASE_FOLLOW_UP;
                multiRecords.RunWindow(eventMsg);
                break;  // the control takes the focus and places the caret
            }
            multiRecords.setFocus(-1, -1);
            if (message == WM_RBUTTONDOWN && multiRecords.checkDate2(n / ROW_FIELDS) != DATE_EMPTY) break;
            return 0;
        }
        case WM_CUT:
        case WM_PASTE:
            needs_saving = 1;
            SendKey(KEY_CLIPBOARD, n);
            break;
        default:
            break;
    }
    if (message == WM_KEYDOWN || message == WM_CUT || message == WM_PASTE || message == WM_UNDO)
        return PassOnNotingEdits(window, message, wparam, lparam);
    return PassOn(window, message, wparam, lparam);
}
