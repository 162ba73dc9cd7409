#include "values/amount.h"

#include <charconv>
#include <cstdio>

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
    CleanText(text, [](char c, std::size_t i) {
        return IsDigit(c) || c == '.' || (c == '-' && i == 0);
    });
}

std::string TwoDecimals(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%1.2f", value);
    return buffer;
}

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

std::string AmountDisplay(double value) {
    if (value == 0.0) return std::string();
    std::string text = TwoDecimals(value);
    return AddCommas(text);
}

std::string BalanceDisplay(double value) {
    std::string text = value > DISPLAY_LIMIT    ? std::string(OVERFLOW_TEXT)
                       : value < -DISPLAY_LIMIT ? std::string(NEGATIVE_OVERFLOW_TEXT)
                                                : TwoDecimals(value);
    return AddCommas(text);
}
