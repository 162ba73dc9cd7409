// Amount text: reading and writing amounts as the register does.
#include "values/amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Runs the amount functions over tables of numbers and typed texts. The display tests go from a
// double to text: two decimals, commas, and asterisks for what will not fit. The register and
// dialog tests go the other way: one check judges the typed text, a second its size, and
// ReadAmount turns what is left into a double. The checks clean the string they are given in
// place, so they run in that order on one string.
TEST(AmountDisplay, GroupsThousandsAndMillions) {
    struct Case {
        double value;
        const char* balance;
    } cases[] = {
        {1234.56, "1,234.56"},          {-1234.56, "-1,234.56"},
        {-123.45, "-123.45"},           {123456.78, "123,456.78"},
        {1234567.89, "1,234,567.89"},   {9999999.99, "9,999,999.99"},
        {-9999999.99, "-9,999,999.99"}, {0.0, "0.00"},
        {999.995, "1,000.00"},          {-100000.0, "-100,000.00"},
        {10000000.0, "*,***,***.**"},   {-10000000.0, "-*,***,***.**"},
    };
    for (const Case& c : cases) EXPECT_EQ(BalanceDisplay(c.value), c.balance) << c.value;
}

// Seven asterisks are grouped like the seven digits of 9,999,999.99; the minus sign stays in front
// and is not counted among them.
TEST(AmountDisplay, OverflowTextsGetCommasAfterFirstAndFourthAsterisk) {
    std::string positive = OVERFLOW_TEXT;
    std::string negative = NEGATIVE_OVERFLOW_TEXT;
    EXPECT_EQ(AddCommas(positive), "*,***,***.**");
    EXPECT_EQ(AddCommas(negative), "-*,***,***.**");
}

TEST(AmountDisplay, DamagedValuesTakeTheOverflowTextWhereverShown) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        // AmountDisplay overflows only when the text outgrows a field, while BalanceDisplay
        // already does at ten million, so 20000000.0 has different texts in the two columns. A NaN
        // takes the minus from its sign, as -nan shows.
        const char* amount;
        const char* balance;
    } cases[] = {
        {1e300, "*,***,***.**", "*,***,***.**"},
        {-1e300, "-*,***,***.**", "-*,***,***.**"},
        {inf, "*,***,***.**", "*,***,***.**"},
        {-inf, "-*,***,***.**", "-*,***,***.**"},
        {nan, "*,***,***.**", "*,***,***.**"},
        {-nan, "-*,***,***.**", "-*,***,***.**"},
        // Large but showable amounts show exactly as they always have.
        {20000000.0, "20,000,000.00", "*,***,***.**"},
        {1e20, "100000000000000,000,000.00", "*,***,***.**"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AmountDisplay(c.value), c.amount) << c.value;
        EXPECT_EQ(BalanceDisplay(c.value), c.balance) << c.value;
    }
}

TEST(AmountDisplay, ShowableUpToAFieldsCharacters) {
    // 88 digits, the point and two decimals, and two commas: 93 characters.
    const double fits = 9e87;
    // One digit more than 9e87: 89 digits make 94 characters, one over the limit.
    const double too_long = 9e88;
    EXPECT_TRUE(IsShowableAmount(fits));
    EXPECT_EQ(AmountDisplay(fits).size(), FIELD_TEXT_LIMIT);
    EXPECT_FALSE(IsShowableAmount(too_long));
    EXPECT_FALSE(IsShowableAmount(std::numeric_limits<double>::max()));
}

TEST(AmountDisplay, TwoDecimalsMatchPrintfExactly) {
    auto printf_text = [](double v) {
        std::vector<char> buffer(400);
        std::snprintf(buffer.data(), buffer.size(), "%1.2f", v);
        return std::string(buffer.data());
    };
    auto ours = [](double v) {
        // Starting from a letter proves that the function appends: if it replaced the "x", substr
        // would cut the first character of the number and the comparison would fail.
        std::string text = "x";
        AppendTwoDecimals(text, v);
        return text.substr(1);
    };
    // Ties and near-ties of the binary values, signs of zero, the limits, the denormals.
    std::vector<double> values = {0.0,           -0.0,       0.005,      0.015,
                                  0.125,         0.375,      1.005,      2.675,
                                  1.115,         -0.001,     -0.005,     -0.0049,
                                  0.0049999999,  999999.995, 9999999.99, -9999999.99,
                                  999999999.995, 1e9,        -1e9,       123456789012.345,
                                  5e-324,        1e300,      1e-300,     std::numeric_limits<double>::max()};
    for (int cents = -100000; cents <= 100000; ++cents) {
        // One counter gives whole cents up to 1000.00, tenths of a cent up to 100 and half cents
        // up to 500. The last two reach values on or beside a rounding tie, such as 5 / 1000.0 =
        // 0.005.
        values.push_back(cents / 100.0);
        values.push_back(cents / 1000.0);
        values.push_back(cents * 0.005);
    }
    std::mt19937_64 random(20261221);
    for (int i = 0; i < 300000; ++i) {
        values.push_back(std::uniform_real_distribution<double>(-1e7, 1e7)(random));
        // A whole number divided by 200 is a multiple of half a cent, so odd ones land next to a
        // tie: 1001 / 200.0 is 5.005.
        values.push_back(std::round(std::uniform_real_distribution<double>(-1e9, 1e9)(random)) / 200.0);
    }
    // Stops at the first mismatch among more than a million values; hexfloat prints the exact
    // binary value, which a rounded decimal could hide.
    for (double v : values) ASSERT_EQ(ours(v), printf_text(v)) << std::hexfloat << v;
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
    // The text after both checks, compared for rejected rows too: 12a is refused yet leaves 12.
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
        // Both results are stored first, because calling the checks inside the || would skip the
        // second one after a rejection, and the cleaned text is expected after both.
        int bad = IsAmountTextBad(text);
        int over = IsAmountOverLimit(text);
        EXPECT_EQ(bad == 1 || over == 1, c.rejected) << c.typed;
        EXPECT_EQ(text, c.cleaned) << c.typed;
        // Reading stops at a second point, so 1.2.3 gives 1.2, and a text without digits gives 0.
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
        // The size check runs only on text the first check accepted. 1,000,000 has seven digits,
        // so it fails here but passes as a current balance, while -9999999.99 passes both.
        bool ending_ok = IsBalanceTextBad(ending) == 0 && IsOverSixDigits(ending) == 0;
        EXPECT_EQ(ending_ok, c.ending_ok) << c.typed;
        if (ending_ok) {
            EXPECT_EQ(ending, c.answer) << c.typed;
        }

        std::string current = c.typed;
        bool current_ok = IsBalanceTextBad(current) == 0 && IsOverSevenDigits(current) == 0;
        EXPECT_EQ(current_ok, c.current_ok) << c.typed;
    }
    // A lone minus passes both dialogs' checks, so it has to read as zero.
    EXPECT_DOUBLE_EQ(ReadAmount("-"), 0.0);
    EXPECT_DOUBLE_EQ(ReadAmount("-9999999.99"), -9999999.99);
}

}  // namespace
