// The pure list work of date order: where a record belongs and moving it there.
#include "ledger/ordering.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "ledger/balance.h"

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

void ExchangeRecords(ListNode* a, ListNode* b) {
    std::swap(a->pPAR, b->pPAR);
    ForgetCompactBalances();
}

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
    while (node->pNext != nullptr && HasDate(*node->pNext->pPAR) && IsOutOfOrder(*node->pPAR, *node->pNext->pPAR)) {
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

namespace {

// Rows are stored one at a time and saved soon after: a handful of notes at most. Past this
// many the whole list is put in order instead.
constexpr std::size_t kMostNotes = 64;

struct StoredNotes {
    std::vector<const AcctRecord*> records;
    bool overflowed = false;
};

StoredNotes& Notes() {
    static StoredNotes notes;
    return notes;
}

}  // namespace

void NoteRecordStored(const AcctRecord* record) {
    StoredNotes& notes = Notes();
    if (notes.overflowed) return;
    for (const AcctRecord* r : notes.records)
        if (r == record) return;
    if (notes.records.size() == kMostNotes) {
        notes.overflowed = true;
        notes.records.clear();
        return;
    }
    notes.records.push_back(record);
}

bool OrderStoredRecords(const AcctRecord* sorted) {
    StoredNotes& notes = Notes();
    const bool whole = notes.overflowed;
    std::vector<const AcctRecord*> pending;
    for (const AcctRecord* r : notes.records)
        if (r != sorted) pending.push_back(r);
    notes.records.clear();
    notes.overflowed = false;
    if (whole) return OrderList();
    if (pending.empty()) return false;
    // A record still out of place stops another's move short of its place (each stops at the
    // first neighbour it does not pass), `sorted` included: the moves go round again, `sorted`
    // among them, until none moves.
    if (sorted != nullptr) pending.push_back(sorted);
    bool moved = false;
    for (bool again = true; again; moved |= again) {
        again = false;
        for (const AcctRecord* r : pending) {
            ListNode* node = list_h;
            while (node != nullptr && node->pPAR != r) node = node->pNext;
            if (node == nullptr) continue;  // no longer in the list
            again |= MoveRecordUp(node) || MoveRecordDown(node);
        }
    }
    return moved;
}

void ForgetStoredRecords() {
    Notes().records.clear();
    Notes().overflowed = false;
}
