#include "tools/import/bank_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "values/date.h"

namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::size_t CountOf(std::string_view text, char c) {
    std::size_t n = 0;
    for (std::size_t at = text.find(c); at != std::string_view::npos; at = text.find(c, at + 1)) ++n;
    return n;
}

namespace {

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!IsDigit(c)) return false;
    return true;
}

int Number(std::string_view s) {
    int v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

BankDate Compose(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > MonthLength(month, year) || year < 1 || year > 9999) return {};
    return {year, month, day};
}

}  // namespace

std::string BankDate::Text() const {
    if (!*this) return {};
    std::string out(8, '0');
    for (int i = 3, y = year; i >= 0; --i, y /= 10) out[static_cast<std::size_t>(i)] = static_cast<char>('0' + y % 10);
    out[4] = static_cast<char>('0' + month / 10);
    out[5] = static_cast<char>('0' + month % 10);
    out[6] = static_cast<char>('0' + day / 10);
    out[7] = static_cast<char>('0' + day % 10);
    return out;
}

BankDate ParseBankDate(std::string_view text, DateOrder order, DateEvidence* evidence) {
    DateEvidence settled = DateEvidence::Settled;
    if (evidence == nullptr) evidence = &settled;
    *evidence = DateEvidence::Settled;
    text = Trim(text);
    // OFX: YYYYMMDD, then a time and a zone that do not matter here.
    if (text.size() >= 8 && AllDigits(text.substr(0, 8)))
        return Compose(Number(text.substr(0, 4)), Number(text.substr(4, 2)), Number(text.substr(6, 2)));
    // Otherwise three groups of digits between separators, each with spaces around it or not,
    // read in one pass.
    int value[3] = {};
    std::size_t digits[3] = {};
    std::size_t count = 0;
    int group = 0;              // the group being read, kept out of memory
    std::size_t group_digits = 0;
    bool spaced = false;        // spaces after the group's digits: no digit may follow
    char separator = 0;
    for (const char c : text) {
        if (IsDigit(c)) {
            if (spaced || group_digits == 7) return {};  // a space inside, or no date's size
            group = group * 10 + (c - '0');
            ++group_digits;
        } else if (IsBlank(c)) {
            spaced = group_digits > 0;
        } else if (c == '/' || c == '-' || c == '.' || c == '\'') {
            if (group_digits == 0 || count == 2) return {};
            if (c != '\'' && separator == 0) separator = c;
            value[count] = group;
            digits[count++] = group_digits;
            group = 0;
            group_digits = 0;
            spaced = false;
        } else {
            return {};
        }
    }
    if (count != 2 || group_digits == 0) return {};
    value[2] = group;
    digits[2] = group_digits;
    if (digits[0] == 4) return Compose(value[0], value[1], value[2]);
    const int a = value[0], b = value[1];
    DateOrder chosen = order;
    if (chosen == DateOrder::Unknown || chosen == DateOrder::YMD) {
        if (a > 12) {
            chosen = DateOrder::DMY;
            *evidence = DateEvidence::DayFirst;
        } else if (b > 12) {
            chosen = DateOrder::MDY;
            *evidence = DateEvidence::MonthFirst;
        } else {
            chosen = separator == '.' ? DateOrder::DMY : DateOrder::MDY;
            *evidence = chosen == DateOrder::DMY ? DateEvidence::GuessedDayFirst : DateEvidence::GuessedMonthFirst;
        }
    }
    const int year = digits[2] > 2 ? value[2] : YearOfTwoDigits(value[2]);
    return chosen == DateOrder::DMY ? Compose(year, b, a) : Compose(year, a, b);
}

bool ParseBankAmount(std::string_view text, char decimal, double* value) {
    text = Trim(text);
    bool negative = false;
    // Accounting programs and spreadsheets write a payment in parentheses.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        negative = true;
        text = Trim(text.substr(1, text.size() - 2));
    } else if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '$') text.remove_prefix(1);
    const char thousands = decimal == ',' ? '.' : ',';
    // The digits as one integer and the count of them after the point: the integer divided by a
    // power of ten is the correctly rounded value strtod gives, while both are exact doubles.
    std::uint64_t mantissa = 0;
    int significant = 0, decimals = 0;
    bool seen_digit = false, seen_point = false;
    for (char c : text) {
        if (IsDigit(c)) {
            seen_digit = true;
            if (mantissa != 0 || c != '0') ++significant;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            if (seen_point) ++decimals;
        } else if (c == decimal && !seen_point) {
            seen_point = true;
        } else if (c == thousands && !seen_point) {
            continue;
        } else if (c == ' ') {
            continue;
        } else {
            return false;
        }
    }
    if (!seen_digit) return false;
    constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double v;
    if (significant <= 15 && decimals <= 22) {
        v = static_cast<double>(mantissa) / kPowers[decimals];
    } else {
        std::string digits;  // the long amounts, for strtod: its digits and the point
        for (char c : text)
            if (IsDigit(c)) digits += c;
            else if (c == decimal) digits += '.';
        v = std::strtod(digits.c_str(), nullptr);
        if (!std::isfinite(v)) return false;
    }
    *value = negative ? -v : v;
    return true;
}
