// Tests only: a list that runs out of nodes after `limit` of them (0 lifts the limit), so the
// paths taken when memory is short can be driven. The program does not link it.
#pragma once

#include <cstddef>

void LimitNodesForTesting(std::size_t limit);
