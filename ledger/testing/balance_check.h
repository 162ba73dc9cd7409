// Tests only: the balance pass from its compact values set against a fresh pass that reads
// every record, to catch a record changed in place without the pass being told. The program
// does not link it.
#pragma once

#include <string>

// What the two passes disagree on (a balance, a total, the count or the answer), or an empty
// text when they agree to the bit. The list's balances and the totals are left as they were
// found, so a test may check between any two events without changing what follows.
std::string CompareCompactBalancePass();
