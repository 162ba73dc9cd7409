// Money as typed, tested and shown: doubles in currency units, never rounded on entry.
#pragma once

#include <string>
#include <string_view>

inline constexpr double AMOUNT_LIMIT = 999999.99;
inline constexpr double DISPLAY_LIMIT = 9999999.99;
inline constexpr double ZERO_TOLERANCE = 0.001;

inline constexpr const char* OVERFLOW_TEXT = "*******.**";
inline constexpr const char* NEGATIVE_OVERFLOW_TEXT = "-*******.**";

// Groups thousands and millions of a two-decimal text (or an overflow text) in place.
std::string& AddCommas(std::string& text);

// The tests answer 1 when the text is rejected, 0 when it passes; an empty text passes.
int IsAmountTextBad(const std::string& text);
int IsAmountOverLimit(std::string& text);  // keeps only digits and '.'
int IsBalanceTextBad(const std::string& text);
int IsOverSixDigits(std::string& text);    // keeps digits, '.' and a leading '-'
int IsOverSevenDigits(std::string& text);  // as IsOverSixDigits

// Decimal reading of a cleaned text: [-]digits[.digits], stopping where the number cannot go on;
// nothing readable gives 0.
double ReadAmount(std::string_view text);

std::string AmountDisplay(double value);   // empty for 0, else two decimals and commas
std::string BalanceDisplay(double value);  // overflow texts beyond the display limits
