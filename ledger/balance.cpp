#include "ledger/balance.h"

#include <cmath>
#include <vector>

#include "ledger/list.h"
#include "values/amount.h"

double opening_balance = 0.0;
double ending_balance = 0.0;

namespace {

// A branch rather than a select: it is almost never taken and predicted, so the running sum's
// chain of additions does not wait for the comparison.
inline double Banded(double v) {
    if (__builtin_expect(v > -ZERO_TOLERANCE && v < ZERO_TOLERANCE, 0)) return 0.0;
    return v;
}

// Written as "not within" so that NaN, which fails every comparison, is out of range too.
inline bool OutOfRange(double v) { return !(v >= -DISPLAY_LIMIT && v <= DISPLAY_LIMIT); }

inline double Net(const AcctRecord& r) { return r.dAcctDepos - r.dAcctPaym; }

// Records are read through their nodes; the walk asks for the records a few nodes ahead, so
// their cache lines are on the way while the sums run (the sums themselves are unchanged).
constexpr int kAhead = 12;
inline const ListNode* Ahead(const ListNode* node) {
    for (int i = 0; i < kAhead && node != nullptr; ++i) node = node->pNext;
    return node;
}
inline void Prefetch(const ListNode*& ahead) {
    if (ahead == nullptr) return;
    const char* record = reinterpret_cast<const char*>(ahead->pPAR);
    __builtin_prefetch(record);
    __builtin_prefetch(record + 64);
    __builtin_prefetch(ahead->pNext);
    ahead = ahead->pNext;
}

// The sums are carried in locals and the globals written once at the end: the compiler cannot
// keep a global in a register across the stores into the nodes.

}  // namespace

int CheckBalance() {
    rec_count = 0;
    if (view_current == 1) return CheckBalanceR();

    // The reconciled total and the running balance are independent sums over the same walk;
    // the running balance is stored last, so every row shows the plain balance of the account.
    double opening = 0.0;
    bool opening_out = false;
    bool running_out = false;
    double running = 0.0;
    int count = 0;
    const ListNode* ahead = Ahead(list_h);
    for (ListNode* node = list_h; node != nullptr; node = node->pNext) {
        Prefetch(ahead);
        const AcctRecord& record = *node->pPAR;
        const double net = Net(record);
        if (IsReconciled(record)) {
            opening = Banded(net + opening);
            opening_out |= OutOfRange(opening);
        }
        running = Banded(count == 0 ? net : net + running);
        node->dBalance = running;
        // The head's balance is not range-tested.
        running_out |= count != 0 && OutOfRange(running);
        ++count;
    }
    // The head's balance escapes the range test, but a value that is not finite stays so to the
    // end of the sum, so the last balance tells whether one was met.
    running_out |= !std::isfinite(running);
    opening_balance = opening;
    ending_balance = list_t != nullptr ? list_t->dBalance : 0.0;
    rec_count = count;
    if (running_out) return BALANCE_ENDING_OVERFLOW;
    return opening_out ? BALANCE_OPENING_OVERFLOW : BALANCE_OK;
}

int CheckBalanceR() {
    // One walk sums the reconciled records and notes each unreconciled node with its net amount
    // in a compact array; the running balances then need those alone, not the records.
    static std::vector<ListNode*> shown;
    static std::vector<double> nets;
    std::size_t count = 0;
    double opening = 0.0;
    bool opening_out = false;
    const ListNode* ahead = Ahead(list_h);
    for (ListNode* node = list_h; node != nullptr; node = node->pNext) {
        Prefetch(ahead);
        const AcctRecord& record = *node->pPAR;
        // Unreconciled means "not marked", the same test that decides what the view shows, so a
        // damaged mark byte cannot make the count disagree with the rows on screen.
        if (IsReconciled(record)) {
            opening = Banded(Net(record) + opening);
            node->dBalance = opening;
            opening_out |= OutOfRange(opening);
        } else {
            if (count == shown.size()) {
                shown.resize(count < 1024 ? 1024 : 2 * count);
                nets.resize(shown.size());
            }
            shown[count] = node;
            nets[count++] = Net(record);
        }
    }
    double ending = opening;
    bool ending_out = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 4 * kAhead < count) __builtin_prefetch(shown[i + 4 * kAhead], 1);
        ListNode* node = shown[i];
        ending = Banded(nets[i] + ending);
        node->dBalance = ending;
        ending_out |= OutOfRange(ending);
    }
    ending_out |= !std::isfinite(ending);  // a damaged reconciled amount with no row after it
    opening_balance = opening;
    ending_balance = ending;
    rec_count = static_cast<int>(count);
    if (ending_out) return BALANCE_ENDING_OVERFLOW;
    return opening_out ? BALANCE_OPENING_OVERFLOW : BALANCE_OK;
}
