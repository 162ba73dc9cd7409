// The table of account file names: finding a free one, counting accounts, the disk check.
#include "accounts/account_files.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/message.h"
#include "program/program_state.h"
#include "storage/account_names.h"
#include "storage/acct_file.h"

namespace {

bool Opens(const std::string& name) { return static_cast<bool>(std::ifstream(name, std::ios::binary)); }

}  // namespace

int FindFreeName() {
    // The import's --new takes the same name, so the two never disagree on what is free.
    const std::optional<std::string> name = FreeAccountName();
    if (!name) return 0;
    file_name = *name;
    return 1;
}

int CountAccounts() {
    const std::vector<std::string> names = ListedAccountNames();
    return static_cast<int>(std::count_if(names.begin(), names.end(), Opens));
}

int TestDisk() {
    platform::FindData found;
    platform::FindHandle search = platform::FindFirstFile("*.*", &found);
    if (search == nullptr) {
        platform::MessageBeep();
        // What the folder's search met, on a line of its own, as every Disk Error says why.
        platform::MessageBox(
            mainWindow, std::string(DISK_NOT_READY_TEXT) + "\n" + platform::FileErrorReason(platform::LastFileError()),
            "Disk Error", platform::MB_OK | platform::MB_ICONINFORMATION);
        return -1;
    }
    platform::FindClose(search);
    return 0;
}
