// The table of account file names, read by the program's lists and the import alike.
#include "storage/account_names.h"

#include <algorithm>
#include <cctype>

#include "platform/files.h"
#include "storage/acct_file.h"

namespace {

// Slots 1 to 9 of the table; slot 10 is the sample's.
constexpr std::span<const char* const> kNewAccountNames(account_names.begin() + 1, 9);
constexpr std::string_view kAccountSuffix = ".BLF";

bool IsSlotName(std::string_view name) {
    return std::any_of(account_names.begin() + 1, account_names.end(), [&](const char* slot) { return name == slot; });
}

// A file, or a link that leads to one: a folder or a dangling link is never an account.
bool IsFile(const std::string& name) {
    const uint32_t attributes = platform::GetFileAttributes(name.c_str());
    return attributes != platform::INVALID_FILE_ATTRIBUTES && (attributes & platform::FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

std::span<const char* const> NewAccountNames() { return kNewAccountNames; }

std::optional<std::string> FreeAccountName() {
    for (const char* name : kNewAccountNames)
        if (!platform::NameTaken(name)) return std::string(name);
    return std::nullopt;
}

bool ProgramListsAccount(std::string_view path) {
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    if (name.size() < kAccountSuffix.size()) return false;
    return std::equal(kAccountSuffix.begin(), kAccountSuffix.end(), name.end() - kAccountSuffix.size(),
                      [](char suffix, char c) { return suffix == std::toupper(static_cast<unsigned char>(c)); });
}

std::vector<std::string> ListedAccountNames() {
    std::vector<std::string> others;
    platform::FindData found;
    // A folder that cannot be searched leaves the slots, which are tried by name.
    if (platform::FindHandle search = platform::FindFirstFile("*.*", &found); search != nullptr) {
        do {
            if (ProgramListsAccount(found.name) && !IsSlotName(found.name) && IsFile(found.name))
                others.push_back(found.name);
        } while (platform::FindNextFile(search, &found));
        platform::FindClose(search);
    }
    std::sort(others.begin(), others.end());
    std::vector<std::string> names(account_names.begin() + 1, account_names.end());
    names.insert(names.end(), others.begin(), others.end());
    return names;
}
