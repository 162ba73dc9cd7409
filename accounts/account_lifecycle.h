// The life of the open account: the start-up choice, creating, opening and deleting accounts.
// Exactly one account is open in the register at a time; these flows close it (saved first)
// and open another, or give the previous one back when the user changes their mind.
#pragma once

#include <string>

// The name to return to when a creation or an opening is abandoned: empty asks for the Open
// command, "new" means there is nothing to return to. The delete flow keeps its choice here.
extern std::string prev_file_name;

inline constexpr const char* NEW_ACCOUNT_PLACEHOLDER = "new";
inline constexpr const char* OUTSTANDING_TEXT =
    "You will now need to enter any outstanding transactions that are not shown on your last statement for "
    "this checking account.";
inline constexpr const char* DELETE_IN_USE_TEXT =
    "The account you are trying to delete is the one you are using.\nOpen or create another account if you "
    "want to delete this account.";
inline constexpr const char* NO_FREE_NAME_TEXT =
    "A new account is kept in one of the nine files BRASS1.BLF to BRASS9.BLF, and all nine are taken.\n"
    "Delete one of those accounts first if you want to create a new one.";

// Loops until an account is open or the user quits (then the exit command is sent).
void StartupChoice();
void CreateAccount();
void OpenAccount();
// Reads the open account again from its file after the user chose the file on disk over the
// changes in memory; where it no longer opens, the start-up choice follows.
void ReopenAccount();
void DeleteAccount();
