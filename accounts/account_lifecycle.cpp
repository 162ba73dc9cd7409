// The account lifecycle: the start-up choice, creating, opening, reopening and deleting accounts.
#include "accounts/account_lifecycle.h"

#include <cstring>

#include "accounts/account_files.h"
#include "accounts/account_list.h"
#include "dialogs/dialog_procs.h"
#include "dialogs/dialog_templates.h"
#include "ledger/balance.h"
#include "ledger/bounded_text.h"
#include "ledger/list.h"
#include "platform/message.h"
#include "program/main_title.h"
#include "program/program_state.h"
#include "program/typed_messages.h"
#include "program/view_menu.h"
#include "register/multi_records.h"
#include "register/save_account.h"
#include "resources/command_ids.h"
#include "storage/account_names.h"
#include "values/amount.h"

using namespace platform;

std::string prev_file_name;

namespace {

void Inform(const char* text, const char* caption) {
    MessageBox(mainWindow, text, caption, MB_OK | MB_ICONINFORMATION);
}

// The rows are read back and the changes written before an account is closed; false (the
// account stays open, with its changes) when a row cannot be read or the save failed.
// Keeping the file on disk over the changes closes as well as a save does.
bool SavedBeforeClosing() {
    if (!needs_saving) return true;
    if (!multiRecords.GetAllInput()) return false;
    return SaveAccount() != 0;
}

// An import into the account ends within moments: opening waits that long for it.
constexpr int kImportWaitMs = 3000;

void ShowCurrentView() {
    view_current = 1;
    TickViewItem(IDM_VIEW_CURRENT);
}

// Reads file_name into the register, shown at its last screenful in the Current view.
// The program holds the account's writer lock from here until the account is closed.
void Load() {
    std::string refusal;
    if (!acctFile.LockAccount(AccountWriter::Program, kImportWaitMs, &refusal)) {
        Inform(refusal.c_str(), "File Error");
        return;
    }
    if (acctFile.ReadAccount() != READ_OK) {  // told; no account is open
        acctFile.UnlockAccount();
        return;
    }
    ShowCurrentView();
    ShowBalanceMessage(CheckBalance());
    SetMainTitle(1);
    ListClass::SeekLastScreenful();
    multiRecords.setRecords(list_c);
    multiRecords.setFocus(rec_displayed, -1);
    multiRecords.editFocus = COL_DATE;
    account_open = 1;
    multiRecords.UpdateScrollRange();
}

void CloseAccount() {
    multiRecords.clearRecords();
    SetMainTitle(0);
    ListClass::FreeList();
    account_open = 0;
    acctFile.UnlockAccount();
    rec_count = 0;
    multiRecords.UpdateScrollRange();
}

intptr_t Ask(const DialogParam<std::string>& param, DLGPROC proc, std::string& text) {
    return ShowDialog(mainWindow, param, proc, text);
}

// The opening-balance record of a new account, from its header.
void FillOpeningBalance(AcctRecord& record) {
    ChangeRecord(record, [](AcctRecord& opening) {
        SetFieldText(opening.szAcctR, "R");
        SetFieldText(opening.szAcctDate, FieldText(acct_header.szStmtDate, 8));
        opening.iAcctDay = acct_header.iStmtDay;
        opening.iAcctYear = acct_header.iStmtYear;
        SetFieldText(opening.szAcctDesc, "OPENING BALANCE");
        const double b = acct_header.dStmtBalance;
        opening.dAcctDepos = b > 0.0 ? b : 0.0;
        opening.dAcctPaym = b < 0.0 ? -b : 0.0;
    });
}

}  // namespace

void StartupChoice() {
    if (account_open) return;
    file_name = NEW_ACCOUNT_PLACEHOLDER;
    for (;;) {
        // No account: create one. Every name for a new one taken: open one. Else the user chooses.
        const intptr_t choice = CountAccounts() == 0 ? 0
                                : !FreeAccountName() ? 1
                                                     : ShowDialog(mainWindow, DLG_INTRO, IntroProc, 0);
        if (choice == 0) {
            file_name = NEW_ACCOUNT_PLACEHOLDER;
            CreateAccount();
        } else if (choice == 1) {
            prev_file_name.clear();
            OpenAccount();
        }
        if (account_open) return;
        if (ShowDialog(mainWindow, DLG_START_PROMPT, StartPromptProc, 0) == 1) continue;
        if (MessageBox(mainWindow, "Are you sure?", "Quit", MB_YESNO | MB_ICONQUESTION) == IDYES) {
            SendMessage(mainWindow, WM_COMMAND, IDM_QUIT, 0);
            return;
        }
    }
}

void CreateAccount() {
    const std::string previous = file_name;
    prev_file_name = file_name;
    if (!SavedBeforeClosing()) return;
    CloseAccount();
    file_name.clear();

    // Abandoned: the previous account comes back from its file (nothing, at start-up).
    const auto give_up = [&] {
        file_name = previous;
        OpenAccount();
    };
    if (!FindFreeName()) {
        Inform(NO_FREE_NAME_TEXT, "Create New Account");
        OpenAccount();
        return;
    }

    std::memset(&acct_header, 0, sizeof acct_header);
    std::string name;
    if (Ask(kAccountNameParam, AccountNameProc, name) != 1) return give_up();
    SetFieldText(acct_header.szAcctName, name.substr(0, 88));

    std::string balance = "0.00";
    if (Ask(kEndingBalanceParam, EndingBalanceProc, balance) != 1) return give_up();
    acct_header.dStmtBalance = ReadAmount(balance);

    char today[9];
    Date::GetToday(today);
    std::string date = theDate.GetDisplayDate(today);
    if (Ask(kStatementDateParam, StatementDateProc, date) != 1) return give_up();
    SetFieldText(acct_header.szStmtDate, theDate.szSortDate);
    acct_header.iStmtDay = static_cast<uint16_t>(theDate.iDayOfYear);
    acct_header.iStmtYear = static_cast<uint16_t>(theDate.iYear);

    SetMainTitle(1);
    acct_header.szSignature[0] = static_cast<char>(SIGNATURE_BYTE);
    acct_header.szSignature[1] = '\0';
    // No account is shown as open without its file: a failed write ends as a cancel does. The
    // name is locked first, and the file takes it only where nothing has it yet, so a file
    // another program made meanwhile is never written over.
    std::string refusal;
    if (!acctFile.LockAccount(AccountWriter::Program, 0, &refusal)) {
        Inform(refusal.c_str(), "Create New Account");
        SetMainTitle(0);
        return give_up();
    }
    if (const int written = acctFile.WriteNewAccount(); written != WRITE_OK) {
        if (written == WRITE_NAME_TAKEN) Inform(NAME_TAKEN_TEXT, "Disk Error");
        acctFile.UnlockAccount();
        SetMainTitle(0);
        return give_up();
    }
    account_open = 1;
    Inform(OUTSTANDING_TEXT, "Create New Account");

    ListNode* opening = ListClass::MakeList();
    if (opening == nullptr) {
        account_open = 0;
        acctFile.UnlockAccount();
        SetMainTitle(0);
        Inform(NO_MEMORY_TEXT, "File Error");
        return;
    }
    FillOpeningBalance(*opening->pPAR);

    view_current = 0;
    top_record = 0;
    ListClass::SeekList(0);
    ShowBalanceMessage(CheckBalance());
    multiRecords.setRecords(list_c);
    multiRecords.setFocus(rec_displayed, -1);
    multiRecords.editFocus = COL_DATE;
    SaveAccount();

    ShowCurrentView();
    ListClass::SeekList(top_record);
    multiRecords.setRecords(list_c);
    multiRecords.setFocus(rec_displayed, -1);
    multiRecords.UpdateScrollRange();
}

void OpenAccount() {
    if (prev_file_name == NEW_ACCOUNT_PLACEHOLDER) return;
    if (!prev_file_name.empty()) {
        file_name = prev_file_name;
        return Load();
    }
    if (!SavedBeforeClosing()) return;
    rec_count = 0;
    multiRecords.UpdateScrollRange();
    prev_file_name = file_name;
    file_name.clear();
    account_open = 0;
    acctFile.UnlockAccount();
    ListClass::FreeList();
    multiRecords.clearRecords();
    SetMainTitle(0);
    if (TestDisk() != 0) return;

    std::string chosen;
    bool picked = false;
    {
        AccountList list(OPEN_LIST_TITLE);
        list.ReadAccounts();
        list.ChooseAccount();
        picked = list.GetChoice(&chosen);
    }
    if (picked) {
        file_name = chosen;
        return Load();
    }
    file_name = prev_file_name;
    if (file_name == NEW_ACCOUNT_PLACEHOLDER) return;
    Load();
}

void ReopenAccount() {
    if (!account_open || !acctFile.keeping_disk()) return;
    needs_saving = 0;
    multiRecords.clearRecords();
    ListClass::FreeList();
    account_open = 0;
    rec_count = 0;
    Load();  // the lock held for this file is kept
    if (account_open) return;
    CloseAccount();
    StartupChoice();
}

void DeleteAccount() {
    if (needs_saving) {
        multiRecords.GetAllInput();
        if (SaveAccount() != 1) return;  // the changes stay, and so does every file
    }
    std::string chosen;
    {
        AccountList list(DELETE_LIST_TITLE);
        list.ReadAccounts();
        list.ChooseAccount();
        if (!list.GetChoice(&chosen)) return;
    }
    prev_file_name = chosen;
    if (prev_file_name == file_name) {
        MessageBeep();
        Inform(DELETE_IN_USE_TEXT, "Delete Account");
        return;
    }
    MessageBeep();
    char file[FILE_NAME_STRIDE] = {};
    std::strncpy(file, prev_file_name.c_str(), sizeof file - 1);
    AccountListBlock block{ACCOUNT_NAME_STRIDE, static_cast<int32_t>(FILE_NAME_STRIDE), 1, 0, chosen_name, file};
    ShowDialog(mainWindow, kDeleteVerifyParam, DeleteVerifyProc, block);
}
