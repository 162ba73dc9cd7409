// The balance pass: running balances, Opening and Ending Balance, and the visible count.
#pragma once

extern double opening_balance;  // sum of the reconciled records
extern double ending_balance;   // running balance after the last visible record

inline constexpr int BALANCE_OK = 0;
inline constexpr int BALANCE_OPENING_OVERFLOW = 1;
inline constexpr int BALANCE_ENDING_OVERFLOW = 2;

int CheckBalance();
int CheckBalanceR();

struct AcctRecord;
// The pass keeps each transaction's net amount and mark in a compact form between passes. A
// record whose amounts or mark are changed in place (not moved, added or removed, which the
// pass sees for itself) is noted here after the change, before the next pass.
void NoteRecordChanged(const AcctRecord* record);
// The next pass reads every record afresh (for a check against the compact values).
void ForgetCompactBalances();
