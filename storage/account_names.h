// The names the program gives account files in its working folder, and which it lists.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The names a new account takes, in the order they are given; SAMPLE.BLF is never one.
std::span<const char* const> NewAccountNames();
// The first of them no file (nor a link, dangling or not) of the working folder has.
std::optional<std::string> FreeAccountName();
// Whether the program's account lists show the file `path` names.
bool ProgramListsAccount(std::string_view path);
