// Telling the user once that a balance is too large to display.
#include "register/balance_notice.h"

#include "ledger/balance.h"
#include "platform/message.h"
#include "program/program_state.h"
#include "register/edit_record.h"
#include "register/multi_records.h"

// Turns the answers of balance passes into at most one message per kind of overflow, until a pass
// in range or Forget clears `told`. Due decides, and TellBalance shows the message.
bool BalanceNotice::Due(int check) {
    Note(check);
    if (check == BALANCE_OK) return false;
    // Opening (1) gives bit 2 and ending (2) gives bit 4, so telling one leaves the other due.
    const int kind = 1 << check;
    if ((told & kind) != 0) return false;
    told |= kind;
    ++count;
    return true;
}

void BalanceNotice::Note(int check) {
    if (check == BALANCE_OK) told = 0;
}

int TellBalance(int check) {
    if (!multiRecords.notice.Due(check)) return 0;
    const char* text = check == BALANCE_OPENING_OVERFLOW ? OPENING_TOO_LARGE_TEXT : ENDING_TOO_LARGE_TEXT;
    platform::MessageBox(mainWindow, text, "Data Entry Error", platform::MB_OK | platform::MB_ICONINFORMATION);
    return 1;
}

void ShowBalanceMessage(int check) {
    multiRecords.notice.Forget();
    TellBalance(check);
}
