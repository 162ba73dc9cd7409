// Find: matching a text against the transactions, and going to the one found.
#include "register/find_transaction.h"

#include <algorithm>
#include <cmath>

#include "ledger/balance.h"
#include "ledger/bounded_text.h"
#include "program/program_state.h"
#include "register/multi_records.h"
#include "register/text_case.h"
#include "values/amount.h"
#include "values/date.h"

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A stored amount in whole cents, as the register shows it; none for 0 (an empty field) and for
// what no field can show.
std::optional<long long> Cents(double value) {
    if (!std::isfinite(value) || std::fabs(value) > 1e12) return std::nullopt;
    const long long cents = std::llround(value * 100.0);
    if (cents == 0) return std::nullopt;
    return cents;
}

}  // namespace

FindWhat ReadFindText(const std::string& text) {
    FindWhat what;
    what.text = text;
    const std::string bare = Trimmed(text);
    // An amount as the register takes one: digits, points, commas and blanks.
    if (std::any_of(bare.begin(), bare.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        IsAmountTextBad(bare) == 0) {
        std::string cleaned = bare;
        IsAmountOverLimit(cleaned);  // cleans it to digits and '.'; a larger one is found all the same
        what.cents = Cents(ReadAmount(cleaned));
    }
    if (AllDigits(bare) && bare.size() <= 5 && std::stoi(bare) <= 0xFFFF)
        what.number = static_cast<uint16_t>(std::stoi(bare));
    // Read with a date object of its own, so the program's keeps what its last parse left.
    Date date;
    date.SetDateFormat(theDate.DateFormat());
    std::string parsed = bare;
    if (date.ParseDate(parsed) == 1) what.yymmdd = std::string(date.szSortDate).substr(2);
    return what;
}

bool Matches(const AcctRecord& record, const FindWhat& what) {
    if (ContainsIgnoringCase(FieldText(record.szAcctDesc, 89), what.text)) return true;
    if (what.cents && (Cents(record.dAcctPaym) == what.cents || Cents(record.dAcctDepos) == what.cents)) return true;
    if (what.number && !FieldText(record.szAcctNum, 4).empty() &&
        static_cast<uint16_t>(record.iAcctNum) == *what.number)
        return true;
    const std::string_view date = FieldText(record.szAcctDate, 8);
    return what.yymmdd && date.size() == 8 && date.substr(2) == *what.yymmdd;
}

ListNode* FocusedTransaction() {
    const int row = multiRecords.focus;
    return row >= 0 && row < REGISTER_ROWS ? list_dd[static_cast<std::size_t>(row)] : nullptr;
}

ListNode* FindNextTransaction(const FindWhat& what, const ListNode* after) {
    const auto found = [&](const ListNode* node) { return IsVisible(node) && Matches(*node->pPAR, what); };
    for (ListNode* node = after != nullptr ? after->pNext : list_h; node != nullptr; node = node->pNext)
        if (found(node)) return node;
    if (after == nullptr) return nullptr;
    for (ListNode* node = list_h; node != nullptr; node = node->pNext) {
        if (found(node)) return node;
        if (node == after) break;
    }
    return nullptr;
}

void ShowStoredRows() {
    MultiRecords& r = multiRecords;
    const int row = r.focus;
    if (row < 0 || row >= REGISTER_ROWS) return;
    const int column = r.Row(row).focus;
    r.setRecords(list_c);
    r.setFocus(std::min(row, rec_displayed), column);
}

void GoToTransaction(ListNode* node) {
    MultiRecords& r = multiRecords;
    for (int row = 0; row <= rec_displayed; ++row) {
        if (list_dd[static_cast<std::size_t>(row)] != node) continue;
        r.setFocus(row, COL_DESC);
        r.UpdateScrollRange();
        r.UpdateScrollPos();
        return;
    }
    int position = 0;
    for (const ListNode* n = list_h; n != nullptr && n != node; n = n->pNext) position += IsVisible(n) ? 1 : 0;
    CheckBalance();
    // At the top of the window, or as far down as the last screenful lets it stand.
    top_record = std::min(position, std::max(0, rec_count - PAGE_ROWS));
    ListClass::SeekList(top_record);
    r.setRecords(list_c);
    r.setFocus(position - top_record, COL_DESC);
    r.UpdateScrollRange();
    r.UpdateScrollPos();
}
