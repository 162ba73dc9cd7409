// The names banks give a statement's columns, looked up in a table for each language, and the
// words that mark a column as no amount or a row as a summary.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What a column holds, as its header's name tells it.
enum class HeaderRole : std::uint8_t {
    Date,
    Num,
    Payee,        // the counterparty
    Description,  // the bank's text for the transaction
    Memo,         // the purpose, or the user's note
    Amount,
    Payment,
    Deposit,
    Cleared,
    Kind,     // debit or credit, for amounts written without a sign
    Account,  // of a finance program's export of several accounts
};
inline constexpr int kHeaderRoles = static_cast<int>(HeaderRole::Account) + 1;

// How a name is matched: whole only; whole, or as the first or last word of a longer name
// ("Debit Amount", "Transaction Date"); or whole, but only where no better name stands (the
// value date beside the booking date, PayPal's Gross beside its Net).
enum class Fit : std::uint8_t { Whole, Word, Second };

// A name as `NormalName` leaves it.
struct HeaderName {
    std::string_view name;
    HeaderRole role;
    Fit fit = Fit::Whole;
};

// `text` as the tables write names: trimmed, in lower case (ASCII and Latin-1 letters), each
// run of spaces one space and none beside a '/', without a currency after it ("Amount (EUR)",
// "Umsatz in EUR"); empty where it is longer than any name could be. Written to `out`.
std::string_view NormalName(std::string_view text, std::string* out);

// The known name `normal` is, or null.
const HeaderName* WholeName(std::string_view normal);
// The name of `Fit::Word` that the first (or last) word of `text` is, or null.
const HeaderName* FirstWordName(std::string_view text);
const HeaderName* LastWordName(std::string_view text);
// Whether a word of `text` is one of the languages' not-money (or summary) words.
bool HoldsNotMoneyWord(std::string_view text);
bool HoldsSummaryWord(std::string_view text);
