// A new account's header and its OPENING BALANCE, from the statement the user gives or the
// bank's ledger balance.
#pragma once

#include <string>
#include <vector>

#include "ledger/acct_record.h"
#include "storage/account_header.h"
#include "tools/import/import_data.h"

struct Opening {
    AccountHeader header{};
    AcctRecord record{};  // the OPENING BALANCE row, before every transaction kept
    std::string date;     // YYYYMMDD
    double balance = 0;
    int left_out = 0;  // transactions already in the given statement's balance
};

struct OpeningAsked {
    std::string statement_date;     // YYYYMMDD, or empty
    std::string statement_balance;  // as typed, with the date
    std::string name;               // the account's name, or empty
};

// The opening of a new account of `records` (in date order): on the given statement, whose
// transactions are taken out of `records` and counted; else the day before the first
// transaction (or today), at the bank's ledger balance less what is imported, so the account
// ends at the bank's balance, or at 0.00. False with `error` set when the balance typed is no
// amount. `replaced` counts the name's characters Windows-1252 cannot hold.
bool OpenAccount(const OpeningAsked& asked, const ImportData& data, const std::string& input,
                 std::vector<AcctRecord>& records, Opening* opening, int* replaced, std::string* error);
