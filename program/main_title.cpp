// The main window's title, with the open account's name.
#include "program/main_title.h"

#include "ledger/bounded_text.h"
#include "program/program_state.h"

std::string MainTitle(int with_account) {
    if (with_account == 0) return "Brassleaf";
    // The name comes from a file and may fill its field with no terminator.
    return "Brassleaf - [" + std::string(FieldText(acct_header.szAcctName, 88)) + "]";
}

void SetMainTitle(int with_account) { platform::SetWindowText(mainWindow, MainTitle(with_account)); }
