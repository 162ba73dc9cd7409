#include "tools/import/bank_text.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "values/date.h"

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

namespace {

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

int Number(std::string_view s) {
    int v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

std::string Compose(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > MonthLength(month, year) || year < 1 || year > 9999) return {};
    std::string out(8, '0');
    for (int i = 3, y = year; i >= 0; --i, y /= 10) out[static_cast<std::size_t>(i)] = static_cast<char>('0' + y % 10);
    out[4] = static_cast<char>('0' + month / 10);
    out[5] = static_cast<char>('0' + month % 10);
    out[6] = static_cast<char>('0' + day / 10);
    out[7] = static_cast<char>('0' + day % 10);
    return out;
}

int FullYear(std::string_view digits) {
    const int y = Number(digits);
    if (digits.size() > 2) return y;
    return y >= 80 ? 1900 + y : 2000 + y;
}

}  // namespace

std::string ParseBankDate(std::string_view text, DateOrder order) {
    text = Trim(text);
    // OFX: YYYYMMDD, then a time and a zone that do not matter here.
    if (text.size() >= 8 && AllDigits(text.substr(0, 8)))
        return Compose(Number(text.substr(0, 4)), Number(text.substr(4, 2)), Number(text.substr(6, 2)));
    std::string_view parts[3];
    std::size_t count = 0;
    char separator = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : '\0';
        if (c == '/' || c == '-' || c == '.' || c == '\'' || c == '\0') {
            if (c != '\0' && c != '\'' && separator == 0) separator = c;
            if (count == 3) return {};
            parts[count++] = Trim(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (count != 3) return {};
    for (std::string_view p : parts)
        if (!AllDigits(p)) return {};
    if (parts[0].size() == 4) return Compose(Number(parts[0]), Number(parts[1]), Number(parts[2]));
    const int a = Number(parts[0]), b = Number(parts[1]);
    DateOrder chosen = order;
    if (chosen == DateOrder::Unknown || chosen == DateOrder::YMD) {
        if (a > 12) chosen = DateOrder::DMY;
        else if (b > 12) chosen = DateOrder::MDY;
        else chosen = separator == '.' ? DateOrder::DMY : DateOrder::MDY;
    }
    const int year = FullYear(parts[2]);
    return chosen == DateOrder::DMY ? Compose(year, b, a) : Compose(year, a, b);
}

bool ParseBankAmount(std::string_view text, char decimal, double* value) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '$') text.remove_prefix(1);
    const char thousands = decimal == ',' ? '.' : ',';
    std::string digits;
    bool seen_digit = false, seen_point = false;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
            seen_digit = true;
        } else if (c == decimal && !seen_point) {
            digits += '.';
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
    const double v = std::strtod(digits.c_str(), nullptr);
    if (!std::isfinite(v)) return false;
    *value = negative ? -v : v;
    return true;
}
