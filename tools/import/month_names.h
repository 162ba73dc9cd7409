// The months' names as statements in the common European languages print them.
#pragma once

#include <string_view>

// 1 to 12 for `word`, a month's name or its usual abbreviation (without its point) in English,
// German, French, Dutch, Spanish, Italian or Portuguese, in UTF-8 and in any case; else 0.
int MonthOfName(std::string_view word);
