// What the register controller keeps about the rows, shared with the row editors: which node
// each visible row shows, the last row that shows one, the focused row, and whether that row
// holds the list's last transaction.
#pragma once

#include <array>

#include "ledger/list.h"

extern std::array<ListNode*, REGISTER_ROWS> list_dd;  // null for a row that shows none
extern int rec_displayed;                             // last row showing a transaction; -1 while the rows are refilled
extern int gfocus;                                    // copy of the controller's focused row
extern int OnLastRecord;                              // 1 when the focused row shows list_t
