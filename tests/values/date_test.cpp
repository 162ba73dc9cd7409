// Dates in the register's four formats.
#include "values/date.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks the Date class in both directions: ParseDate turns typed text into a YYYYMMDD sort date
// and a day of the year, and GetDisplayDate turns a sort date back into text. The format number
// set beforehand decides the order of month, day and year in both, and in the error messages. A
// Date keeps its format and its last good sort date between calls, so the tests set the format
// before each case that depends on it.
struct ParseCase {
    int format;
    const char* typed;
    const char* sort_date;  // nullptr: invalid
    int day_of_year;
};

TEST(ParseDate, ValidatesInEachFormat) {
    // Typed years 80 to 99 belong to the 1900s and the others get 2000 added: 79 gives 2079, 100
    // gives 2100 and 2004 gives 4004. Each fourth year counts as a leap year, so March 1 is day 31
    // + 29 + 1 = 61 in 2004 and day 60 in 2003.
    ParseCase cases[] = {
        {0, "12/31/04", "20041231", 366}, {0, "2/29/01", nullptr, 0},
        {0, "2/29/00", "20000229", 60},   {0, "2/30/00", nullptr, 0},
        {0, "1/1/80", "19800101", 1},     {0, "1/1/79", "20790101", 1},
        {0, "12/31/99", "19991231", 365}, {0, "1/1/", nullptr, 0},
        {0, "01/01/", "20000101", 1},     {0, "13/01/04", nullptr, 0},
        {1, "13/01/04", "20040113", 13},  {0, "1-1-04", nullptr, 0},
        {0, "1/1/1/4", nullptr, 0},       {0, "123456789", nullptr, 0},
        {0, "0/5/04", nullptr, 0},        {0, "5/0/04", nullptr, 0},
        {0, "1/1/2004", "40040101", 1},   {0, "3/1/04", "20040301", 61},
        {0, "3/1/03", "20030301", 60},    {0, "2/29/100", "21000229", 60},  // no century rule
        {2, "04/12/31", "20041231", 366}, {3, "04/31/12", "20041231", 366},
        {0, "1/1/7999", "99990101", 1},  // the largest year that fits
        {0, "1/1/8000", nullptr, 0},     // would need five digits of year
        {0, "1/1/999999", nullptr, 0},    {0, "999999//", nullptr, 0},
    };
    Date date;
    for (const ParseCase& c : cases) {
        date.SetDateFormat(c.format);
        // A fresh copy for each case, since ParseDate changes the text it is given.
        std::string text = c.typed;
        int ok = date.ParseDate(text);
        ASSERT_EQ(ok, c.sort_date ? 1 : 0) << c.typed << " format " << c.format;
        if (c.sort_date) {
            EXPECT_STREQ(date.szSortDate, c.sort_date) << c.typed;
            EXPECT_EQ(date.iDayOfYear, c.day_of_year) << c.typed;
        } else {
            EXPECT_EQ(date.iDayOfYear, 0) << c.typed;
        }
    }
}

TEST(ParseDate, CutsTheCallersTextAndKeepsTheLastGoodSortDate) {
    Date date;
    std::string text = "12/31/04";
    ASSERT_EQ(date.ParseDate(text), 1);
    EXPECT_EQ(text, "12");
    EXPECT_EQ(date.iYear, 2004);
    EXPECT_EQ(date.iMonth, 12);
    EXPECT_EQ(date.iDay, 31);

    // After a refused date szSortDate still holds the previous one, so only the result or a zero
    // iDayOfYear tells that the parse failed.
    std::string bad = "2/30/00";
    ASSERT_EQ(date.ParseDate(bad), 0);
    EXPECT_STREQ(date.szSortDate, "20041231");
    EXPECT_EQ(date.iDayOfYear, 0);
}

TEST(DateFormat, OutOfRangeSelectsFormatZero) {
    Date date;
    for (int n : {7, -1, 4}) {
        // Format 2 is set first, so that reading 0 afterwards proves a reset and not that the old
        // format was kept.
        date.SetDateFormat(2);
        date.SetDateFormat(n);
        EXPECT_EQ(date.DateFormat(), 0) << n;
    }
}

TEST(DisplayDate, ShowsEachFormatAndEmptyForEmpty) {
    const char* expected[] = {"12/31/04", "31/12/04", "04/12/31", "04/31/12"};
    Date date;
    for (int format = 0; format < 4; ++format) {
        date.SetDateFormat(format);
        EXPECT_STREQ(date.GetDisplayDate("20041231"), expected[format]);
        char name[9], example[9];
        date.GetFormatText(name, example);
        EXPECT_STREQ(example, expected[format]);
        EXPECT_EQ(std::strlen(name), 8u);
    }
    EXPECT_STREQ(date.GetDisplayDate(""), "");
    date.SetDateFormat(0);
    // Only the last two digits of the year are shown, so 4004 looks the same as 2004.
    EXPECT_STREQ(date.GetDisplayDate("40040101"), "01/01/04");
}

TEST(DisplayDate, ReadsNoFurtherThanEightCharacters) {
    // A damaged record may lack the terminator; only eight characters are looked at.
    const char unterminated[12] = {'2', '0', '0', '4', '1', '2', '3', '1', '9', '9', '9', '9'};
    Date date;
    EXPECT_STREQ(date.GetDisplayDate(unterminated), "12/31/04");
    EXPECT_STREQ(date.GetDisplayDate("2004"), "  /  /04");
}

TEST(Today, IsAValidSortableDate) {
    char today[9];
    Date::GetToday(today);
    ASSERT_EQ(std::strlen(today), 8u);
    Date date;
    // Rebuilds MM/DD/YY from YYYYMMDD: the month is at offset 4, the day at 6 and the short year
    // at 2. A new Date starts in format 0, which expects this order.
    std::string typed = std::string(today + 4, 2) + "/" + std::string(today + 6, 2) + "/" + std::string(today + 2, 2);
    ASSERT_EQ(date.ParseDate(typed), 1);
    EXPECT_STREQ(date.szSortDate, today);
}

TEST(DateMessages, FillFormatNameAndExample) {
    Date date;
    EXPECT_EQ(date.DateErrorText(ERR_DEFAULT),
              "Enter a valid date in the following format MM/DD/YY (i.e. 12/31/04) or delete this "
              "transaction.");
    // The format's name and the example date change together; of these messages only the default
    // one speaks of deleting the transaction.
    date.SetDateFormat(1);
    EXPECT_EQ(date.DateErrorText(ERR_DIALOG), "Enter a valid date in the following format DD/MM/YY (i.e. 31/12/04).");
    EXPECT_EQ(date.DateErrorText(ERR_RANGE_FROM),
              "Enter a valid \"Range From\" date in the following format DD/MM/YY (i.e. 31/12/04).");
    EXPECT_EQ(date.DateErrorText(ERR_RANGE_TO),
              "Enter a valid \"Range To\" date in the following format DD/MM/YY (i.e. 31/12/04).");
}

}  // namespace
