// ASCII letters compared without regard to case, the locale not asked: the headers and tags of
// bank files are ASCII, and a byte of UTF-8 text never equals one of them.
#pragma once

#include <cstddef>
#include <string_view>

constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether `written` is `upper` (given in capitals) in any case.
constexpr bool SameLetters(std::string_view written, std::string_view upper) {
    if (written.size() != upper.size()) return false;
    for (std::size_t i = 0; i < upper.size(); ++i)
        if (AsciiUpper(written[i]) != upper[i]) return false;
    return true;
}

constexpr bool StartsWithLetters(std::string_view written, std::string_view upper) {
    return written.size() >= upper.size() && SameLetters(written.substr(0, upper.size()), upper);
}
