// The one date object: the current date format, the last parse, and display texts.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int ERR_DEFAULT = 0;
inline constexpr int ERR_DIALOG = 1;
inline constexpr int ERR_RANGE_FROM = 2;
inline constexpr int ERR_RANGE_TO = 3;

class Date {
  public:
    Date();

    void SetDateFormat(int n);
    int DateFormat() const { return iDateFormat; }

    // 1 when `text` is a valid date in the current format. The text is cut at its first '/',
    // as the parse splits it into its fields.
    int ParseDate(std::string& text);
    int IsMonthGood() const;
    int IsDayGood() const;
    void SetDayOfYear();

    // Display text of a sortable text, in the current format; empty for an empty text.
    // The result stays valid until the next call.
    const char* GetDisplayDate(const char* sort_date);
    static void GetToday(char* buffer);                   // at least 9 bytes: YYYYMMDD
    void GetFormatText(char* name, char* example) const;  // 9 bytes each

    // The date-format message of a kind, filled with the current format's name and example.
    std::string DateErrorText(int kind) const;

    int16_t iDay;
    int16_t iMonth;
    int16_t iYear;
    char szSortDate[9];
    int16_t iDayOfYear;
    int32_t iDateFormat;

  private:
    char display_[9];
};

// The register shows and reads a date with a two-digit year: 80 to 99 are 1980 to 1999, the
// others the 2000s. A date of another year shows as one a century away and cannot be typed.
inline constexpr int FIRST_REGISTER_YEAR = 1980;
inline constexpr int LAST_REGISTER_YEAR = 2079;
constexpr int YearOfTwoDigits(int field) { return field >= 80 && field <= 99 ? 1900 + field : 2000 + field; }

// The days of a month in a year; a year divisible by 4 has a 29 February.
int MonthLength(int month, int year);
// The day of the year of a date, by the same months (1 January is 1).
int DayOfYear(int year, int month, int day);
