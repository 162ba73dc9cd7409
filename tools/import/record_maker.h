// Imported transactions as the register's records, and the counts of what changed on the way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/acct_record.h"
#include "tools/import/import_data.h"

// The register's description holds 89 characters.
inline constexpr std::size_t kDescriptionWidth = 89;

// YYYYMMDD and the year and day of year the list orders by.
void SetDate(AcctRecord& r, const BankDate& d);
// Of a record's YYYYMMDD date.
BankDate DateOfRecord(const AcctRecord& r);
// The record's deposit less its payment, in cents.
std::int64_t CentsOf(const AcctRecord& r);

// The cheque number a bank's Num field holds, as the register keeps it: digits alone, perhaps
// after a '#' or with leading zeros beyond the four the register has; empty for any other
// text (a reference, an IBAN, a zero), which is no cheque number.
std::string_view ChequeNumberOf(std::string_view num);

struct MadeCounts {
    int replaced = 0;          // characters Windows-1252 cannot hold, become '?'
    int cut_descriptions = 0;  // longer than the register's field
    int moved_numbers = 0;     // Num texts that are no cheque number, put after the description
    int dropped_numbers = 0;   // such texts the description had no room for
    int rounded = 0;           // amounts of more than two decimals, rounded to cents
};

// The description's storage is kept from one transaction to the next.
class RecordMaker {
  public:
    explicit RecordMaker(bool keep_reconciled) : keep_reconciled_(keep_reconciled) {}

    // `r` is zeroed.
    void Make(const ImportedTx& tx, AcctRecord& r);

    MadeCounts counts;

  private:
    bool keep_reconciled_;
    std::string desc_, memo_, num_;
};

// The program's date order: by year and day, then within a day by cheque number where both
// records have one; stable otherwise.
void OrderRecords(std::vector<AcctRecord>& records);
