// Windows-1252 is the text of everything above the platform layer; the layer converts at its
// edge, and the export tool converts what it prints. Pure functions: callable from any thread,
// they never block and keep no state.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Every byte becomes its character; the five bytes the set leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become the C1 controls of the same value, so no byte is lost and none fails.
std::string Cp1252ToUtf8(std::string_view text);
// One Unicode code point as UTF-8, added to `out`. The caller passes a code point (at most
// 0x10FFFF); a surrogate or a larger value is encoded as it stands, not refused.
void AppendUtf8(std::string& out, char32_t code_point);
// The Windows-1252 byte of one Unicode code point, or nothing when the set cannot hold it.
std::optional<char> CodePointToCp1252(char32_t code_point);

}  // namespace platform
