// What a reader takes out of a bank's or a program's file, before it becomes records.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the order of a date's day and month was settled: by its form (a year first, or OFX's
// digits), by the order the user gave, shown by a field above 12, or guessed.
enum class DateEvidence { Settled, DayFirst, MonthFirst, GuessedDayFirst, GuessedMonthFirst };

// A calendar date as a reader found it; year 0 where there is none.
struct BankDate {
    int year = 0, month = 0, day = 0;

    explicit operator bool() const { return year != 0; }
    // YYYYMMDD (as the records hold it), for a date there is.
    std::array<char, 8> Digits() const;
    // YYYYMMDD, or empty where there is no date.
    std::string Text() const;
};

struct ImportedTx {
    BankDate date;
    DateEvidence evidence = DateEvidence::Settled;
    double amount = 0;  // deposits positive, payments negative
    // The texts are the reader's, valid during the call that hands the transaction over.
    std::string_view num;    // as written (the cheque number's digits are taken from it)
    std::string_view payee;  // UTF-8 as read
    std::string_view memo;
    bool cleared = false;
    int line = 0;  // where it starts in the input, for messages

    void Clear() {
        date = {};
        evidence = DateEvidence::Settled;
        amount = 0;
        num = payee = memo = {};
        cleared = false;
        line = 0;
    }
};

// A reader hands each transaction over as soon as it is whole, so a long file is never held
// twice; the transaction is the reader's and is reused after the call.
using TransactionSink = std::function<void(const ImportedTx&)>;

struct Problem {
    int line;
    std::string reason;
};

struct LedgerBalance {
    double amount;
    BankDate date;
};

// What a reader found besides the transactions.
struct ImportData {
    std::string account_name;                 // the input's own name for the account, if any
    std::optional<LedgerBalance> ledger;      // OFX's LEDGERBAL
    std::vector<std::string> other_accounts;  // the accounts met and left out, by their names
    bool account_missing = false;             // the account asked for is not in the input
    std::vector<Problem> problems;            // lines that could not be read
};

enum class DateOrder { Unknown, MDY, DMY, YMD };
