// The input's bytes as the readers take them, and the readers' UTF-8 as the records hold it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The whole file, or none when it is no regular file or cannot be read.
std::optional<std::string> ReadInputFile(const std::string& path);

// The file's text as UTF-8 with '\n' line ends: a byte-order mark, or UTF-16 without one
// (every other byte zero), or an OFX header's CHARSET and ENCODING tell the encoding; without
// them each line that is not UTF-8 (overlong forms and surrogates are not) is Windows-1252,
// as older bank downloads are. "\r\n" and a lone '\r' (old Macs) end lines as '\n' does.
std::string DecodeText(std::string bytes);

// UTF-8 to Windows-1252, added to `out`; what the set cannot hold becomes '?' and is counted.
void AppendCp1252(std::string_view utf8, std::string* out, int* replaced);
