// The names the program gives account files in its working folder, and which it lists.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The names a new account takes, in the order they are given: BRASS1.BLF to BRASS9.BLF
// (SAMPLE.BLF is never one).
std::span<const char* const> NewAccountNames();
// The first of them no file (nor a link, dangling or not) of the working folder has.
std::optional<std::string> FreeAccountName();
// Whether the program's account lists show the file `path` names, once it is in their folder:
// any name ending in .BLF, in any case.
bool ProgramListsAccount(std::string_view path);
// The files the account lists try, in their order: every name of account_names, in slot order,
// then every other file of the working folder (or link to one) that they show, in name order.
std::vector<std::string> ListedAccountNames();
