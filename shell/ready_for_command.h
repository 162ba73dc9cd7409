// What stands before a command and before closing: may the focused row be left (guard A or
// guard B), and are the rows stored, the balances showable and the changes saved.
#pragma once

inline constexpr const char* SAVE_FAILED_QUIT_TEXT =
    "The account could not be saved.\nQuit anyway and lose the changes made since the last save?";

enum class Readiness { Ready, Refused, SaveFailed };

int GuardA();  // the focused row may stay as it is
int GuardB();  // the focused row is finished (an empty new transaction is removed)
// 1 when the command may go on; 0 when a row or balance refused (told), or the save failed.
int ReadyForCommand();
// As ReadyForCommand, telling a failed save apart from a refusal.
Readiness PrepareForCommand();
