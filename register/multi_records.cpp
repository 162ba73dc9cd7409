// The register controller: the 19 rows, their records, the focus and the scroll range.
#include "register/multi_records.h"

#include <utility>

#include "ledger/balance.h"
#include "ledger/list.h"
#include "program/program_state.h"
#include "program/typed_messages.h"
#include "register/save_account.h"
#include "values/amount.h"

using namespace platform;

std::array<ListNode*, REGISTER_ROWS> list_dd{};
int rec_displayed = 0;
int gfocus = 0;
int OnLastRecord = 0;

MultiRecords multiRecords(FIRST_FIELD_ID);

namespace {

template <std::size_t... Row>
std::array<EditRecord, REGISTER_ROWS> MakeRows(int first_id, std::index_sequence<Row...>) {
    return {EditRecord(first_id + ROW_FIELDS * static_cast<int>(Row))...};
}

// In the Current view the rows never show a reconciled record.
ListNode* SkipHidden(ListNode* node) {
    while (node != nullptr && !IsVisible(node)) node = node->pNext;
    return node;
}

}  // namespace

BalanceFields::BalanceFields(int opening_id, int opening_kind, int ending_id, int ending_kind)
    : endingField(ending_id, ending_kind), openingField(opening_id, opening_kind) {}

void BalanceFields::ShowBalances(double ending, double opening) {
    endingField.SetTextValue(BalanceText(ending));
    endingField.setText();
    openingField.SetTextValue(BalanceText(opening));
    openingField.setText();
}

void BalanceFields::ClearBalances() {
    // Emptied on screen: a balance field's setText would group even an empty text.
    for (EditWindw* field : {&endingField, &openingField}) {
        field->SetTextValue(std::string());
        SetControlText(fieldWindows[static_cast<std::size_t>(field->n)], field->text);
    }
}

MultiRecords::MultiRecords(int first_id)
    : firstId(first_id),
      balances(OPENING_BALANCE_ID, KIND_BALANCE, ENDING_BALANCE_ID, KIND_BALANCE),
      editR(MakeRows(first_id, std::make_index_sequence<REGISTER_ROWS>{})) {}

void MultiRecords::setRecords(ListNode* node) {
    resetFields(-1);
    rec_displayed = -1;
    clearList();
    notice.Note(CheckBalance());
    for (int r = 0; r < REGISTER_ROWS; ++r) {
        node = SkipHidden(node);
        if (node != nullptr) {
            list_dd[static_cast<std::size_t>(r)] = node;
            Row(r).setFields(*node->pPAR);
            Row(r).setBalance(BalanceOf(node));
            ++rec_displayed;
            node = node->pNext;
        } else if (r == 0) {
            // Nothing to show at all: the first row gets a new empty transaction.
            ListNode* fresh = ListClass::MakeList();
            if (fresh == nullptr) return;  // no memory: the register stays empty
            list_dd[0] = fresh;
            notice.Note(CheckBalance());
            Row(0).setFields(*fresh->pPAR);
            Row(0).setBalance(BalanceOf(fresh));
            ++rec_displayed;
            list_c = fresh;
            setFocus(0, -1);
            editFocus = COL_DATE;
        } else {
            Row(r).clearFields();
            list_dd[static_cast<std::size_t>(r)] = nullptr;
        }
    }
    balances.ShowBalances(ending_balance, opening_balance);
}

void MultiRecords::setBalances(ListNode* node) {
    notice.Note(CheckBalance());
    for (int r = 0; r < REGISTER_ROWS; ++r) {
        // A transaction just marked R that a row still shows keeps its row until the next
        // redraw: skipped, it would leave every row below read back into the wrong record.
        while (node != nullptr && !IsVisible(node) && node != list_dd[static_cast<std::size_t>(r)]) node = node->pNext;
        if (node == nullptr) break;
        list_dd[static_cast<std::size_t>(r)] = node;
        Row(r).setBalance(BalanceOf(node));
        node = node->pNext;
    }
    balances.ShowBalances(ending_balance, opening_balance);
}

void MultiRecords::updateBalances() {
    notice.Note(CheckBalance());
    balances.ShowBalances(ending_balance, opening_balance);
}

void MultiRecords::clearRecords() {
    focus = 1;
    gfocus = 1;
    editFocus = 2;
    resetFields(-1);
    for (EditRecord& row : editR) row.clearFields();
    balances.ClearBalances();
    ForgetFailedSave();
    focusText.Forget();
}

void MultiRecords::clearList() { list_dd.fill(nullptr); }

void MultiRecords::resetFields(int row) {
    if (row != -1) {
        focus = row;
        gfocus = row;
    }
    for (EditRecord& r : editR) r.resetFocus();
}

void MultiRecords::setFocus(int row, int field) {
    if (row != -1) {
        focus = row;
        gfocus = row;
    }
    if (focus > rec_displayed) {
        focus = gfocus = rec_displayed;
        return;
    }
    if (focus < 0) return;  // no row shows anything
    if (field != -1) editFocus = field;
    Row(focus).setFocus(field);
    const int n = ROW_FIELDS * focus + Row(focus).focus;
    const ListNode* node = list_dd[static_cast<std::size_t>(focus)];
    focusText.Note(node ? node->pPAR : nullptr, n, GetWindowText(fieldWindows[static_cast<std::size_t>(n)]));
}

int MultiRecords::IsDateGood(int row) {
    Row(row).IsDateGood();
    return Row(row).retDateCorrect();
}

int MultiRecords::checkDate2(int row) {
    Row(row).checkDate2();
    return Row(row).retDateCorrect();
}

int MultiRecords::GetAllInput() {
    if (!account_open) return 1;
    // An empty new transaction in focus may stay as it is, as guard A lets it: it has no date
    // to judge and nothing to read. The account can be marked while the focus is there, when
    // a failed save left changes to write.
    const bool empty_new = list_dd[static_cast<std::size_t>(focus)] == list_t && checkDate2(focus) == DATE_EMPTY &&
                           Row(focus).IsRecordEmpty() == 1;
    if (!empty_new && IsDateGood(focus) == DATE_BAD) {
        setFocus(-1, -1);
        return 0;
    }
    for (int r = 0; r < REGISTER_ROWS && list_dd[static_cast<std::size_t>(r)] != nullptr; ++r) {
        if (empty_new && r == focus) break;  // the list's last transaction: no row follows it
        if (Row(r).GetInput(list_dd[static_cast<std::size_t>(r)]->pPAR) == 1) return 0;
    }
    return 1;
}

void MultiRecords::UpdateScrollRange() {
    SetScrollRange(scrollBar, SB_CTL, 0, rec_count - 1, false);
    SetScrollPos(scrollBar, SB_CTL, rec_count - 1, true);
}

void MultiRecords::UpdateScrollPos() {
    SetScrollPos(scrollBar, SB_CTL, rec_count >= PAGE_ROWS ? top_record + focus : focus, true);
}
