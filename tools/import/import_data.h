// What a reader takes out of a bank's or a program's file, before it becomes records.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the order of a date's day and month was settled: by its form (a year first, or OFX's
// digits), by the order the user gave, shown by a field above 12, or guessed.
enum class DateEvidence { Settled, DayFirst, MonthFirst, GuessedDayFirst, GuessedMonthFirst };

enum class DateOrder { Unknown, MDY, DMY, YMD };

// A calendar date as a reader found it; year 0 where there is none.
struct BankDate {
    int year = 0, month = 0, day = 0;

    explicit operator bool() const { return year != 0; }
    // YYYYMMDD (as the records hold it), for a date there is.
    std::array<char, 8> Digits() const;
    // YYYYMMDD, or empty where there is no date.
    std::string Text() const;
};

// An amount in whole cents, as the file's digits give it: a third decimal or more is rounded
// half away from zero, and `rounded` says so. Amounts far beyond any the register holds stay
// beyond it (`kHuge`), so they are refused rather than wrapped.
struct BankAmount {
    static constexpr std::int64_t kHuge = std::int64_t{1} << 60;
    std::int64_t cents = 0;
    bool rounded = false;
};

struct ImportedTx {
    BankDate date;
    DateEvidence evidence = DateEvidence::Settled;
    std::string_view date_text;  // as written, for the report
    BankAmount amount;           // deposits positive, payments negative
    // The texts are the reader's, valid during the call that hands the transaction over.
    std::string_view num;    // as written (the cheque number is taken from it where it is one)
    std::string_view payee;  // UTF-8 as read
    std::string_view memo;
    bool cleared = false;
    int line = 0;  // where it starts in the input, for messages

    void Clear() { *this = ImportedTx{}; }
};

// A reader hands each transaction over as soon as it is whole, so a long file is never held
// twice; the transaction is the reader's and is reused after the call.
using TransactionSink = std::function<void(const ImportedTx&)>;

struct Problem {
    int line;
    std::string reason;
};

struct LedgerBalance {
    BankAmount amount;
    BankDate date;
};

// What a reader found besides the transactions.
struct ImportData {
    std::string account_name;                 // the input's own name for the account, if any
    std::optional<LedgerBalance> ledger;      // OFX's LEDGERBAL
    std::vector<std::string> other_accounts;  // the accounts met and left out, by their names
    bool account_missing = false;             // the account asked for is not in the input
    std::vector<Problem> problems;            // lines that could not be read
    std::vector<std::string> notes;           // what the report says of the file besides its counts
};

// The column roles a header's names give, and `--columns` names.
enum class ColumnRole { Skip, Date, Num, Description, Memo, Amount, Payment, Deposit, Cleared };

// What the user told the readers.
struct ReadOptions {
    DateOrder order = DateOrder::Unknown;
    std::string_view account;         // of a file with several, the one to take; the first where empty
    std::vector<ColumnRole> columns;  // a CSV's columns where the file has no header row
    int skip_lines = 0;               // lines before a CSV's first row
};
