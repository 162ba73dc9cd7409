// The pools behind the list's nodes and records, shared by the list and the test-only limit.
#pragma once

#include "ledger/list.h"
#include "ledger/pool.h"

Pool<ListNode>& NodePool();
Pool<AcctRecord>& RecordPool();
