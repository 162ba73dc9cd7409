// What each menu command and accelerator does.
#include "shell/menu_commands.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "accounts/account_lifecycle.h"
#include "dialogs/dialog_procs.h"
#include "dialogs/dialog_templates.h"
#include "dialogs/reconciliation.h"
#include "ledger/balance.h"
#include "ledger/list.h"
#include "platform/files.h"
#include "platform/message.h"
#include "program/program_state.h"
#include "program/view_menu.h"
#include "register/find_transaction.h"
#include "register/insert_delete.h"
#include "register/multi_records.h"
#include "resources/command_ids.h"
#include "shell/print_account.h"
#include "shell/ready_for_command.h"

using namespace platform;

std::string helpPath;
const char* const INSTALLED_HELP_FOLDER = BRASSLEAF_INSTALLED_HELP_FOLDER;

namespace {

std::string findText;  // the text last looked for, which Find Next looks for again

// The calculators of the common desktops, in the order they are looked for on PATH.
const std::vector<std::string> kCalculators = {"gnome-calculator", "kcalc",         "mate-calc", "galculator",
                                               "xfce4-calculator", "qalculate-gtk", "xcalc"};

void RestoreFocus() { multiRecords.setFocus(-1, -1); }

// A command under a guard runs only when the guard and ReadyForCommand let it.
bool Guarded(int (*guard)()) { return guard() != 0 && ReadyForCommand() != 0; }

void ChooseView(int id) {
    TickViewItem(id);
    view_current = id - IDM_VIEW_ALL;
    RefreshRegister();
}

void ChooseDateFormat(int id) {
    CheckMenuItem(mainMenu, IDM_DATE_FORMAT_FIRST + theDate.DateFormat(), MF_BYCOMMAND | MF_UNCHECKED);
    theDate.SetDateFormat(id - IDM_DATE_FORMAT_FIRST);
    CheckMenuItem(mainMenu, IDM_DATE_FORMAT_FIRST + theDate.DateFormat(), MF_BYCOMMAND | MF_CHECKED);
    RefreshRegister();
}

// Below the message every user knows, what was looked for and how to name another calculator.
std::string CalculatorFailedText(const std::vector<std::string>& tried, bool chosen) {
    const std::string variable = CALCULATOR_VARIABLE;
    if (chosen)
        return std::string(CALC_FAILED_TEXT) + "\nThe calculator " + variable + " names, \"" + tried.front() +
               "\", could not be started.";
    std::string names;
    for (std::size_t i = 0; i < tried.size(); ++i)
        names += (i == 0 ? "" : i + 1 == tried.size() ? " or " : ", ") + tried[i];
    return std::string(CALC_FAILED_TEXT) + "\nNone of " + names + " was found; set " + variable +
           " to the calculator you use.";
}

void StartCalculator() {
    std::vector<std::string> candidates;
    const char* chosen = std::getenv(CALCULATOR_VARIABLE);
    const bool named = chosen != nullptr && *chosen != '\0';
    if (named)
        candidates.emplace_back(chosen);
    else
        candidates = kCalculators;
    if (!StartProgram(candidates))
        MessageBox(mainWindow, CalculatorFailedText(candidates, named), "Error", MB_OK | MB_ICONINFORMATION);
}

void InsertDate() {
    eventMsg = EventMsg{};
    eventMsg.type = INSERTDATE;
    multiRecords.RunWindow(eventMsg);
}

// Asks for the text when `ask` is set (given the last one to start from), then goes to the next
// transaction that matches it, or says that none does.
void Find(bool ask) {
    const ListNode* from = FocusedTransaction();  // where the search starts, even if it leaves the view now
    ShowStoredRows();
    if (ask) {
        std::string text = findText;
        if (ShowDialog(mainWindow, kFindParam, FindProc, text) != 1 || text.empty()) return RestoreFocus();
        findText = text;
    }
    if (ListNode* found = FindNextTransaction(ReadFindText(findText), from)) return GoToTransaction(found);
    MessageBox(mainWindow, NOT_FOUND_TEXT_BEFORE + findText + NOT_FOUND_TEXT_AFTER, "Find", MB_OK | MB_ICONINFORMATION);
    RestoreFocus();
}

}  // namespace

void RefreshRegister() {
    if (!account_open) return;
    CheckBalance();
    ListClass::SeekLastScreenful();
    multiRecords.setRecords(list_c);
    multiRecords.setFocus(rec_displayed, -1);
    multiRecords.UpdateScrollRange();
}

// The folder is the program's own, found by its last separator; a path of any length is kept.
std::string HelpFilePath(const std::string& name) { return HelpFileIn(GetProgramFolder(), name); }

std::string HelpFileIn(const std::string& program_folder, const std::string& name) {
    const std::string beside = program_folder + name;
    const std::string installed =
        (std::filesystem::path(program_folder) / INSTALLED_HELP_FOLDER / name).lexically_normal().string();
    const auto found = [](const std::string& path) {
        return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    };
    // Found nowhere, the viewer names the program's own folder as the place it looked.
    return !found(beside) && found(installed) ? installed : beside;
}

LRESULT RunCommand(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    mainMenu = GetMenu(window);
    const int id = LOWORD(wparam);
    switch (id) {
        case IDM_ABOUT:
            if (!Guarded(GuardA)) return 0;
            ShowDialog(mainWindow, DLG_ABOUT, AboutProc, 0);
            RestoreFocus();
            return 0;
        case IDM_QUIT:
            PostMessage(window, WM_CLOSE, 0, 0);
            return 0;
        case IDM_CREATE_ACCOUNT:
            if (Guarded(GuardB)) CreateAccount();
            return 0;
        case IDM_OPEN_ACCOUNT:
            if (Guarded(GuardB)) {
                prev_file_name.clear();
                OpenAccount();
            }
            return 0;
        case IDM_REOPEN_ACCOUNT:
            ReopenAccount();
            return 0;
        case IDM_DELETE_ACCOUNT:
            if (!Guarded(GuardA)) return 0;
            DeleteAccount();
            RestoreFocus();
            return 0;
        case IDM_PRINT:
            if (!Guarded(GuardB)) return 0;
            PrintAccount();
            RefreshRegister();
            return 0;
        case IDM_NEW_TRANSACTION:
            if (Guarded(GuardA)) InsertRecord();
            return 0;
        case IDM_DELETE_TRANSACTION:
            if (MessageBox(mainWindow, "Are you sure?", "Delete Transaction", MB_YESNO | MB_ICONQUESTION) == IDYES)
                DeleteRecord();
            else
                RestoreFocus();
            return 0;
        case IDM_BALANCE:
            if (Guarded(GuardA)) ReconcileAccount();
            return 0;
        case IDM_VIEW_ALL:
        case IDM_VIEW_CURRENT:
            if (Guarded(GuardB)) ChooseView(id);
            return 0;
        case IDM_HELP:
            if (!Guarded(GuardA)) return 0;
            helpPath = HelpFilePath(HELP_FILE_NAME);
            WinHelp(mainWindow, helpPath, HELP_CONTENTS);
            return 0;
        case IDM_INSERT_DATE:
            InsertDate();
            return 0;
        case IDM_FIND:
        case IDM_FIND_NEXT:
            // The match is gone to as a click on it would go: the focused row is finished first.
            if (account_open && Guarded(GuardB)) Find(id == IDM_FIND || findText.empty());
            return 0;
        case IDM_CALCULATOR:
            if (Guarded(GuardA)) StartCalculator();
            return 0;
        case IDM_EXIT:
            if (!Guarded(GuardA)) return 0;
            if (MessageBox(mainWindow, "Are you sure?", "Quit", MB_YESNO | MB_ICONQUESTION) == IDYES)
                PostMessage(window, WM_CLOSE, 0, 0);
            RestoreFocus();
            return 0;
        default:
            break;
    }
    if (id >= IDM_DATE_FORMAT_FIRST && id < IDM_DATE_FORMAT_FIRST + 4) {
        if (Guarded(GuardB)) ChooseDateFormat(id);
        return 0;
    }
    return DefWindowProc(window, message, wparam, lparam);
}
