// The guards that make the register ready before a command runs.
#include "shell/ready_for_command.h"

#include "ledger/balance.h"
#include "ledger/list.h"
#include "platform/message.h"
#include "program/program_state.h"
#include "register/multi_records.h"
#include "register/save_account.h"

using namespace platform;

int GuardA() { return multiRecords.IsEmptyRecordNoDelete(); }
int GuardB() { return multiRecords.finishRecord(); }

Readiness PrepareForCommand() {
    if (!account_open) return Readiness::Ready;
    const int row = multiRecords.focus;
    EditRecord& editor = multiRecords.Row(row);
    ListNode* node = row >= 0 ? list_dd[static_cast<std::size_t>(row)] : nullptr;
    const int told = multiRecords.notice.Count();
    if (node != nullptr && editor.IsRecordEmpty() == 0) editor.GetInput(node->pPAR);
    const int check = CheckBalance();
    if (multiRecords.notice.Due(check)) {
        MessageBox(mainWindow,
                   check == BALANCE_OPENING_OVERFLOW ? "The opening balance will be too large to display correctly."
                                                     : "The ending balance will be too large to display correctly.",
                   "Data Entry Error", MB_OK | MB_ICONINFORMATION);
    }
    // An overflow told just now, here or by the row's input, stops the command once; one the user
    // was told of before does not, so that a damaged amount cannot hold the program open.
    if (multiRecords.notice.Count() != told) {
        multiRecords.setFocus(-1, -1);
        return Readiness::Refused;
    }
    // The row just stored may hold a new amount: the balances shown follow it, also for a command
    // that redraws nothing. A transaction just marked R keeps its row until the next redraw.
    if (node != nullptr && IsVisible(node)) multiRecords.setBalances(list_c);
    if (!needs_saving) return Readiness::Ready;
    if (!multiRecords.GetAllInput()) {
        editor.retDate = 0;
        return Readiness::Refused;
    }
    if (editor.getnumError() == 1) {
        multiRecords.setFocus(-1, -1);
        return Readiness::Refused;
    }
    // The file on disk kept over the changes: the command waits for the account read again.
    const int saved = SaveAccount();
    if (saved == SAVE_DISK_KEPT) return Readiness::Refused;
    return saved == 1 ? Readiness::Ready : Readiness::SaveFailed;
}

int ReadyForCommand() { return PrepareForCommand() == Readiness::Ready ? 1 : 0; }
