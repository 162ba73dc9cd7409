// Amount text: reading and writing amounts.
#include "values/amount.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Removes, scanning from the end, every character `keep` refuses; `keep` sees the index.
template <typename Keep>
void CleanText(std::string& text, Keep keep) {
    for (std::size_t i = text.size(); i-- > 0;) {
        if (!keep(text[i], i)) text.erase(i, 1);
    }
}

void CleanBalanceText(std::string& text) {
    CleanText(text, [](char c, std::size_t i) { return IsDigit(c) || c == '.' || (c == '-' && i == 0); });
}

std::string TwoDecimals(double value) {
    std::string text;
    AppendTwoDecimals(text, value);
    return text;
}

std::string OverflowText(double value) { return std::signbit(value) ? NEGATIVE_OVERFLOW_TEXT : OVERFLOW_TEXT; }

// Beyond this no two-decimal text with its commas fits a field, so nothing longer is formatted.
constexpr double kNeverShowable = 1e93;

}  // namespace

std::string& AddCommas(std::string& text) {
    const bool negative = !text.empty() && text[0] == '-';
    std::size_t n = text.size();
    if ((n > 6 && !negative) || (n > 7 && negative)) text.insert(n - 6, 1, ',');
    std::size_t m = text.size();
    if ((m > 10 && !negative) || (m > 11 && negative)) text.insert(m - 10, 1, ',');
    return text;
}

int IsAmountTextBad(const std::string& text) {
    for (std::size_t i = text.size(); i-- > 0;) {
        char c = text[i];
        if (!(IsDigit(c) || c == '.' || c == ',' || c == ' ')) return 1;
    }
    return 0;
}

int IsAmountOverLimit(std::string& text) {
    CleanText(text, [](char c, std::size_t) { return IsDigit(c) || c == '.'; });
    return ReadAmount(text) > AMOUNT_LIMIT ? 1 : 0;
}

int IsBalanceTextBad(const std::string& text) {
    for (std::size_t i = text.size(); i-- > 0;) {
        char c = text[i];
        if (c == '-' && i == 0) continue;
        if (!(IsDigit(c) || c == '.' || c == ',')) return 1;
    }
    return 0;
}

int IsOverSixDigits(std::string& text) {
    CleanBalanceText(text);
    double value = ReadAmount(text);
    return (value > AMOUNT_LIMIT || value < -DISPLAY_LIMIT) ? 1 : 0;
}

int IsOverSevenDigits(std::string& text) {
    CleanBalanceText(text);
    double value = ReadAmount(text);
    return (value > DISPLAY_LIMIT || value < -DISPLAY_LIMIT) ? 1 : 0;
}

double ReadAmount(std::string_view text) {
    std::size_t end = 0;
    if (end < text.size() && text[end] == '-') ++end;
    while (end < text.size() && IsDigit(text[end])) ++end;
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && IsDigit(text[end])) ++end;
    }
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + end, value);
    (void)ptr;
    return ec == std::errc() ? value : 0.0;
}

void AppendTwoDecimals(std::string& out, double value) {
    // Cents by arithmetic where they are provably what printf gives for the exact binary value:
    // below 1e9 the product value * 100 is off by less than 1e-5, so unless it lies within 1e-4
    // of a half cent it rounds to the same cent. The rest takes the exact conversion.
    if (std::isfinite(value) && std::fabs(value) < 1e9) {
        const double scaled = std::fabs(value) * 100.0;
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        if (std::fabs(fraction - 0.5) > 1e-4) {
            auto cents = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
            char digits[24];
            char* end = digits + sizeof digits;
            char* p = end;
            *--p = static_cast<char>('0' + cents % 10);
            cents /= 10;
            *--p = static_cast<char>('0' + cents % 10);
            cents /= 10;
            *--p = '.';
            do {
                *--p = static_cast<char>('0' + cents % 10);
                cents /= 10;
            } while (cents != 0);
            if (std::signbit(value)) *--p = '-';  // printf keeps the sign of -0.001 and -0.0
            out.append(p, end);
            return;
        }
    }
    // The largest double has 309 digits before the point.
    const std::size_t start = out.size();
    out.resize(start + 320);
    auto [end, ec] = std::to_chars(out.data() + start, out.data() + out.size(), value, std::chars_format::fixed, 2);
    out.resize(ec == std::errc() ? static_cast<std::size_t>(end - out.data()) : start);
}

bool IsShowableAmount(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= kNeverShowable) return false;
    // 87 digits at most, the point, two decimals, two commas and a sign always fit.
    if (std::fabs(value) < 1e87) return true;
    std::string text = TwoDecimals(value);
    return AddCommas(text).size() <= FIELD_TEXT_LIMIT;
}

std::string AmountText(double value) {
    if (value == 0.0) return std::string();
    return IsShowableAmount(value) ? TwoDecimals(value) : OverflowText(value);
}

std::string BalanceText(double value) {
    // Written so that NaN, which fails every comparison, also takes an overflow text.
    const bool within = value >= -DISPLAY_LIMIT && value <= DISPLAY_LIMIT;
    return within ? TwoDecimals(value) : OverflowText(value);
}

std::string AmountDisplay(double value) {
    std::string text = AmountText(value);
    return AddCommas(text);
}

std::string BalanceDisplay(double value) {
    std::string text = BalanceText(value);
    return AddCommas(text);
}
