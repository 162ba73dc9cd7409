// What the account flows ask of the working folder: which account files exist, which name a
// new account takes, and whether the folder can be searched at all.
#pragma once

inline constexpr const char* DISK_NOT_READY_TEXT = "The disk is not ready.";

// Puts the name for a new account into file_name; 0 when every such name is taken.
int FindFreeName();
// How many of the listed account files open for reading.
int CountAccounts();
// 0 when the working folder can be searched; -1 after "The disk is not ready.".
int TestDisk();
