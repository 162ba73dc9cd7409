// New Transaction and Delete Transaction: a whole transaction added above, or taken away at,
// the focused row.
#pragma once

inline constexpr const char* LAST_TRANSACTION_TEXT =
    "An account needs at least one transaction.\nThe transaction you are trying to delete is the last remaining "
    "transaction.\nEnter another transaction if you want to delete this transaction.";

// An empty transaction above the focused row's, when that row has a valid date; the account is
// then marked changed.
void InsertRecord();
// The focused row's transaction removed and the account saved at once (a failed save keeps the
// deletion in memory, marked unsaved, for the next save).
void DeleteRecord();
