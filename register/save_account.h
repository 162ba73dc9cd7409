// Writing the open account: the focused record sorted into place, then the whole file.
#pragma once

#include <string>

inline constexpr const char* NO_OPEN_ACCOUNT_TEXT = "There is no open account to save.";

// What SaveAccount answers besides 1 (saved) and 0 (failed).
// The file was changed outside the program, and the user kept it: the changes in memory are
// given up, and the account is read again from disk once the event at hand is done.
inline constexpr int SAVE_DISK_KEPT = 2;

// Answers 1 when the account is on disk. A failed write has been shown ("Disk Error") and the
// changes stay marked unsaved, since they are still only in memory. Before writing over a file
// that changed on disk since it was read or written, the user is asked which is kept.
int SaveAccount();

// Whether a write has failed since the last one that succeeded: the list then holds changes
// the file lacks, whatever the rows show now, and they stay marked until a save writes them.
bool SaveFailedSinceLastWrite();
// The register is emptied for another account, or for this one read again: nothing of the
// last failure is pending.
void ForgetFailedSave();

// The question asked then: `name` is the account's file name.
std::string ChangedOutsideText(const std::string& name);
