#include "ledger/testing/node_limit.h"

#include "ledger/list_pools.h"

void LimitNodesForTesting(std::size_t limit) { NodePool().SetLimitForTesting(limit); }
