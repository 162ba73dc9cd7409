// Date order of the list: the sort key of a record and one step of an insertion sort, which
// moves a single record past its neighbours by exchanging the records of two nodes.
#pragma once

#include "ledger/list.h"

// Whether `later`, standing after `earlier` in the list, belongs before it: strictly smaller
// by year, then day of the year, then cheque number when both records have one (the fields
// compared as unsigned 16-bit numbers). Equal keys never count as out of order.
bool IsOutOfOrder(const AcctRecord& earlier, const AcctRecord& later);

// The nodes stay where they are; only their records change places.
void ExchangeRecords(ListNode* a, ListNode* b);

// Moves the record of `node` toward the head while it belongs before its predecessor, or toward
// the tail while it belongs after its successor; answers whether it moved. A record without a
// date is never moved, and no record passes one (it is not a transaction yet). Hidden
// (reconciled) nodes are passed like any other.
bool MoveRecordUp(ListNode* node);
bool MoveRecordDown(ListNode* node);

// Puts every record that stands out of date order in its place, each moved as MoveRecordUp
// moves one; on a list in order it only compares neighbours. Answers whether any moved.
bool OrderList();

// A record whose date or number was stored (it may stand out of order until it is sorted).
void NoteRecordStored(const AcctRecord* record);
// Puts each record noted since the last call in its place, but `sorted` (which the caller has
// sorted itself), and forgets the notes; answers whether any moved. The records are found by
// their nodes' pointers alone, and only when another record than `sorted` was stored.
bool OrderStoredRecords(const AcctRecord* sorted);
// Forgets the notes (the list they were about is gone).
void ForgetStoredRecords();
