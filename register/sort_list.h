// The save's ordering step: the focused row's record moved to its place in date order.
#pragma once

#include "ledger/acct_record.h"

// Toward the head, then (as the save calls them, in this order) toward the tail; each redraws
// the register from the list cursor when it moved anything.
void SortList();
void SortListDown();
// Any other record a stored but unsaved edit left out of place (its row lost the focus without
// a save: a click that acts as Down, the thumb, a transaction hidden by its R) goes to its
// place too, so a saved account is always in date order. `sorted` is the focused row's record,
// which SortList and SortListDown have placed.
void SortRest(const AcctRecord* sorted);
// The record of the focused row, or nullptr.
const AcctRecord* FocusedRecord();
