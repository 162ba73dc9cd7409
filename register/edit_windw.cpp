#include "register/edit_windw.h"

#include <algorithm>
#include <cstring>

#include "ledger/bounded_text.h"
#include "program/program_state.h"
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
    SendMessage(fieldWindows[static_cast<std::size_t>(n)], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

std::string EditWindw::GetInput() {
    char read[FIELD_TEXT_CHARS + 1] = {};
    SendMessage(fieldWindows[static_cast<std::size_t>(n)], WM_GETTEXT, sizeof read, reinterpret_cast<LPARAM>(read));
    std::string value(FieldText(read));
    numError = 0;
    if (kind == KIND_AMOUNT) {
        if (IsAmountTextBad(value)) numError = 1;
        if (IsAmountOverLimit(value)) numError = 1;  // also cleans the text
    }
    SetTextValue(value);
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
        case KEY_TAB: nSwitch = SW_TAB; break;
        case KEY_RETURN: nSwitch = SW_RETURN; break;
        case KEY_LINE_UP: nSwitch = SW_UP; break;
        case KEY_LINE_DOWN: nSwitch = SW_DOWN; break;
        case KEY_PAGE_DOWN: nSwitch = SW_PAGEDOWN; break;
        case KEY_PAGE_UP: nSwitch = SW_PAGEUP; break;
        default: break;
    }
}

void EditWindw::selectAll() { SendMessage(fieldWindows[static_cast<std::size_t>(n)], EM_SETSEL, 0, -1); }

void EditWindw::stripNumber() {
    if (kind != KIND_AMOUNT || text[0] == '\0') return;
    std::string bare(FieldText(text));
    bare.erase(std::remove_if(bare.begin(), bare.end(), [](char c) { return !((c >= '0' && c <= '9') || c == '.'); }),
               bare.end());
    SetTextValue(bare);
    SendMessage(fieldWindows[static_cast<std::size_t>(n)], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}
