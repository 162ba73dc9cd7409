// The import's reading of bank text: dates, amounts and texts as banks write them.
#include "tools/import/bank_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tools/import/month_names.h"
#include "values/date.h"

namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::size_t CountOf(std::string_view text, char c) {
    std::size_t n = 0;
    for (std::size_t at = text.find(c); at != std::string_view::npos; at = text.find(c, at + 1)) ++n;
    return n;
}

std::string Visible(std::string_view text) {
    auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; };
    if (std::none_of(text.begin(), text.end(), control)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        if (!control(c)) {
            out += c;
            continue;
        }
        out += '\\';
        switch (c) {
            case '\0':
                out += '0';
                break;
            case '\t':
                out += 't';
                break;
            case '\r':
                out += 'r';
                break;
            case '\n':
                out += 'n';
                break;
            default: {
                constexpr char kHex[] = "0123456789ABCDEF";
                const auto byte = static_cast<unsigned char>(c);
                out.append({'x', kHex[byte >> 4], kHex[byte & 0xF]});
            }
        }
    }
    return out;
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

std::array<char, 8> BankDate::Digits() const {
    // Unsigned, as dates are: its division by ten is a multiplication, with no sign to mend.
    const auto y = static_cast<unsigned>(year), m = static_cast<unsigned>(month), d = static_cast<unsigned>(day);
    auto digit = [](unsigned v) { return static_cast<char>('0' + v % 10); };
    return {digit(y / 1000), digit(y / 100), digit(y / 10), digit(y), digit(m / 10), digit(m), digit(d / 10), digit(d)};
}

std::string BankDate::Text() const {
    if (!*this) return {};
    const std::array<char, 8> digits = Digits();
    return std::string(digits.begin(), digits.end());
}

namespace {

// Three groups of digits between separators, each with spaces around it or not, read in one pass.
BankDate NumericDate(std::string_view text, DateOrder order, DateEvidence* evidence) {
    int value[3] = {};
    std::size_t digits[3] = {};
    std::size_t count = 0;
    int group = 0;  // the group being read, kept out of memory
    std::size_t group_digits = 0;
    bool spaced = false;  // spaces after the group's digits: no digit may follow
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

// A letter of a month's name: ASCII's, or any byte of a UTF-8 sequence ("März", "févr").
constexpr bool IsLetter(char c) { return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || (c & 0x80) != 0; }

// A date whose month is named, as statements print it: "31 Dec 2025", "31-Dec-25",
// "Dec 31, 2025", "December 31 2025", "2025 Dec 31", "3. März 2026", "5 févr. 2026". The name
// settles day and month.
BankDate NamedMonthDate(std::string_view text) {
    std::string_view parts[3];
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (IsBlank(c) || c == '-' || c == '/' || c == '.' || c == ',') {
            ++i;
            continue;
        }
        std::size_t k = i;
        const bool digits = IsDigit(c);
        while (k < text.size() && (digits ? IsDigit(text[k]) : IsLetter(text[k]))) ++k;
        if (k == i || count == 3) return {};  // a mark no date has, or a fourth part
        parts[count++] = text.substr(i, k - i);
        i = k;
    }
    if (count != 3) return {};
    // Which part is the month's name decides which of the others is the day.
    int month = 0;
    std::string_view day, year;
    if ((month = MonthOfName(parts[0])) != 0) {
        day = parts[1], year = parts[2];
    } else if ((month = MonthOfName(parts[1])) != 0) {
        const bool year_first = parts[0].size() == 4;
        day = year_first ? parts[2] : parts[0];
        year = year_first ? parts[0] : parts[2];
    }
    if (month == 0 || !AllDigits(day) || day.size() > 2 || !AllDigits(year) || (year.size() != 2 && year.size() != 4))
        return {};
    return Compose(year.size() == 2 ? YearOfTwoDigits(Number(year)) : Number(year), month, Number(day));
}

// The date without a time of day after it ("2026-01-02T10:30:00", "12/31/2025 10:30 AM"):
// the time starts at the space or 'T' before its first ':'.
std::string_view WithoutTime(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return text;
    const std::size_t cut = text.substr(0, colon).find_last_of(" \tT");
    return cut == std::string_view::npos ? text : Trim(text.substr(0, cut));
}

}  // namespace

BankDate ParseBankDate(std::string_view text, DateOrder order, DateEvidence* evidence) {
    DateEvidence settled = DateEvidence::Settled;
    if (evidence == nullptr) evidence = &settled;
    *evidence = DateEvidence::Settled;
    text = Trim(text);
    // OFX: YYYYMMDD, then a time and a zone that do not matter here.
    if (text.size() >= 8 && AllDigits(text.substr(0, 8)))
        return Compose(Number(text.substr(0, 4)), Number(text.substr(4, 2)), Number(text.substr(6, 2)));
    if (const BankDate date = NumericDate(text, order, evidence)) return date;
    // The rarer forms only once the common one has failed, so a long file's dates pay nothing.
    const std::string_view date = WithoutTime(text);
    if (date.size() != text.size())
        if (const BankDate d = NumericDate(date, order, evidence)) return d;
    *evidence = DateEvidence::Settled;
    return NamedMonthDate(date);
}

namespace {

// A currency sign at either end of an amount, in UTF-8 or in Windows-1252.
constexpr std::string_view kCurrencySigns[] = {"$", "\xE2\x82\xAC", "\xC2\xA3", "\x80", "\xA3"};

// Whether `c` can start or end one of the signs: most amounts have none, and pay only this.
constexpr bool MayBeCurrency(char c) { return c == '$' || (static_cast<unsigned char>(c) & 0x80) != 0; }

std::string_view WithoutCurrency(std::string_view text) {
    for (const std::string_view sign : kCurrencySigns) {
        if (text.size() > sign.size() && text.substr(0, sign.size()) == sign)
            text.remove_prefix(sign.size());
        else if (text.size() > sign.size() && text.substr(text.size() - sign.size()) == sign)
            text.remove_suffix(sign.size());
        else
            continue;
        return Trim(text);
    }
    return text;
}

// The length of a no-break space at the start of `text` (UTF-8's two, narrow one three, or
// Windows-1252's one), which some countries write between thousands; 0 for anything else.
std::size_t NoBreakSpace(std::string_view text) {
    if (text.substr(0, 2) == "\xC2\xA0") return 2;
    if (text.substr(0, 3) == "\xE2\x80\xAF") return 3;
    return !text.empty() && text[0] == '\xA0' ? 1 : 0;
}

}  // namespace

char DecimalMarkOf(std::string_view amount, bool comma_usual) {
    // The last mark decides, found from the end: amounts are short, and most have a point.
    for (std::size_t at = amount.size(); at-- > 0;) {
        if (amount[at] == '.') return '.';
        if (amount[at] != ',') continue;
        if (comma_usual) return ',';
        std::size_t digits = 0;
        while (at + 1 + digits < amount.size() && IsDigit(amount[at + 1 + digits])) ++digits;
        return digits == 3 ? '.' : ',';
    }
    return '.';
}

bool ParseBankAmount(std::string_view text, char decimal, BankAmount* value) {
    text = Trim(text);
    bool negative = false, currency = false;
    // One sign at most; the test of the ends is inline, as most amounts have none.
    auto drop_currency = [&currency](std::string_view t) {
        if (currency || t.empty() || (!MayBeCurrency(t.front()) && !MayBeCurrency(t.back()))) return t;
        const std::string_view rest = WithoutCurrency(t);
        currency = rest.size() != t.size();
        return rest;
    };
    // Accounting programs and spreadsheets write a payment in parentheses.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        negative = true;
        text = drop_currency(Trim(text.substr(1, text.size() - 2)));
    } else {
        // The sign may stand on either side of a currency sign: "-$7", "$-7", "-7 €".
        text = drop_currency(text);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            negative = text.front() == '-';
            text.remove_prefix(1);
        }
        text = drop_currency(text);
    }
    const char thousands = decimal == ',' ? '.' : ',';
    // The amount is counted in cents from its digits, so no binary fraction stands between the
    // text and the cents: the third decimal rounds half away from zero, and later ones only
    // tell that it was rounded.
    std::int64_t whole = 0;
    int cents = 0, decimals = 0;
    bool seen_digit = false, seen_point = false, round_up = false, rounded = false, huge = false;
    // Digits since the last thousands mark, -1 before any: the group before the point must have
    // three, so "12,50" written with a decimal comma is never read as 1,250.
    int grouped = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            seen_digit = true;
            const int d = c - '0';
            if (!seen_point) {
                if (whole > BankAmount::kHuge / 1000) huge = true;
                if (!huge) whole = whole * 10 + d;
                if (grouped >= 0) ++grouped;
            } else if (++decimals <= 2) {
                cents = cents * 10 + d;
            } else {
                if (decimals == 3) round_up = d >= 5;
                rounded = rounded || d != 0;
            }
        } else if (c == decimal && !seen_point) {
            if (grouped >= 0 && grouped != 3) return false;
            seen_point = true;
        } else if (c == thousands && !seen_point) {
            if (!seen_digit) return false;
            grouped = 0;
        } else if (c == ' ') {
            continue;
        } else if (const std::size_t n = NoBreakSpace(text.substr(i)); n > 0 && !seen_point) {
            i += n - 1;
        } else {
            return false;
        }
    }
    if (!seen_digit || (!seen_point && grouped >= 0 && grouped != 3)) return false;
    if (decimals == 1) cents *= 10;
    std::int64_t total = huge ? BankAmount::kHuge : whole * 100 + cents + (round_up ? 1 : 0);
    // A zero written with a payment's sign is zero, as a whole number of cents always is.
    value->cents = negative ? -total : total;
    value->rounded = rounded;
    return true;
}
