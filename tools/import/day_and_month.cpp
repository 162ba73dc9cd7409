// Settling day-first or month-first for a file's dates.
#include "tools/import/day_and_month.h"

#include <algorithm>
#include <utility>

#include "ledger/bounded_text.h"
#include "tools/import/bank_text.h"
#include "tools/import/record_maker.h"

namespace {

// Gathers what each date shows about the order of day and month, then settles the order for the
// file as a whole. Note runs once per transaction: it keeps the first line that proves either
// order, and the record index of each date that was only guessed. Settle runs after the last Note
// and turns these into a problem, a set of swapped dates or a note to the user. The indices must
// still fit the vector given to Settle, so records may not be removed or reordered in between.
std::string Iso(const BankDate& d) {
    const std::string t = d.Text();
    // Counts on year, month and day standing in that order without separators: 20240305 becomes
    // 2024-03-05.
    return t.substr(0, 4) + "-" + t.substr(4, 2) + "-" + t.substr(6, 2);
}

}  // namespace

void DayAndMonth::Note(const ImportedTx& tx, std::size_t record) {
    switch (tx.evidence) {
        case DateEvidence::DayFirst:
            // Zero stands for no proof so far, so later lines never replace the first.
            if (day_first_line_ == 0) day_first_line_ = tx.line;
            return;
        case DateEvidence::MonthFirst:
            if (month_first_line_ == 0) month_first_line_ = tx.line;
            return;
        case DateEvidence::GuessedDayFirst:
            guessed_day_first_.push_back(record);
            break;
        case DateEvidence::GuessedMonthFirst:
            guessed_month_first_.push_back(record);
            break;
        case DateEvidence::Settled:
            return;
    }
    // The new index is already in its list, so a sum of one means this is the first guessed date
    // of either kind.
    if (guessed_day_first_.size() + guessed_month_first_.size() == 1) {
        first_text_ = tx.date_text;
        first_record_ = record;
    }
    last_text_ = tx.date_text;
    last_record_ = record;
}

bool DayAndMonth::Settle(std::vector<AcctRecord>& records, std::vector<Problem>* problems,
                         std::vector<std::string>* notes) const {
    if (day_first_line_ != 0 && month_first_line_ != 0) {
        problems->push_back({std::max(day_first_line_, month_first_line_),
                             "the dates show the day first (line " + std::to_string(day_first_line_) +
                                 ") and the month first (line " + std::to_string(month_first_line_) +
                                 "): give --date-order mdy or dmy"});
        return false;
    }
    // A proof of one order refutes the guesses of the other; guesses that agree with it stay
    // untouched.
    const std::vector<std::size_t>* wrong = day_first_line_ != 0     ? &guessed_month_first_
                                            : month_first_line_ != 0 ? &guessed_day_first_
                                                                     : nullptr;
    if (wrong == nullptr) {
        // Nothing in the file tells: the guess stands, and the user is told how to change it.
        if (guessed_day_first_.empty() && guessed_month_first_.empty()) return false;
        const bool day_first = guessed_month_first_.empty();
        const std::string taken = day_first ? "day first (dmy)" : "month first (mdy)";
        const std::string other = day_first ? "mdy" : "dmy";
        notes->push_back(
            "every date reads either way (no day above 12): read " + taken + ", the first \"" + Visible(first_text_) +
            "\" as " + Iso(DateOfRecord(records[first_record_])) + " and the last \"" + Visible(last_text_) + "\" as " +
            Iso(DateOfRecord(records[last_record_])) + "; if that is wrong, import with --date-order " + other);
        return false;
    }
    for (std::size_t i : *wrong) {
        // Both fields are 12 or less, so the other reading is a date too.
        BankDate date = DateOfRecord(records[i]);
        // A date guessed as month 4, day 3 becomes month 3, day 4; the year stays.
        std::swap(date.month, date.day);
        SetDate(records[i], date);
    }
    return !wrong->empty();
}
