// Saving the open account: the focused record sorted into place, then the whole file.
#include "register/save_account.h"

#include "ledger/list.h"
#include "platform/message.h"
#include "program/program_state.h"
#include "register/sort_list.h"
#include "resources/command_ids.h"

std::string ChangedOutsideText(const std::string& name) {
    return name +
           " was changed outside Brassleaf since it was opened.\nSave your copy over it (the other changes are lost), "
           "or keep the file on disk and reopen it (your unsaved changes are lost)?";
}

namespace {

bool save_failed = false;

// Something else (a sync tool, a copy from a backup) replaced the file: the user says which
// copy stays. Keeping the file on disk reads it again once the event at hand is done, since
// the rows being left still point into the list.
bool SaveOverOutsideChange() {
    if (platform::AskChoice(mainWindow, ChangedOutsideText(AccountFileName()), "Account Changed", "Save My Copy",
                            "Reopen File", platform::MB_ICONWARNING | platform::MB_DEFBUTTON2) == platform::IDYES) {
        acctFile.AcceptDiskChange();
        return true;
    }
    acctFile.KeepDisk();
    platform::PostMessage(mainWindow, platform::WM_COMMAND, IDM_REOPEN_ACCOUNT, 0);
    return false;
}

}  // namespace

bool SaveFailedSinceLastWrite() { return save_failed; }

void ForgetFailedSave() { save_failed = false; }

int SaveAccount() {
    const AcctRecord* focused = FocusedRecord();
    SortList();
    SortListDown();
    SortRest(focused);
    needs_saving = 0;
    if (!account_open) {
        platform::MessageBox(mainWindow, NO_OPEN_ACCOUNT_TEXT, "File Error",
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        return 0;
    }
    if (acctFile.keeping_disk()) return SAVE_DISK_KEPT;  // the reading again is on its way
    if (acctFile.ChangedOnDisk() && !SaveOverOutsideChange()) return SAVE_DISK_KEPT;
    if (acctFile.WriteAccount() != WRITE_OK) {
        needs_saving = 1;
        save_failed = true;
        return 0;
    }
    save_failed = false;
    return 1;
}
