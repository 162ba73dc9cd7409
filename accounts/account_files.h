// What the account flows ask of the working folder: which account files exist, which name a
// new account takes, and whether the folder can be searched at all.
#pragma once

inline constexpr const char* DISK_NOT_READY_TEXT = "The disk is not ready.";

// Puts the first free name for a new account (BRASS1.BLF to BRASS9.BLF) into file_name; 0 when
// every one is taken.
int FindFreeName();
// How many of the files the account lists try open for reading.
int CountAccounts();
// 0 when the working folder can be searched; -1 after "The disk is not ready.".
int TestDisk();
