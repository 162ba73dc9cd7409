// Money as typed, tested and shown: doubles in currency units, never rounded on entry.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr double AMOUNT_LIMIT = 999999.99;
inline constexpr double DISPLAY_LIMIT = 9999999.99;
inline constexpr double ZERO_TOLERANCE = 0.001;

inline constexpr std::size_t FIELD_TEXT_LIMIT = 93;  // characters an amount field can show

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

// Appends `value` exactly as "%1.2f" prints it, with no buffer of fixed size.
void AppendTwoDecimals(std::string& out, double value);

// False for a value no field can show: not finite, or a two-decimal text (with its commas)
// longer than FIELD_TEXT_LIMIT. Such values only come from damaged files.
bool IsShowableAmount(double value);

// The texts a field is given before it groups them: an amount ("" for 0, "%1.2f", or the
// overflow text for a value that is not showable) and a balance (the overflow texts beyond the
// display limits).
std::string AmountText(double value);
std::string BalanceText(double value);

// Empty for 0, else two decimals and commas; the overflow text (negative or not) for a value
// that is not showable.
std::string AmountDisplay(double value);
// As AmountDisplay, and the overflow texts beyond the display limits; 0 shows as "0.00".
std::string BalanceDisplay(double value);
