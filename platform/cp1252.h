// Windows-1252 is the text of everything above the platform layer; the layer converts at its
// edge, and the export tool converts what it prints.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string Cp1252ToUtf8(std::string_view text);
// One Unicode code point as UTF-8, added to `out`.
void AppendUtf8(std::string& out, char32_t code_point);
// The Windows-1252 byte of one Unicode code point, or nothing when the set cannot hold it.
std::optional<char> CodePointToCp1252(char32_t code_point);

}  // namespace platform
