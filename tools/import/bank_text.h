// Dates and amounts as banks and finance programs write them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tools/import/import_data.h"

// "12/31/2025", "12/31/25", "12/31'25", "31.12.2025", "2025-12-31", "20251231[HHMMSS...]",
// a time of day after any of them, or a month by name in the common European languages
// ("31 Dec 2025", "Dec 31, 2025", "3. März 2026", "5 févr. 2026"): the date, or none when the
// text is no date. `order` decides between day-first and month-first
// where the text cannot (Unknown: '.' is day-first, '/' month-first, unless a field above 12
// tells). Two-digit years follow the register: 80 to 99 are 1980 to 1999. `evidence`, when
// given, tells how day and month were told apart.
BankDate ParseBankDate(std::string_view text, DateOrder order, DateEvidence* evidence = nullptr);
// "1,234.56", "-1234.5", "+12", "$7", "-7 €", "£7", "(12.50)" (a payment), with `decimal` ','
// for "1.234,56" or "1 234,56"; false when no amount. A thousands mark needs three digits
// after it, so a decimal comma is never taken for one.
bool ParseBankAmount(std::string_view text, char decimal, BankAmount* value);
// The decimal mark of `amount`: ',' where its last mark is a comma that is the decimal one
// (always where `comma_usual`, as in a ';'-separated file or OFX; otherwise a comma not
// followed by three digits, as in "12,50"), else '.'.
char DecimalMarkOf(std::string_view amount, bool comma_usual);
// White space as the C locale has it, without a library call per character.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The text without spaces at its ends. Called for every line and field, so it is inline.
inline std::string_view Trim(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}
// `text` as a message shows it: each control character as an escape ("\0", "\t", "\r",
// "\n", else "\x1B" and the like), so a NUL cuts nothing after it, and a file's bytes cannot
// move the cursor or send a terminal its commands.
std::string Visible(std::string_view text);
// How often `c` is in `text` (a library search, much faster than a loop over every byte).
std::size_t CountOf(std::string_view text, char c);
