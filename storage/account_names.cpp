// The table of account file names, read by the program's lists and the import alike.
#include "storage/account_names.h"

#include <algorithm>
#include <array>

#include "platform/files.h"
#include "storage/acct_file.h"

namespace {

constexpr std::array<const char*, 1> kNewAccountNames = {account_names[1]};

}  // namespace

std::span<const char* const> NewAccountNames() { return kNewAccountNames; }

std::optional<std::string> FreeAccountName() {
    for (const char* name : kNewAccountNames)
        if (!platform::NameTaken(name)) return std::string(name);
    return std::nullopt;
}

bool ProgramListsAccount(std::string_view path) {
    if (path.substr(0, 2) == "./") path.remove_prefix(2);
    return std::any_of(account_names.begin() + 1, account_names.end(), [&](const char* name) { return path == name; });
}
