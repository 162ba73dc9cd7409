#include "ledger/balance.h"

#include "ledger/list.h"
#include "values/amount.h"

double opening_balance = 0.0;
double ending_balance = 0.0;

namespace {

inline double Banded(double v) { return (v > -ZERO_TOLERANCE && v < ZERO_TOLERANCE) ? 0.0 : v; }

inline bool OutOfRange(double v) { return v > DISPLAY_LIMIT || v < -DISPLAY_LIMIT; }

inline double Net(const ListNode* node) {
    return node->pPAR->dAcctDepos - node->pPAR->dAcctPaym;
}

// Both views start from the running total of the reconciled records.
int SumReconciled() {
    int result = BALANCE_OK;
    opening_balance = 0.0;
    for (ListNode* node = list_h; node != nullptr; node = node->pNext) {
        if (!IsReconciled(*node->pPAR)) continue;
        node->dBalance = Banded(Net(node) + opening_balance);
        if (OutOfRange(node->dBalance)) result = BALANCE_OPENING_OVERFLOW;
        opening_balance = node->dBalance;
    }
    return result;
}

}  // namespace

int CheckBalance() {
    rec_count = 0;
    if (view_current == 1) return CheckBalanceR();

    int result = SumReconciled();
    ListNode* node = list_h;
    if (node == nullptr) {
        ending_balance = 0.0;
        return result;
    }
    node->dBalance = Banded(Net(node));  // the head's balance is not range-tested
    rec_count = 1;
    for (ListNode* previous = node; (node = node->pNext) != nullptr; previous = node) {
        node->dBalance = Banded(Net(node) + previous->dBalance);
        ++rec_count;
        if (OutOfRange(node->dBalance)) result = BALANCE_ENDING_OVERFLOW;
    }
    ending_balance = list_t->dBalance;
    return result;
}

int CheckBalanceR() {
    int result = SumReconciled();
    ending_balance = opening_balance;
    for (ListNode* node = list_h; node != nullptr; node = node->pNext) {
        // Unreconciled means "not marked", the same test that decides what the view shows, so a
        // damaged mark byte cannot make the count disagree with the rows on screen.
        if (IsReconciled(*node->pPAR)) continue;
        node->dBalance = Banded(Net(node) + ending_balance);
        ++rec_count;
        if (OutOfRange(node->dBalance)) result = BALANCE_ENDING_OVERFLOW;
        ending_balance = node->dBalance;
    }
    return result;
}
