// Which imported transactions an account has already: the same one typed by the user, or the
// same download imported before.
#pragma once

#include <string>
#include <vector>

#include "ledger/acct_record.h"

struct MatchedPair {
    AcctRecord imported;
    AcctRecord account;
};

struct MatchResult {
    std::vector<AcctRecord> fresh;  // the imported transactions the account lacks, in order
    int skipped = 0;                // those it has
    // Those matched to one of the account's on another date or with another description.
    std::vector<MatchedPair> near;
};

// Each of the account's transactions stands for one imported transaction at most. First the
// same date, amounts and cheque number (both having one) or else description, so the same file
// imported twice adds nothing; then, of those left, the same amounts with cheque numbers that
// agree, or without two cheque numbers a date at most `match_days` days away, the closest
// first: the bank's "CORNER GROCER #0042" of the 5th is the user's "Corner Grocer" of the 3rd.
MatchResult MatchImported(const std::vector<AcctRecord>& account, const std::vector<AcctRecord>& imported,
                          int match_days);

// The account's records with the fresh ones in date order: each new record goes before the
// first of the account's it precedes, after every one it does not.
std::vector<AcctRecord> MergeInDateOrder(const std::vector<AcctRecord>& account, const std::vector<AcctRecord>& fresh);
