// The row editor: one transaction's seven fields, read, checked and stored.
#include "register/edit_record.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "ledger/balance.h"
#include "ledger/bounded_text.h"
#include "ledger/list.h"
#include "ledger/ordering.h"
#include "platform/message.h"
#include "program/date_messages.h"
#include "program/program_state.h"
#include "register/balance_notice.h"
#include "register/register_state.h"
#include "register/save_account.h"
#include "values/amount.h"
#include "values/date.h"

using namespace platform;

namespace {

// Moves one transaction between a row's seven controls and its AcctRecord, and decides where the
// cursor goes next. setFields fills the controls. RunWindow lets the field in focus turn an event
// into a switch code, checks a date or an amount before it is left, and leaves the outcome in
// nSwitch. GetInput reads the whole row again, column by column, and stops at the first refusal.
// Both paths write the amounts into the record before they ask for a balance check.
void Inform(const char* text, const char* caption) {
    MessageBox(mainWindow, text, caption, MB_OK | MB_ICONINFORMATION);
}

// The date field's text judged in the current format; `parsed` is the text as ParseDate leaves it.
bool ParseField(const std::string& text, std::string* parsed = nullptr) {
    // ParseDate rewrites the text it is given, hence the copy. Its result stays in theDate, where
    // GetInput picks it up, so no other date may be parsed in between.
    std::string copy = text;
    const bool valid = theDate.ParseDate(copy) == 1;
    if (parsed) *parsed = copy;
    return valid;
}

// The amount `record` holds in `column`, when the field refuses its text only because it still
// shows that amount as it was put there (commas aside): a damaged file's amount (not finite,
// negative, beyond the limit) that the user has not typed over. The record keeps it, so that
// the row can be left, and the account saved and closed, untouched; typing over it mends it.
std::optional<double> UntouchedAmount(const EditWindw& field, int column, const AcctRecord* record) {
    if (record == nullptr) return std::nullopt;
    const double stored = column == COL_PAYMENT ? record->dAcctPaym : record->dAcctDepos;
    // Read from the control, because the amount tests clean the text that the field's GetInput
    // returns.
    std::string shown = GetWindowText(fieldWindows[static_cast<std::size_t>(field.n)]);
    std::erase(shown, ',');
    if (shown.empty() || shown != AmountText(stored)) return std::nullopt;
    return stored;
}

}  // namespace

// The ids run on from row to row, seven to each: first id 1037 gives (1037 - 1030) / 7 = row 1,
// with fields 1037 to 1043.
EditRecord::EditRecord(int first_id)
    : firstId(first_id), row((first_id - FIRST_FIELD_ID) / ROW_FIELDS), Fields{EditWindw(first_id, KIND_TEXT),
                                                                               EditWindw(first_id + 1, KIND_TEXT),
                                                                               EditWindw(first_id + 2, KIND_TEXT),
                                                                               EditWindw(first_id + 3, KIND_DESC),
                                                                               EditWindw(first_id + 4, KIND_AMOUNT),
                                                                               EditWindw(first_id + 5, KIND_AMOUNT),
                                                                               EditWindw(first_id + 6, KIND_BALANCE)} {}

// The editor's text is set first, since setText groups an amount with commas and sends that text
// to the control.
void EditRecord::Show(int column, const std::string& value) {
    Field(column).SetTextValue(value);
    Field(column).setText();
}

void EditRecord::setFields(const AcctRecord& record) {
    Show(COL_R, std::string(FieldText(record.szAcctR, 1)));
    const std::string date(FieldText(record.szAcctDate, 8));
    // A record without a date shows an empty field; only a date that is there goes through the
    // display format.
    Show(COL_DATE, date.empty() ? std::string() : std::string(theDate.GetDisplayDate(date.c_str())));
    Show(COL_NUM, std::string(FieldText(record.szAcctNum, 4)));
    Show(COL_DESC, std::string(FieldText(record.szAcctDesc, 89)));
    dDeposit = record.dAcctDepos;
    dPayment = record.dAcctPaym;
    Show(COL_PAYMENT, AmountText(record.dAcctPaym));
    Show(COL_DEPOSIT, AmountText(record.dAcctDepos));
}

void EditRecord::setBalance(double value) { Show(COL_BALANCE, BalanceText(value)); }

int EditRecord::GetInput(AcctRecord* record) {
    numErrorF = 0;
    // Bad until the date has passed, so that a refusal in the R column also leaves the row's date
    // unaccepted.
    retDate = DATE_BAD;

    // Only the first character counts: "Rx" is taken as "R", while "r" is refused. An empty field
    // is valid.
    const std::string r = Field(COL_R).GetInput().substr(0, 1);
    if (!r.empty() && r != "R") {
        MessageBeep();
        Inform(RECTIFIED_TEXT, "Entry Error");
        Show(COL_R, r);
        numErrorF = 1;
        return 1;
    }
    ChangeRecord(*record, [&](AcctRecord& stored) { SetFieldText(stored.szAcctR, r); });

    if (!ParseField(Field(COL_DATE).GetInput())) {
        DateErrorMsg(mainWindow, ERR_DEFAULT);
        numErrorF = 1;
        retDate = DATE_BAD;
        return 1;
    }
    retDate = DATE_GOOD;
    // The field shows two digits of the year: a stored date it still shows keeps its century,
    // which reading the digits back would move when it is outside 1980 to 2079. Years a
    // century apart have the same days.
    ChangeRecord(*record, [](AcctRecord& changed) {
        const std::string_view stored = FieldText(changed.szAcctDate, 8);
        const std::string_view typed(theDate.szSortDate);
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        // Matching from the third character on means that only the century can differ. A stored
        // date of 1899 reads back as 1999: the stored text stays, and the year becomes 1 * 1000 +
        // 8 * 100 + 99 = 1899. Without the digit tests, damaged bytes would be reckoned into the
        // year.
        if (stored.size() == 8 && digit(stored[0]) && digit(stored[1]) && stored.substr(2) == typed.substr(2)) {
            changed.iAcctYear =
                static_cast<uint16_t>((stored[0] - '0') * 1000 + (stored[1] - '0') * 100 + theDate.iYear % 100);
        } else {
            SetFieldText(changed.szAcctDate, typed);
            changed.iAcctYear = static_cast<uint16_t>(theDate.iYear);
        }
        changed.iAcctDay = static_cast<uint16_t>(theDate.iDayOfYear);
    });
    NoteRecordStored(record);  // its key may have changed: the next save puts it in place

    const std::string num = Field(COL_NUM).GetInput().substr(0, 4);
    const std::string desc = Field(COL_DESC).GetInput().substr(0, 89);
    ChangeRecord(*record, [&](AcctRecord& changed) {
        SetFieldText(changed.szAcctNum, num);
        // atoi gives 0 for an empty or wordy number and 12 for "12A". Four characters make at most
        // 9999, which fits the 16 bits.
        changed.iAcctNum = static_cast<int16_t>(std::atoi(num.c_str()));
        SetFieldText(changed.szAcctDesc, desc);
    });

    // Both columns are read before the record's amounts change, so a refused deposit leaves the
    // stored payment as it was.
    for (int column : {COL_PAYMENT, COL_DEPOSIT}) {
        const std::string amount = Field(column).GetInput();
        std::optional<double> value;
        // Asking clears the field's flag, so it is asked once for each reading.
        if (Field(column).getnumError()) {
            value = UntouchedAmount(Field(column), column, record);
            if (!value) {
                Inform(AMOUNT_ERROR_TEXT, "Amount Error");
                retDate = DATE_BAD;
                numErrorF = 1;
                return 1;
            }
        }
        (column == COL_PAYMENT ? dPayment : dDeposit) = value ? *value : ReadAmount(amount);
    }

    // A transaction is a payment or a deposit; with both or neither typed, the field the user
    // was in decides.
    int emptied = -1;
    bool payment = false;
    if (dDeposit == 0.0 && dPayment != 0.0) {
        payment = true;
    } else if (dPayment == 0.0 && dDeposit != 0.0) {
        // After a key, RunWindow may already have moved `focus` on; lastFocus is the column the
        // key was pressed in.
        payment = false;
    } else if ((eventMsg.type == KEYBD ? lastFocus : focus) == COL_PAYMENT) {
        payment = true;
        emptied = COL_DEPOSIT;
    } else {
        emptied = COL_PAYMENT;
    }
    // With 25 in Payment, 40 in Deposit and the user in Payment, the record gets 25 and 0. With
    // neither typed, both are 0.
    ChangeRecord(*record, [&](AcctRecord& changed) {
        changed.dAcctPaym = payment ? dPayment : 0.0;
        changed.dAcctDepos = payment ? 0.0 : dDeposit;
    });

    if (TellBalance(CheckBalance()) != 0) {
        retDate = DATE_BAD;
        numErrorF = 1;
        // The refused row still shows both amounts, so the side zeroed above is put back: 25 and 0
        // become 25 and 40 again.
        ChangeRecord(*record, [&](AcctRecord& changed) {
            if (changed.dAcctPaym == 0.0) changed.dAcctPaym = dPayment;
            if (changed.dAcctDepos == 0.0) changed.dAcctDepos = dDeposit;
        });
        return 1;
    }
    // The losing field is cleared only once the entry has been accepted.
    if (emptied >= 0) Show(emptied, std::string());
    dPayment = 0.0;
    dDeposit = 0.0;
    return 0;
}

// Reading the flag resets it: a second call answers 0 until GetInput fails again.
int EditRecord::getnumError() {
    const int was = numErrorF;
    numErrorF = 0;
    return was;
}

void EditRecord::IsDateGood() {
    retDate = DATE_BAD;
    if (ParseField(Field(COL_DATE).GetInput())) {
        retDate = DATE_GOOD;
        return;
    }
    DateErrorMsg(mainWindow, ERR_DEFAULT);
    // -1 keeps the current column, so the cursor returns to the field being left.
    setFocus(-1);
}

// Judges the date without a message, and tells an empty date from a wrong one by what ParseDate
// leaves of the text.
void EditRecord::checkDate2() {
    retDate = DATE_BAD;
    std::string parsed;
    if (ParseField(Field(COL_DATE).GetInput(), &parsed)) {
        retDate = DATE_GOOD;
    } else if (parsed.empty()) {
        retDate = DATE_EMPTY;
        // What was typed in a row without a date is not saved; changes that a failed save left
        // unwritten belong to the list, not to this row, and stay marked.
        if (!SaveFailedSinceLastWrite()) needs_saving = 0;
    }
}

// The date is not looked at, so a row holding nothing but a date counts as empty. The texts are
// cut to the lengths GetInput stores.
int EditRecord::IsRecordEmpty() {
    if (!Field(COL_R).GetInput().substr(0, 1).empty()) return 0;
    if (!Field(COL_NUM).GetInput().substr(0, 4).empty()) return 0;
    if (!Field(COL_DESC).GetInput().substr(0, 89).empty()) return 0;
    if (!Field(COL_PAYMENT).GetInput().empty()) return 0;
    if (!Field(COL_DEPOSIT).GetInput().empty()) return 0;
    return 1;
}

namespace {

// A field's up, down and page keys leave the row the same way from every field; other codes
// leave `code` as it stands.
void SetRowMove(int s, int& code) {
    switch (s) {
        case SW_UP:
            code = MOVE_UP;
            break;
        case SW_DOWN:
            code = MOVE_DOWN;
            break;
        case SW_PAGEDOWN:
            code = PAGE_DOWN;
            break;
        case SW_PAGEUP:
            code = PAGE_UP;
            break;
        default:
            break;
    }
}

}  // namespace

void EditRecord::RunWindow(const EventMsg& event) {
    // Taken before a click or a key moves `focus`; GetInput relies on it to choose between two
    // amounts.
    lastFocus = focus;
    nSwitch = 0;
    // Field numbers run across rows, so the remainder is the column: 16 % 7 = 2, Num.
    if (event.type == MBUTTON && event.phase != PHASE_PRESSED) focus = event.n % ROW_FIELDS;
    Field(focus).RunWindow(event);
    const int s = Field(focus).getSwitch();
    const auto moves = [&] { SetRowMove(s, nSwitch); };
    switch (focus) {
        case COL_R:
            if (s == SW_TAB || s == SW_RETURN) {
                focus = COL_DATE;
                nSwitch = LEAVE_R;
            } else {
                moves();
            }
            break;
        case COL_DATE:
            // Mouse events and ordinary typing give no switch code, so a half-typed date is not
            // judged.
            if (s == 0) return;
            if (OnLastRecord) {
                checkDate2();
                if (retDate == DATE_BAD) {
                    IsDateGood();
                } else if (retDate == DATE_EMPTY && !(IsRecordEmpty() == 1 && (s == SW_UP || s == SW_PAGEUP))) {
                    // On the last record an empty date may be left only upwards and only from an
                    // otherwise empty row. In other cases IsDateGood refuses it and turns
                    // DATE_EMPTY into DATE_BAD, which stops the move below.
                    IsDateGood();
                }
            } else {
                IsDateGood();
            }
            if (retDate == DATE_BAD) return;
            // Stands for Tab and Return; an up, down or page key replaces it with its own row
            // move.
            nSwitch = LEAVE_DATE;
            if (s == SW_TAB || s == SW_RETURN)
                focus = COL_NUM;
            else
                moves();
            break;
        case COL_NUM:
        case COL_DESC:
            if (s == SW_TAB || s == SW_RETURN) {
                // Relies on the column order: Num goes to Description, Description to Payment.
                ++focus;
                nSwitch = LEAVE_FIELD;
            } else {
                moves();
            }
            break;
        case COL_PAYMENT:
        case COL_DEPOSIT:
            RunAmountField(s);
            break;
        default:
            break;
    }
}

void EditRecord::RunAmountField(int s) {
    if (s == 0) return;
    const std::string text = Field(focus).GetInput();
    ListNode* node = list_dd[static_cast<std::size_t>(gfocus)];
    std::optional<double> untouched;
    if (Field(focus).getnumError()) {
        untouched = UntouchedAmount(Field(focus), focus, node ? node->pPAR : nullptr);
        if (!untouched) {
            Inform(AMOUNT_ERROR_TEXT, "Amount Error");
            // `focus` has not moved and nothing is stored, so the user stays with the refused
            // text.
            nSwitch = REFOCUS;
            return;
        }
    }
    // Nine characters hold the largest amount without commas, 999999.99.
    const double value = untouched ? *untouched : ReadAmount(text.substr(0, 9));
    const bool payment = focus == COL_PAYMENT;
    (payment ? dPayment : dDeposit) = value;
    if (node != nullptr)
        ChangeRecord(*node->pPAR,
                     [&](AcctRecord& changed) { (payment ? changed.dAcctPaym : changed.dAcctDepos) = value; });
    // An overflow refuses the move once. The record keeps the amount, and the same key pressed
    // again finds the overflow already told and goes on to the move below.
    if (TellBalance(CheckBalance()) != 0) {
        nSwitch = REFOCUS;
        (payment ? dPayment : dDeposit) = 0.0;
        return;
    }
    switch (s) {
        case SW_TAB:
            // Tab from Deposit wraps round to the R column.
            focus = payment ? COL_DEPOSIT : COL_R;
            nSwitch = LEAVE_FIELD;
            break;
        case SW_RETURN:
            // Return on a zero payment offers the Deposit field; with an amount entered it
            // finishes the row and moves down to a date.
            if (payment && value == 0.0) {
                focus = COL_DEPOSIT;
                nSwitch = LEAVE_FIELD;
            } else {
                focus = COL_DATE;
                nSwitch = MOVE_DOWN;
            }
            break;
        default:
            SetRowMove(s, nSwitch);
            break;
    }
}

// Stripping rewrites the control's text, so selecting comes last. The window is found by row and
// column: row 2, Payment is 7 * 2 + 4 = 18.
void EditRecord::setFocus(int field) {
    if (field != -1) focus = field;
    if (focus >= COL_PAYMENT) stripNumber(focus);
    SetFocus(fieldWindows[static_cast<std::size_t>(ROW_FIELDS * row + focus)]);
    Field(focus).selectAll();
}

// Empties the controls and the editors' texts; dPayment, dDeposit and the record are left alone,
// and no window gets the focus.
void EditRecord::clearFields() {
    for (int column = 0; column < ROW_FIELDS; ++column) Show(column, std::string());
    focus = COL_DATE;
}

void EditRecord::InsertDate() {
    if (focus != COL_DATE) {
        MessageBeep();
        Inform(NOT_IN_DATE_TEXT, "Incorrect Location");
        // The message box took the focus, so it is given back to the column the user was in.
        setFocus(-1);
        return;
    }
    Show(COL_DATE, std::string());
    char today[9];
    Date::GetToday(today);
    Show(COL_DATE, theDate.GetDisplayDate(today));
    // Only the field has changed so far: the record gets the date when GetInput next reads the
    // row.
    needs_saving = 1;
}
