#include "values/amount.h"

#include <gtest/gtest.h>

namespace {

TEST(AmountDisplay, GroupsThousandsAndMillions) {
    struct Case {
        double value;
        const char* balance;
    } cases[] = {
        {1234.56, "1,234.56"},          {-1234.56, "-1,234.56"},   {-123.45, "-123.45"},
        {123456.78, "123,456.78"},      {1234567.89, "1,234,567.89"},
        {9999999.99, "9,999,999.99"},   {-9999999.99, "-9,999,999.99"},
        {0.0, "0.00"},                  {999.995, "1,000.00"},     {-100000.0, "-100,000.00"},
        {10000000.0, "*,***,***.**"},  {-10000000.0, "-*,***,***.**"},
    };
    for (const Case& c : cases) EXPECT_EQ(BalanceDisplay(c.value), c.balance) << c.value;
}

TEST(AmountDisplay, OverflowTextsGetCommasAfterFirstAndFourthAsterisk) {
    std::string positive = OVERFLOW_TEXT;
    std::string negative = NEGATIVE_OVERFLOW_TEXT;
    EXPECT_EQ(AddCommas(positive), "*,***,***.**");
    EXPECT_EQ(AddCommas(negative), "-*,***,***.**");
}

TEST(AmountDisplay, AmountsShowEmptyForZero) {
    EXPECT_EQ(AmountDisplay(0.0), "");
    EXPECT_EQ(AmountDisplay(5.0), "5.00");
    EXPECT_EQ(AmountDisplay(12345.0), "12,345.00");
    EXPECT_EQ(AmountDisplay(0.004), "0.00");  // not zero, only shown rounded
}

// Both register tests always run; either rejecting marks the field.
struct RegisterCase {
    const char* typed;
    bool rejected;
    const char* cleaned;
    double value;
};

TEST(RegisterAmount, TestsCleanAndRead) {
    RegisterCase cases[] = {
        {"999,999.99", false, "999999.99", 999999.99},
        {"1,000,000", true, "1000000", 1000000.0},
        {"1 234,5", false, "12345", 12345.0},
        {"-5", true, "5", 5.0},
        {"", false, "", 0.0},
        {"12a", true, "12", 12.0},
        {"12.505", false, "12.505", 12.505},  // never rounded on entry
        {"1.2.3", false, "1.2.3", 1.2},
        {".", false, ".", 0.0},
    };
    for (const RegisterCase& c : cases) {
        std::string text = c.typed;
        int bad = IsAmountTextBad(text);
        int over = IsAmountOverLimit(text);
        EXPECT_EQ(bad == 1 || over == 1, c.rejected) << c.typed;
        EXPECT_EQ(text, c.cleaned) << c.typed;
        EXPECT_DOUBLE_EQ(ReadAmount(text), c.value) << c.typed;
    }
}

struct DialogCase {
    const char* typed;
    bool ending_ok;
    bool current_ok;
    const char* answer;  // cleaned text when accepted by the ending-balance dialog
};

TEST(DialogBalance, EndingAndCurrentBalanceLimits) {
    DialogCase cases[] = {
        {"-9999999.99", true, true, "-9999999.99"},
        {"999,999.99", true, true, "999999.99"},
        {"1,000,000", false, true, ""},
        {"9,999,999.99", false, true, ""},
        {"-9,999,999.99", true, true, "-9999999.99"},
        {"10,000,000", false, false, ""},
        {"-10000000", false, false, ""},
        {"5-", false, false, ""},
        {"--5", false, false, ""},
        {"- 5", false, false, ""},
        {"1 000", false, false, ""},  // a blank is refused here, unlike in the register
        {"", true, true, ""},
        {"-", true, true, "-"},
    };
    for (const DialogCase& c : cases) {
        std::string ending = c.typed;
        bool ending_ok = IsBalanceTextBad(ending) == 0 && IsOverSixDigits(ending) == 0;
        EXPECT_EQ(ending_ok, c.ending_ok) << c.typed;
        if (ending_ok) {
            EXPECT_EQ(ending, c.answer) << c.typed;
        }

        std::string current = c.typed;
        bool current_ok = IsBalanceTextBad(current) == 0 && IsOverSevenDigits(current) == 0;
        EXPECT_EQ(current_ok, c.current_ok) << c.typed;
    }
    EXPECT_DOUBLE_EQ(ReadAmount("-"), 0.0);
    EXPECT_DOUBLE_EQ(ReadAmount("-9999999.99"), -9999999.99);
}

}  // namespace
