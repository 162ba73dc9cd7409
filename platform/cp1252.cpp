// Windows-1252 text and its conversion to and from Unicode.
#include "platform/cp1252.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

// 0x80..0x9F; the five holes of the set map to the C1 controls of the same value.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

// The lead byte's high bits give the length, and each later byte holds six bits of the value:
// 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    // A lower bound only: a byte from 0x80 up takes two or three bytes in UTF-8.
    out.reserve(text.size());
    for (char c : text) {
        // Plain char may be signed; without the cast a byte such as 0x80 would be negative, miss
        // the range test and be widened to a huge code point.
        auto byte = static_cast<uint8_t>(c);
        char32_t cp = (byte >= 0x80 && byte < 0xA0) ? kHigh[byte - 0x80] : byte;
        AppendUtf8(out, cp);
    }
    return out;
}

std::optional<char> CodePointToCp1252(char32_t cp) {
    // In these two ranges the set and Unicode agree, so the value is the byte.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    // The table is searched backwards, from character to byte: 0x2122 stands at index 25 and gives
    // 0x99. 0x80 is not in the table, so it has no byte.
    for (size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

}  // namespace platform
