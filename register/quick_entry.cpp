// The quick entry: a new transaction's description completed from the most recent one that starts
// the same way, and that one's amount.
#include "register/quick_entry.h"

#include "ledger/bounded_text.h"
#include "ledger/list.h"
#include "program/program_state.h"
#include "program/typed_messages.h"
#include "register/multi_records.h"
#include "register/text_case.h"
#include "values/amount.h"

using namespace platform;

namespace {

constexpr std::size_t kDescChars = 89;

HWND FieldOf(int row, int column) { return fieldWindows[static_cast<std::size_t>(ROW_FIELDS * row + column)]; }

// The transaction of the focused row when `n` is its Description and it has no description and no
// amount yet; nullptr otherwise.
const AcctRecord* NewTransactionOf(int n) {
    const int row = n / ROW_FIELDS;
    if (n % ROW_FIELDS != COL_DESC || row != multiRecords.focus || row < 0 || row >= REGISTER_ROWS) return nullptr;
    const ListNode* node = list_dd[static_cast<std::size_t>(row)];
    if (node == nullptr) return nullptr;
    const AcctRecord& record = *node->pPAR;
    if (!FieldText(record.szAcctDesc, kDescChars).empty() || record.dAcctPaym != 0.0 || record.dAcctDepos != 0.0)
        return nullptr;
    return node->pPAR;
}

// The latest transaction in the list, other than `typing`, whose description starts with `typed`.
const AcctRecord* MostRecentStartingWith(const std::string& typed, const AcctRecord* typing) {
    for (const ListNode* node = list_t; node != nullptr; node = node->pPrevious) {
        if (node->pPAR == typing) continue;
        if (StartsWithIgnoringCase(FieldText(node->pPAR->szAcctDesc, kDescChars), typed)) return node->pPAR;
    }
    return nullptr;
}

}  // namespace

void QuickEntry::Typed(HWND field, int n) {
    const AcctRecord* record = NewTransactionOf(n);
    if (record == nullptr) return;
    record_ = record;
    completed_.clear();
    const std::string typed = GetWindowText(field);
    const auto at_end = static_cast<uint16_t>(typed.size());
    const auto end = static_cast<LRESULT>(MAKELONG(at_end, at_end));
    if (typed.empty() || SendMessage(field, EM_GETSEL, 0, 0) != end) return;  // typed at the end only
    const AcctRecord* source = MostRecentStartingWith(typed, record);
    if (source == nullptr) return;
    // Character by character, as typing it would: the field takes what its width leaves room for.
    std::size_t length = typed.size();
    for (const char c : FieldText(source->szAcctDesc, kDescChars).substr(typed.size())) {
        const char one[2] = {c, '\0'};
        ReplaceSelection(field, one);
        const std::size_t now = GetWindowText(field).size();
        if (now == length) break;
        length = now;
    }
    SendMessage(field, EM_SETSEL, typed.size(), -1);
    completed_ = GetWindowText(field);
    deposit_ = source->dAcctPaym == 0.0;
    amount_ = deposit_ ? source->dAcctDepos : source->dAcctPaym;
    if (!IsShowableAmount(amount_)) amount_ = 0.0;
}

bool QuickEntry::FillsOnTab(int n) const {
    const AcctRecord* record = NewTransactionOf(n);
    if (record == nullptr || record != record_ || completed_.empty() || amount_ == 0.0) return false;
    const int row = n / ROW_FIELDS;
    return GetWindowText(FieldOf(row, COL_DESC)) == completed_ && GetWindowText(FieldOf(row, COL_PAYMENT)).empty() &&
           GetWindowText(FieldOf(row, COL_DEPOSIT)).empty();
}

void QuickEntry::FillAfterTab(int n) {
    const int row = n / ROW_FIELDS;
    completed_.clear();
    const ListNode* node = row == multiRecords.focus ? list_dd[static_cast<std::size_t>(row)] : nullptr;
    if (node == nullptr || node->pPAR != record_ || multiRecords.Row(row).focus != COL_PAYMENT) return;
    if (deposit_) multiRecords.setFocus(row, COL_DEPOSIT);
    HWND field = FieldOf(row, deposit_ ? COL_DEPOSIT : COL_PAYMENT);
    SendMessage(field, EM_SETSEL, 0, -1);
    ReplaceSelection(field, AmountText(amount_).c_str());
    SendMessage(field, EM_SETSEL, 0, -1);
    needs_saving = 1;
}
