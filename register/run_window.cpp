// The register's event handling: where a click goes, what each row code does, and the two
// leave-row tests.
#include <algorithm>

#include "ledger/balance.h"
#include "ledger/list.h"
#include "platform/message.h"
#include "register/multi_records.h"
#include "register/save_account.h"

namespace {

constexpr int kLastRow = REGISTER_ROWS - 1;

// Null when the row is off the grid or shows no transaction. Otherwise it is the list's own
// record, so what a caller writes through it changes the list itself.
AcctRecord* RecordOf(int row) {
    if (row < 0 || row >= REGISTER_ROWS) return nullptr;
    ListNode* node = list_dd[static_cast<std::size_t>(row)];
    return node ? node->pPAR : nullptr;
}

// The balances may stand: in range, or out of range as the user has been told already (an
// overflow is told, and refuses, once).
bool BalancesAccepted() { return TellBalance(CheckBalance()) == 0; }

}  // namespace

// Works on the focused row, so it must run before focus moves or the rows are refilled. The entry
// in list_dd is cleared because its node has left the list; the fields, focus and rec_displayed
// are left to the caller.
void MultiRecords::RemoveEmptyLast() {
    ListClass::RemoveTail();
    list_dd[static_cast<std::size_t>(focus)] = nullptr;
}

// Answers whether the action may go on, not whether the record is empty: 1 also for a row that is
// not the last transaction, or whose date is not empty. It is 0 with no account open, or when the
// last transaction lacks a date but holds something else. The caller must have a valid focus,
// since the row is not range-checked here.
int MultiRecords::IsEmptyRecordNoDelete() {
    if (!account_open) return 0;
    if (list_dd[static_cast<std::size_t>(focus)] == list_t && checkDate2(focus) == DATE_EMPTY) {
        if (Row(focus).IsRecordEmpty() == 1) return 1;
        Row(focus).IsDateGood();
        return 0;
    }
    return 1;
}

// Answers 1 when the row may be left and 0 when it must be finished first. Unlike
// IsEmptyRecordNoDelete it removes an empty last transaction, which also moves the focus and saves
// the account.
int MultiRecords::finishRecord() {
    if (!account_open) return 1;
    if (focus < 0) return 1;
    if (list_dd[static_cast<std::size_t>(focus)] == list_t) {
        const int date = checkDate2(focus);
        if (date == DATE_EMPTY && Row(focus).IsRecordEmpty() == 1) {
            if (list_t == nullptr || list_t->pPrevious == nullptr) return 1;  // the only one stays
            RemoveEmptyLast();
            Row(focus).clearFields();
            // The removed row was the last one shown, so the row above becomes both the focus and
            // the last shown: from focus 5, focus, gfocus and rec_displayed all become 4.
            if (focus > 0) --focus;
            gfocus = focus;
            rec_displayed = focus;
            SaveAccount();
            return 1;
        }
        // Something was entered without a date: the record takes in what the fields hold, but the
        // row may not be left yet.
        if (date == DATE_EMPTY) {
            if (AcctRecord* record = RecordOf(focus)) Row(focus).GetInput(record);
            return 0;
        }
        return 1;
    }
    if (checkDate2(focus) != DATE_GOOD) {
        IsDateGood(focus);
        return 0;
    }
    return 1;
}

// Answers 1 when RunWindow should move the focus to the clicked field, and 0 when the click goes
// nowhere or has been rewritten as a key. The event comes by reference so that the rewriting
// reaches RunWindow.
int MultiRecords::Clicked(EventMsg& event) {
    const int inFocus = event.n / ROW_FIELDS;
    const int field_x = event.n % ROW_FIELDS;
    // With rec_displayed at 4, a click in row 5 gets past this test and acts as Down, while one in
    // row 6 ends here with the 1 that RunWindow put into passClick.
    if (inFocus > rec_displayed + 1) return passClick;
    if (inFocus == BALANCE_FIELDS_ROW || field_x == COL_BALANCE) {
        passClick = 0;
        return 0;
    }
    if (field_x == COL_PAYMENT || field_x == COL_DEPOSIT) Row(inFocus).stripNumber(field_x);
    if (inFocus <= rec_displayed) {
        // The answer is not needed, as RunWindow has already tested the row being left. The call
        // is made to remove an empty new transaction, and it may move focus up a row.
        finishRecord();
        return 1;
    }
    // The first empty row below the shown ones: the click acts as Down from the last shown row.
    event.type = KEYBD;
    event.phase = PHASE_FOLLOW_UP;
    event.key = KEY_LINE_DOWN;
    event.reserved[0] = -1;
    event.reserved[1] = -1;
    // Down has to start from a shown row: with rec_displayed at 4 the focus goes to row 4, and
    // MOVE_DOWN then makes the new transaction in row 5.
    focus = rec_displayed;
    editFocus = COL_DATE;
    passClick = 0;
    return 0;
}

// A press or a thumb release must first pass the tests for leaving the focused row; other events
// go straight to KeyboardPath. The event is a copy, so Clicked can turn a press into a Down key
// without touching the caller's. For the thumb, 0 tells ScrollRegister that the row may not be
// left, and the window then stays where it is.
int MultiRecords::RunWindow(EventMsg event) {
    // With no account open there is nothing to edit; with no row shown, nowhere to go.
    if (!account_open || focus < 0 || focus >= REGISTER_ROWS) return 0;
    if (event.type == INSERTDATE) {
        Row(focus).InsertDate();
        return 0;
    }
    passClick = 1;
    // Taken before anything is stored or removed. The tests below, MOVE_UP and PAGE_UP rely on it
    // to tell an unfinished new transaction from an older one that has lost its date.
    OnLastRecord = list_dd[static_cast<std::size_t>(focus)] == list_t ? 1 : 0;

    if (event.type == MBUTTON && (event.phase == PHASE_PRESSED || event.phase == PHASE_THUMB)) {
        const int row = event.n / ROW_FIELDS;
        const int column = event.n % ROW_FIELDS;
        const bool thumb = event.phase == PHASE_THUMB;
        // The thumb's position is not a field: only the leave-row tests below apply to it.
        if (!thumb && row == focus && column == editFocus) return 1;
        // Moving to another column of the same row asks for a good date, even in a new
        // transaction; an empty one is refused here.
        if (!thumb && row == focus) {
            const int d = checkDate2(focus);
            if (d == DATE_BAD || d == DATE_EMPTY) {
                IsDateGood(focus);
                return 0;
            }
            if (!StoreAndShowRow()) return 0;
            if (Clicked(event) == 0) {
                setFocus(-1, -1);
                return 1;
            }
            // Clicked may have run stripNumber on an amount field of this row, so the fields are
            // read into the record a second time.
            if (!StoreRow()) return 0;
            if (needs_saving) {
                AcctRecord* record = RecordOf(focus);
                Row(focus).GetInput(record);
                Row(focus).setFields(*record);
                setBalances(list_c);
            }
            focus = row;
            editFocus = column;
            setFocus(focus, editFocus);
            return 0;
        }
        // A bad date keeps the focus in the row and a good one lets the row be stored. An empty
        // date passes only in the last transaction, and only when the rest of that record is empty
        // too.
        const int d = checkDate2(focus);
        if (d == DATE_BAD) {
            IsDateGood(focus);
            return 0;
        }
        if (d == DATE_GOOD) {
            if (!StoreAndShowRow()) return 0;
        } else if (OnLastRecord == 0) {
            IsDateGood(focus);
            return 0;
        } else if (IsEmptyRecordNoDelete() == 0) {
            return 0;
        }
        if (thumb) {
            // An empty new transaction below a shown one is left as a click on another row
            // leaves it: removed, so that no row without a date stays behind to refuse the
            // next command. In the top row it may be all the window shows, and stays.
            if (d == DATE_EMPTY && focus > 0) finishRecord();
            // A transaction just marked R leaves the Current view here too, as it does when
            // the row is left by a key or a click; the window then moves.
            // Otherwise the stored row's amount still moves the balances of the rows below it,
            // which stay shown when the whole list fits.
            const AcctRecord* record = RecordOf(focus);
            if (view_current == 1 && record != nullptr && IsReconciled(*record))
                setRecords(list_c);
            else
                setBalances(list_c);
            return 1;
        }
        if (Clicked(event) == 1) {
            // Looked up only after Clicked, because finishRecord may have removed the focused row
            // and moved focus to the one above.
            AcctRecord* record = RecordOf(focus);
            if (record == nullptr || Row(focus).GetInput(record) == 1) {
                setFocus(-1, -1);
                return 0;
            }
            // The record is remembered, not the row number, because SaveAccount sorts the list and
            // setRecords refills the rows.
            const AcctRecord* clicked = RecordOf(row);
            if (needs_saving) {
                Row(focus).GetInput(record);
                Row(focus).setFields(*record);
                setBalances(list_c);
                SaveAccount();
                // A transaction just marked R leaves the Current view, also when the focus has
                // moved on within its row since.
                const bool hidden = view_current == 1 && IsReconciled(*record);
                if (Row(focus).focus == COL_R || hidden) {
                    if (view_current == 1)
                        setRecords(list_c);
                    else
                        updateBalances();
                }
            }
            // The transaction clicked may stand a row higher now, or lower after a sort.
            int target = row;
            // If the row left was row 5 and has dropped out of the Current view, the transaction
            // clicked in row 6 is found in row 5. If it is not found, the clicked row number
            // stands.
            for (int r = 0; r <= rec_displayed; ++r)
                if (clicked != nullptr && RecordOf(r) == clicked) target = r;
            setFocus(target, column);
            return 0;
        }
        // Still a mouse event, so the click was on a balance and ends here. A click that Clicked
        // turned into Down goes on to KeyboardPath.
        if (event.type == MBUTTON) return 0;
        setFocus(-1, -1);
    }
    return KeyboardPath(event);
}

// The row editor handles the event first and leaves a code, which ActOnRowCode carries out for the
// whole register. The editor's column is copied before that, so a move to another row can land in
// the same column.
int MultiRecords::KeyboardPath(EventMsg event) {
    editFocus = Row(focus).focus;
    // A key is stopped before the row editor sees it while the last transaction has entries but no
    // date.
    if (event.type == KEYBD && IsEmptyRecordNoDelete() == 0) return 1;
    gfocus = focus;
    Row(focus).RunWindow(event);
    int answer = passClick;
    bool done = false;
    ActOnRowCode(Row(focus).getSwitch(), answer, done);
    // Set only by a refused store, where the rows have not moved and the scrollbar needs no
    // update.
    if (done) return answer;
    UpdateScrollRange();
    UpdateScrollPos();
    return passClick;
}

void MultiRecords::ScrollUpOne() {
    if (top_record == 0) {
        platform::MessageBeep();  // the top of the list: nothing to scroll
        return;
    }
    --top_record;
    // SeekList has to come between the change of top_record and setRecords, which fills the rows
    // from list_c. The focus number stays, so it now stands on the transaction above.
    ListClass::SeekList(top_record);
    setRecords(list_c);
}

// The record can be used without a null test once StoreRow has succeeded. The row is shown again
// before the balances are checked, so it shows what was stored even when they are refused.
bool MultiRecords::StoreAndShowRow() {
    if (!StoreRow()) return false;
    Row(focus).setFields(*RecordOf(focus));
    if (!BalancesAccepted()) {
        setFocus(-1, -1);
        return false;
    }
    return true;
}

// The number error is asked for after GetInput, which has just read the fields. A failure leaves
// the focus in the row, and the callers give up their move.
bool MultiRecords::StoreRow() {
    AcctRecord* record = RecordOf(focus);
    if (record != nullptr) Row(focus).GetInput(record);
    if (record == nullptr || Row(focus).getnumError() == 1) {
        setFocus(-1, -1);
        return false;
    }
    return true;
}

// How many rows Down has to move. A transaction just marked R drops out of the Current view and
// the next one rises into its row, so from row 5 the focus stays at 5 (0); otherwise it goes to 6
// (1).
int MultiRecords::NewFocus() {
    const AcctRecord* record = RecordOf(focus);
    return view_current == 1 && record != nullptr && IsReconciled(*record) ? 0 : 1;
}

// The row and the balances are shown before SaveAccount sorts the list, while focus still matches
// its record. Callers take new_focus beforehand for the same reason; 0 makes the rows refill
// without the transaction that is now hidden.
void MultiRecords::SaveIfChanged(int new_focus) {
    if (!needs_saving) return;
    if (AcctRecord* record = RecordOf(focus)) Row(focus).setFields(*record);
    setBalances(list_c);
    SaveAccount();
    if (view_current == 1 && new_focus == 0) setRecords(list_c);
}

// Carries out the code the row editor left. Only fail sets done, which makes KeyboardPath answer 0
// at once; every other way out leads to the scrollbar update and passClick.
void MultiRecords::ActOnRowCode(int code, int& answer, bool& done) {
    const auto fail = [&] {
        answer = 0;
        done = true;
    };
    // A refilled window may show fewer rows than before: with focus at 18 and only rows 0 to 5
    // filled, the focus becomes 5.
    const auto clamp_focus = [&] { focus = std::min(focus, rec_displayed); };
    switch (code) {
        case MOVE_DOWN: {
            if (!StoreRow()) return fail();
            if (focus == kLastRow) {
                setRecords(list_c);
                if (Row(kLastRow).retDateCorrect() != DATE_BAD) {
                    if (needs_saving) {
                        if (ListNode* node = list_dd[kLastRow]) {
                            Row(kLastRow).setFields(*node->pPAR);
                            Row(kLastRow).setBalance(BalanceOf(node));
                        }
                        SaveAccount();
                    }
                    // In the last row the window moves instead of the focus. With top_record 10
                    // and transactions 0 to 28, row 18 shows 28; at 11 it would show 29, which
                    // does not exist, so a new transaction is made and the rows are filled again.
                    ++top_record;
                    ListClass::SeekList(top_record);
                    setRecords(list_c);
                    if (list_dd[kLastRow] == nullptr) {
                        ListClass::MakeList();
                        editFocus = COL_DATE;
                        ListClass::SeekList(top_record);
                        setRecords(list_c);
                    }
                }
            } else if (rec_displayed > focus || Row(focus).retDateCorrect() != DATE_BAD) {
                const int new_focus = NewFocus();
                SaveIfChanged(new_focus);
                focus = std::min(focus + new_focus, kLastRow);
                // No transaction stands below, so Down makes one and starts in its Date field,
                // whatever column the focus came from.
                if (list_dd[static_cast<std::size_t>(focus)] == nullptr) {
                    ListClass::MakeList();
                    setRecords(list_c);
                    editFocus = COL_DATE;
                    setFocus(focus, editFocus);
                    return;
                }
            }
            setRecords(list_c);
            setFocus(focus, editFocus);
            return;
        }
        case MOVE_UP: {
            // An untouched new transaction is dropped when the user goes back up. In the top row
            // it stays, and the window scrolls instead.
            if (OnLastRecord == 1 && Row(focus).retDateCorrect() == DATE_EMPTY) {
                if (focus > 0) {
                    RemoveEmptyLast();
                    Row(focus).clearFields();
                    --rec_displayed;
                    --focus;
                } else {
                    ScrollUpOne();
                }
                setFocus(focus, editFocus);
                return;
            }
            if (AcctRecord* record = RecordOf(focus)) Row(focus).GetInput(record);
            const int new_focus = NewFocus();
            if (Row(focus).retDateCorrect() != DATE_BAD && BalancesAccepted()) {
                SaveIfChanged(new_focus);
                if (focus > 0) {
                    --focus;
                    setRecords(list_c);
                } else {
                    ScrollUpOne();
                }
                // A top row without a successor shows the end of the list, so the focus goes to
                // its Date field.
                if (list_dd[0] != nullptr && list_dd[0]->pNext == nullptr) editFocus = COL_DATE;
            }
            setFocus(focus, editFocus);
            return;
        }
        case PAGE_DOWN: {
            if (!StoreRow()) return fail();
            const int new_focus = NewFocus();
            if ((focus == kLastRow || rec_displayed > focus || Row(focus).retDateCorrect() != DATE_BAD) &&
                BalancesAccepted()) {
                SaveIfChanged(new_focus);
                // An unfilled last row means the list ends inside this window, so there is no
                // further page and the focus goes to the last shown row.
                if (rec_displayed < kLastRow) {
                    if (AcctRecord* record = RecordOf(focus)) Row(focus).setFields(*record);
                    focus = rec_displayed;
                } else {
                    top_record += PAGE_ROWS;
                    ListClass::SeekList(top_record);
                    setRecords(list_c);
                    clamp_focus();
                }
                setFocus(focus, COL_DATE);
            }
            return;
        }
        case PAGE_UP: {
            // The empty last transaction is removed before the rows are refilled, since
            // RemoveEmptyLast clears the list_dd entry of the focused row, which would by then
            // belong to another transaction. At the very top of the list it is kept, with a beep.
            if (OnLastRecord == 1 && Row(focus).retDateCorrect() == DATE_EMPTY) {
                if (focus == 0 && top_record == 0) {
                    platform::MessageBeep();
                } else if (top_record == 0) {
                    RemoveEmptyLast();
                    Row(focus).clearFields();
                    --rec_displayed;
                    focus = 0;
                } else if (top_record < PAGE_ROWS) {
                    RemoveEmptyLast();
                    top_record = 0;
                    ListClass::SeekList(0);
                    setRecords(list_c);
                    clamp_focus();
                } else {
                    top_record -= PAGE_ROWS;
                    RemoveEmptyLast();
                    ListClass::SeekList(top_record);
                    setRecords(list_c);
                    clamp_focus();
                }
                setFocus(focus, COL_DATE);
                return;
            }
            if (!StoreRow()) return fail();
            const int new_focus = NewFocus();
            if (Row(focus).retDateCorrect() != DATE_BAD && BalancesAccepted()) {
                SaveIfChanged(new_focus);
                // With a full page above, the window moves by PAGE_ROWS. With less, it goes to the
                // start of the list and the focus to row 0; already there, it only beeps, though
                // the row has been stored and any change saved.
                if (top_record >= PAGE_ROWS) {
                    top_record -= PAGE_ROWS;
                    ListClass::SeekList(top_record);
                    setRecords(list_c);
                    clamp_focus();
                } else if (top_record == 0 && focus == 0) {
                    platform::MessageBeep();
                } else if (top_record == 0) {
                    if (AcctRecord* record = RecordOf(focus)) Row(focus).setFields(*record);
                    focus = 0;
                } else {
                    top_record = 0;
                    focus = 0;
                    ListClass::SeekList(0);
                    setRecords(list_c);
                }
                setFocus(focus, COL_DATE);
            }
            return;
        }
        case LEAVE_DATE: {
            if (!StoreRow()) return fail();
            // The order of the tests matters: BalancesAccepted may tell the user of an overflow,
            // so it is asked only once the date has passed.
            if (Row(focus).retDateCorrect() != DATE_BAD && BalancesAccepted() && needs_saving) {
                if (AcctRecord* record = RecordOf(focus)) Row(focus).setFields(*record);
            }
            setFocus(-1, -1);
            return;
        }
        case LEAVE_FIELD: {
            if (!StoreRow()) return fail();
            if (AcctRecord* record = RecordOf(focus)) Row(focus).setFields(*record);
            if (BalancesAccepted()) {
                setBalances(list_c);
                setFocus(-1, -1);
            } else {
                // KeyboardPath took editFocus before the editor ran, so refused balances put the
                // focus back into the field being left.
                setFocus(focus, editFocus);
            }
            return;
        }
        case LEAVE_R: {
            AcctRecord* record = RecordOf(focus);
            if (record != nullptr) Row(focus).GetInput(record);
            // The same test as in StoreRow, written out because a refusal here must put the focus
            // back into the R column.
            if (record == nullptr || Row(focus).getnumError() == 1) {
                setFocus(focus, COL_R);
                return fail();
            }
            if (Row(focus).retDateCorrect() != DATE_BAD && BalancesAccepted() && needs_saving) {
                Row(focus).setFields(*record);
                if (view_current == 1)
                    setRecords(list_c);
                else
                    updateBalances();
            }
            // The refill may have dropped the focused row from the Current view: if it was the
            // last shown, row 4, the focus moves to row 3.
            clamp_focus();
            setFocus(-1, -1);
            return;
        }
        case REFOCUS:
            setFocus(-1, -1);
            return;
        default:
            return;
    }
}
