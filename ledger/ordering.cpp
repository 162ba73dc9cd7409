#include "ledger/ordering.h"

#include <cstdint>
#include <utility>

namespace {

bool HasDate(const AcctRecord& r) { return r.szAcctDate[0] != '\0'; }
uint16_t Number(const AcctRecord& r) { return static_cast<uint16_t>(r.iAcctNum); }

}  // namespace

bool IsOutOfOrder(const AcctRecord& earlier, const AcctRecord& later) {
    if (later.iAcctYear != earlier.iAcctYear) return later.iAcctYear < earlier.iAcctYear;
    if (later.iAcctDay != earlier.iAcctDay) return later.iAcctDay < earlier.iAcctDay;
    if (Number(later) == 0 || Number(earlier) == 0) return false;
    return Number(later) < Number(earlier);
}

void ExchangeRecords(ListNode* a, ListNode* b) { std::swap(a->pPAR, b->pPAR); }

bool MoveRecordUp(ListNode* node) {
    if (node == nullptr || !HasDate(*node->pPAR)) return false;
    bool moved = false;
    while (node->pPrevious != nullptr && HasDate(*node->pPrevious->pPAR) &&
           IsOutOfOrder(*node->pPrevious->pPAR, *node->pPAR)) {
        ExchangeRecords(node, node->pPrevious);
        node = node->pPrevious;
        moved = true;
    }
    return moved;
}

bool MoveRecordDown(ListNode* node) {
    if (node == nullptr || !HasDate(*node->pPAR)) return false;
    bool moved = false;
    while (node->pNext != nullptr && HasDate(*node->pNext->pPAR) &&
           IsOutOfOrder(*node->pPAR, *node->pNext->pPAR)) {
        ExchangeRecords(node, node->pNext);
        node = node->pNext;
        moved = true;
    }
    return moved;
}

bool OrderList() {
    bool moved = false;
    for (ListNode* node = list_h; node != nullptr; node = node->pNext) {
        if (node->pPrevious != nullptr && HasDate(*node->pPrevious->pPAR) && HasDate(*node->pPAR) &&
            IsOutOfOrder(*node->pPrevious->pPAR, *node->pPAR))
            moved |= MoveRecordUp(node);
    }
    return moved;
}
