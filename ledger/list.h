// The one transaction list of the program, its cursor and its view filter.
#pragma once

#include <cstddef>

#include "ledger/acct_record.h"

struct ListNode {
    AcctRecord* pPAR;  // owned by the list; sorting swaps records between nodes
    // The running balance after this record, as BalanceOf last gave it: a pass writes only
    // the balances that are read (the rows shown, a printout), so it is stale otherwise.
    double dBalance;
    ListNode* pNext;
    ListNode* pPrevious;
};

// Program-wide list and view state.
extern ListNode* list_h;  // head, null when empty
extern ListNode* list_t;  // tail
extern ListNode* list_c;  // node shown in the top row of the register
extern ListNode* list_w;  // walk pointer of StepList
extern int view_current;  // 1 = Current view (reconciled hidden), 0 = All view
extern int top_record;    // visible position of the top row, 0-based
extern int rec_count;     // visible records counted by the last balance pass
extern int account_open;
extern int needs_saving;
// Bumped by every change of the list: an edit of a record, an insertion, a deletion, a load, a
// reorder. Whatever computed from the list at one count holds while the count stays.
extern unsigned long long list_changes;

// The register shows the list 19 rows at a time. A page move and the last screenful are 18
// records: the bottom row of the last screenful stays free for a new entry.
inline constexpr int REGISTER_ROWS = 19;
inline constexpr int PAGE_ROWS = REGISTER_ROWS - 1;

// Whether the current view shows a record.
inline bool IsVisible(const ListNode* node) { return view_current == 0 || !IsReconciled(*node->pPAR); }

class ListClass {
  public:
    // Appends a node with an all-zero record; nullptr (list unchanged) when memory is short.
    static ListNode* MakeList();
    static void FreeList();
    // Cursor to the n-th visible record; a position past the end stops at the tail.
    static void SeekList(int n);
    static void StepList();

    // Loading in bulk: up to `wanted` consecutive record slots, uninitialised, to be filled
    // straight from a file; AppendRecords links the kept ones at the tail, ReturnRecord gives
    // back the rest.
    static AcctRecord* ReserveRecords(std::size_t wanted, std::size_t* granted);
    // Appends a node for each of `count` consecutive records; answers how many were appended
    // (fewer only when memory is short).
    static std::size_t AppendRecords(AcctRecord* first, std::size_t count);
    static void ReturnRecord(AcctRecord* record);

    // Unlinks and discards the tail (an empty new transaction being left); the only node of a
    // list is never removed. A cursor on the removed node moves to the new tail.
    static void RemoveTail();

    // Links `node` (from NewNode) just before `next`; it becomes the head when `next` was.
    static void LinkBefore(ListNode* node, ListNode* next);
    // Unlinks `node` from its neighbours (head and tail move on as needed) and discards it with
    // its record. A cursor on it moves to its successor, or its predecessor at the tail.
    static void Remove(ListNode* node);

    // Separate allocation of nodes and records for the places that link nodes themselves.
    static ListNode* NewNode();
    static void ReleaseNode(ListNode* node);

    // Positions list_c at the last screenful after a balance pass: PAGE_ROWS records and the free
    // row.
    static void SeekLastScreenful();
};
