// Dates: reading, checking and writing them in the register's formats.
#include "values/date.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/clock.h"

namespace {

struct FormatInfo {
    const char* name;
    const char* example;
    // Which field of the typed text (0, 1, 2) holds the month, the day and the year.
    int month_field;
    int day_field;
    int year_field;
};

constexpr std::array<FormatInfo, 4> kFormats = {{
    {"MM/DD/YY", "12/31/04", 0, 1, 2},
    {"DD/MM/YY", "31/12/04", 1, 0, 2},
    {"YY/MM/DD", "04/12/31", 1, 2, 0},
    {"YY/DD/MM", "04/31/12", 2, 1, 0},
}};

constexpr std::array<const char*, 4> kErrorMessages = {
    "Enter a valid date in the following format %s (i.e. %s) or delete this transaction.",
    "Enter a valid date in the following format %s (i.e. %s).",
    "Enter a valid \"Range From\" date in the following format %s (i.e. %s).",
    "Enter a valid \"Range To\" date in the following format %s (i.e. %s).",
};

// The sortable text holds four digits of year.
constexpr int kLargestYear = 9999;

// YYYYMMDD and its terminator; each number is first brought into the digits it has.
void WriteSortDate(char (&out)[9], int year, int month, int day) {
    auto put = [&out](int at, int width, int value) {
        for (int i = width - 1; i >= 0; --i, value /= 10) out[at + i] = static_cast<char>('0' + value % 10);
    };
    put(0, 4, year % 10000);
    put(4, 2, month % 100);
    put(6, 2, day % 100);
    out[8] = '\0';
}

void CopyText(char* out, std::size_t size, const char* text) {
    std::size_t length = strnlen(text, size - 1);
    std::memcpy(out, text, length);
    out[length] = '\0';
}

}  // namespace

int MonthLength(int month, int year) {
    constexpr std::array<int, 12> kLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return (month == 2 && year % 4 == 0) ? 29 : kLengths[month - 1];
}

Date::Date() : iDay(0), iMonth(0), iYear(0), szSortDate{}, iDayOfYear(0), iDateFormat(0), display_{} {}

void Date::SetDateFormat(int n) { iDateFormat = (n >= 0 && n <= 3) ? n : 0; }

int Date::ParseDate(std::string& text) {
    iDay = iMonth = iYear = iDayOfYear = 0;
    int slashes = 0;
    for (char c : text) {
        if (c == '/') {
            ++slashes;
        } else if (c < '0' || c > '9') {
            return 0;
        }
    }
    if (text.size() < 5 || text.size() > 8 || slashes != 2) return 0;

    // At most 6 digits stand in a field, so every field fits an int.
    std::array<int, 3> fields{};
    int field = 0;
    for (char c : text) {
        if (c == '/') {
            ++field;
        } else {
            fields[field] = fields[field] * 10 + (c - '0');
        }
    }
    text.resize(text.find('/'));

    const FormatInfo& format = kFormats[iDateFormat];
    const int month = fields[format.month_field];
    const int day = fields[format.day_field];
    const int year_field = fields[format.year_field];
    const int year = YearOfTwoDigits(year_field);
    // A year past 9999 would not fit the sortable text nor the 16-bit year: not a date.
    if (year > kLargestYear || month > 12 || day > 31) return 0;

    iMonth = static_cast<int16_t>(month);
    iDay = static_cast<int16_t>(day);
    iYear = static_cast<int16_t>(year);
    if (!IsMonthGood() || !IsDayGood()) return 0;
    if (iYear == 0 || iMonth == 0 || iDay == 0) return 0;

    WriteSortDate(szSortDate, year, month, day);
    SetDayOfYear();
    return 1;
}

int Date::IsMonthGood() const { return (iMonth >= 1 && iMonth <= 12) ? 1 : 0; }

int Date::IsDayGood() const {
    if (!IsMonthGood()) return 0;
    return (iDay >= 0 && iDay <= MonthLength(iMonth, iYear)) ? 1 : 0;
}

int DayOfYear(int year, int month, int day) {
    // Days of a common year before each month, and a month past December counts the whole year.
    constexpr std::array<int, 13> kBefore = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
    if (month <= 1) return day;
    const int m = month > 13 ? 13 : month;
    return day + kBefore[static_cast<std::size_t>(m - 1)] + (year % 4 == 0 && month > 2 ? 1 : 0);
}

void Date::SetDayOfYear() { iDayOfYear = static_cast<int16_t>(DayOfYear(iYear, iMonth, iDay)); }

const char* Date::GetDisplayDate(const char* sort_date) {
    // Read no further than the eight digits, whatever the stored bytes hold; a missing digit
    // shows as a blank.
    char digits[8];
    std::size_t length = sort_date == nullptr ? 0 : strnlen(sort_date, sizeof digits);
    if (length == 0) {
        display_[0] = '\0';
        return display_;
    }
    for (std::size_t i = 0; i < sizeof digits; ++i) digits[i] = i < length ? sort_date[i] : ' ';
    const char* year = digits + 2;
    const char* month = digits + 4;
    const char* day = digits + 6;
    const FormatInfo& format = kFormats[iDateFormat];
    std::array<const char*, 3> order{};
    order[format.month_field] = month;
    order[format.day_field] = day;
    order[format.year_field] = year;
    // "NN/NN/NN": the digits hold no zero byte, so each field is exactly two characters.
    for (std::size_t field = 0; field < order.size(); ++field) {
        display_[3 * field] = order[field][0];
        display_[3 * field + 1] = order[field][1];
        display_[3 * field + 2] = field + 1 < order.size() ? '/' : '\0';
    }
    return display_;
}

void Date::GetToday(char* buffer) {
    platform::LocalDate today = platform::GetLocalDate();
    char today_text[9];
    WriteSortDate(today_text, today.year, today.month, today.day);
    std::memcpy(buffer, today_text, sizeof today_text);
}

void Date::GetFormatText(char* name, char* example) const {
    const FormatInfo& format = kFormats[iDateFormat];
    CopyText(name, 9, format.name);
    CopyText(example, 9, format.example);
}

std::string Date::DateErrorText(int kind) const {
    if (kind < 0 || kind > 3) kind = ERR_DEFAULT;
    const FormatInfo& format = kFormats[iDateFormat];
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, kErrorMessages[kind], format.name, format.example);
    return buffer;
}
