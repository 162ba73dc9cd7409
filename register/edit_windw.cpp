// The field editor: one field's text, read and written as its control holds it.
#include "register/edit_windw.h"

#include <cstring>

#include "ledger/bounded_text.h"
#include "program/program_state.h"
#include "program/typed_messages.h"
#include "values/amount.h"

using namespace platform;

EditWindw::EditWindw(int control_id, int field_kind)
    : id(control_id), text{}, n(control_id - FIRST_FIELD_ID), kind(field_kind) {}

void EditWindw::SetTextValue(const std::string& value) { SetFieldText(text, value); }

void EditWindw::setText() {
    if ((kind == KIND_AMOUNT && text[0] != '\0') || kind == KIND_BALANCE) {
        std::string grouped(FieldText(text));
        SetTextValue(AddCommas(grouped));
    }
    SetControlText(fieldWindows[static_cast<std::size_t>(n)], text);
}

std::string EditWindw::GetInput() {
    char read[FIELD_TEXT_CHARS + 1] = {};
    GetControlText(fieldWindows[static_cast<std::size_t>(n)], read);
    std::string value(FieldText(read));
    numError = 0;
    if (kind == KIND_AMOUNT) {
        if (IsAmountTextBad(value)) numError = 1;
        if (IsAmountOverLimit(value)) numError = 1;  // also cleans the text
    }
    // A refused amount is kept as it was typed: the field goes on showing it (see stripNumber).
    SetTextValue(numError ? std::string(FieldText(read)) : value);
    return value;
}

int EditWindw::getnumError() {
    const int was = numError;
    numError = 0;
    return was;
}

void EditWindw::RunWindow(const EventMsg& event) {
    nSwitch = 0;
    if (event.type != KEYBD) return;
    switch (event.key) {
        case KEY_TAB:
            nSwitch = SW_TAB;
            break;
        case KEY_RETURN:
            nSwitch = SW_RETURN;
            break;
        case KEY_LINE_UP:
            nSwitch = SW_UP;
            break;
        case KEY_LINE_DOWN:
            nSwitch = SW_DOWN;
            break;
        case KEY_PAGE_DOWN:
            nSwitch = SW_PAGEDOWN;
            break;
        case KEY_PAGE_UP:
            nSwitch = SW_PAGEUP;
            break;
        default:
            break;
    }
}

void EditWindw::selectAll() { SendMessage(fieldWindows[static_cast<std::size_t>(n)], EM_SETSEL, 0, -1); }

void EditWindw::stripNumber() {
    if (kind != KIND_AMOUNT || text[0] == '\0') return;
    // A text the amount test refuses stays exactly as the user typed it, so that the next key
    // reads what the field shows: "1e5" stripped would be stored as 15.00. The limit test keeps
    // only digits and '.', which is the stripping itself.
    std::string bare(FieldText(text));
    if (IsAmountTextBad(bare) || IsAmountOverLimit(bare)) return;
    SetTextValue(bare);
    SetControlText(fieldWindows[static_cast<std::size_t>(n)], text);
}
