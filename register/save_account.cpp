#include "register/save_account.h"

#include "ledger/list.h"
#include "platform/message.h"
#include "program/program_state.h"
#include "register/sort_list.h"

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
    if (acctFile.WriteAccount() != 1) {
        needs_saving = 1;
        return 0;
    }
    return 1;
}
