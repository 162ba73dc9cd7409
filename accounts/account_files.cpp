// The table of account file names: finding a free one, counting accounts, the disk check.
#include "accounts/account_files.h"

#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/message.h"
#include "program/program_state.h"
#include "storage/acct_file.h"

namespace {

bool Opens(const char* name) { return static_cast<bool>(std::ifstream(name, std::ios::binary)); }

// Names a new account may take; the lists show slots 1 and 2.
constexpr const char* kNewAccountNames[] = {account_names[1]};

}  // namespace

int FindFreeName() {
    for (const char* name : kNewAccountNames) {
        if (!Opens(name)) {
            file_name = name;
            return 1;
        }
    }
    return 0;
}

int CountAccounts() {
    int count = 0;
    for (std::size_t slot = 1; slot <= 2; ++slot)
        if (Opens(account_names[slot])) ++count;
    return count;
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
