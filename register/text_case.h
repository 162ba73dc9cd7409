// Windows-1252 texts compared without regard to case, as Find and the quick entry compare
// descriptions: A to Z and the accented capitals of the set fold to their small letters.
#pragma once

#include <algorithm>
#include <string_view>

constexpr char LowerCp1252(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);  // À to Þ, not ×
    switch (u) {
        case 0x8A:  // Š
        case 0x8C:  // Œ
        case 0x8E:  // Ž
            return static_cast<char>(u + 16);
        case 0x9F:  // Ÿ
            return static_cast<char>(0xFF);
        default:
            return c;
    }
}

constexpr bool SameIgnoringCase(char a, char b) { return LowerCp1252(a) == LowerCp1252(b); }

constexpr bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return prefix.size() <= text.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), SameIgnoringCase);
}

constexpr bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(), SameIgnoringCase) != text.end();
}
