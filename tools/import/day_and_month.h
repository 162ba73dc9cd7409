// Which of a date's first two fields is the day, settled for the whole file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ledger/acct_record.h"
#include "tools/import/import_data.h"

// A file writes all its dates one way. Where a day above 12 shows which field is the day, the
// dates that could be read either way follow the ones that show it; a file whose dates show
// both ways cannot be read without being told; a file whose dates all read either way is
// read as its separators suggest, and the report says so.
class DayAndMonth {
  public:
    // The transaction `tx` became records[record].
    void Note(const ImportedTx& tx, std::size_t record);

    // Mends the records whose guess the file's other dates refute (true when one changed), or
    // adds the problem of a file whose dates show both orders, or the note of one whose dates
    // all read either way.
    bool Settle(std::vector<AcctRecord>& records, std::vector<Problem>* problems,
                std::vector<std::string>* notes) const;

  private:
    int day_first_line_ = 0, month_first_line_ = 0;
    std::vector<std::size_t> guessed_day_first_, guessed_month_first_;
    std::string first_text_, last_text_;  // of the guessed dates, as the file writes them
    std::size_t first_record_ = 0, last_record_ = 0;
};
