// Writing the open account: the focused record sorted into place, then the whole file.
#pragma once

inline constexpr const char* NO_OPEN_ACCOUNT_TEXT = "There is no open account to save.";

// Answers 1 when the account is on disk. A failed write has been shown ("Disk Error") and the
// changes stay marked unsaved, since they are still only in memory.
int SaveAccount();
