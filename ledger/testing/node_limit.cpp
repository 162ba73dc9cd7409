// For tests: a limit on the list's nodes, to take the paths of a memory that runs out.
#include "ledger/testing/node_limit.h"

#include "ledger/list_pools.h"

void LimitNodesForTesting(std::size_t limit) { NodePool().SetLimitForTesting(limit); }
