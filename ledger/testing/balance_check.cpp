/*
 * Runs the balance pass twice over the same list, first from the values kept between passes, then
 * after ForgetCompactBalances makes it read every record afresh. Each result is copied out before
 * the next pass replaces it. The copies are then compared bit for bit, and the first difference is
 * returned as text.
 */
#include "ledger/testing/balance_check.h"

#include <bit>
#include <cstdint>
#include <vector>

#include "ledger/balance.h"
#include "ledger/list.h"

namespace {

struct Pass {
    int answer = 0;
    double opening = 0.0;
    double ending = 0.0;
    int count = 0;
    std::vector<double> balances;
};

Pass Taken() {
    Pass pass{0, opening_balance, ending_balance, rec_count, {}};
    for (const ListNode* node = list_h; node != nullptr; node = node->pNext) pass.balances.push_back(BalanceOf(node));
    return pass;
}

Pass Run() {
    // The pass must come before Taken, because BalanceOf and the totals answer for the last pass
    // run.
    const int answer = CheckBalance();
    Pass pass = Taken();
    pass.answer = answer;
    return pass;
}

// NaN included: the two passes add the same values in the same order.
bool Same(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

}  // namespace

std::string CompareCompactBalancePass() {
    const Pass before = Taken();
    const Pass compact = Run();
    ForgetCompactBalances();
    const Pass fresh = Run();

    opening_balance = before.opening;
    ending_balance = before.ending;
    rec_count = before.count;
    std::size_t i = 0;

    if (compact.answer != fresh.answer) return "the answer differs";
    if (compact.count != fresh.count) return "the visible count differs";
    if (!Same(compact.opening, fresh.opening)) return "the Opening Balance differs";
    if (!Same(compact.ending, fresh.ending)) return "the Ending Balance differs";
    // Both vectors hold one entry per node, hidden ones included, so one index serves both and
    // record 0 is the head.
    for (i = 0; i < fresh.balances.size(); ++i)
        if (!Same(compact.balances[i], fresh.balances[i]))
            return "the balance of record " + std::to_string(i) + " differs";
    return "";
}
