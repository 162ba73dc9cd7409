// The balance pass: running balances, Opening and Ending Balance, and the visible count.
#pragma once

extern double opening_balance;  // sum of the reconciled records
extern double ending_balance;   // running balance after the last visible record

inline constexpr int BALANCE_OK = 0;
inline constexpr int BALANCE_OPENING_OVERFLOW = 1;
inline constexpr int BALANCE_ENDING_OVERFLOW = 2;

int CheckBalance();
int CheckBalanceR();
