// The balance pass: running balances, Opening and Ending Balance, and the visible count.
#pragma once

#include <functional>

extern double opening_balance;  // sum of the reconciled records
extern double ending_balance;   // running balance after the last visible record

inline constexpr int BALANCE_OK = 0;
inline constexpr int BALANCE_OPENING_OVERFLOW = 1;
inline constexpr int BALANCE_ENDING_OVERFLOW = 2;

// The pass of the view set; while nothing it reads has changed since the last, that one's
// results are answered again without a pass.
int CheckBalance();
// The Current view's pass, always run.
int CheckBalanceR();

struct AcctRecord;
struct ListNode;
// The running balance of a transaction, as the last pass of its view computed it: the pass
// keeps its sums every few hundred rows and a balance is summed from there when it is read,
// so a pass writes none of the rows it does not show; the node's `dBalance` is set to it.
// Read after a pass, as the rows and the printouts are; 0.0 for a transaction the last pass
// did not see.
double BalanceOf(const ListNode* node);
// The node SeekList reaches walking `n` shown rows from the head (the last node where there are
// fewer), found in the pass's compact values without reading the records; nullptr when they are
// not in step with the list (SeekList then walks).
ListNode* ShownNode(int n, bool current_view);
// The pass keeps each transaction's net amount and mark in a compact form between passes, so
// every change of a record in place goes through here: `change` edits the record, and the
// compact values follow it. Records moved, added or removed the pass sees for itself.
void ChangeRecord(AcctRecord& record, const std::function<void(AcctRecord&)>& change);
// The next pass reads every record afresh (for a check against the compact values); every
// change of the list's order or length calls it.
void ForgetCompactBalances();
// The next pass runs rather than answering the last one's results (for a check that puts the
// nodes' balances back as they were).
void ForgetBalanceResults();
