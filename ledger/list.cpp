// The one list of transactions: its nodes, records, walking and seeking.
#include "ledger/list.h"

#include "ledger/balance.h"
#include "ledger/list_pools.h"
#include "ledger/ordering.h"

ListNode* list_h = nullptr;
ListNode* list_t = nullptr;
ListNode* list_c = nullptr;
ListNode* list_w = nullptr;
int view_current = 1;
int top_record = 0;
int rec_count = 0;
int account_open = 0;
int needs_saving = 0;
unsigned long long list_changes = 0;

Pool<ListNode>& NodePool() {
    static Pool<ListNode> pool;
    return pool;
}

Pool<AcctRecord>& RecordPool() {
    static Pool<AcctRecord> pool;
    return pool;
}

ListNode* ListClass::NewNode() {
    AcctRecord* record = RecordPool().Take();
    if (record == nullptr) return nullptr;
    ListNode* node = NodePool().Take();
    if (node == nullptr) {
        RecordPool().Give(record);
        return nullptr;
    }
    node->pPAR = record;
    return node;
}

void ListClass::ReleaseNode(ListNode* node) {
    if (node == nullptr) return;
    // A slot given back may come back as another record at the same place.
    ForgetCompactBalances();
    RecordPool().Give(node->pPAR);
    NodePool().Give(node);
}

void ListClass::RemoveTail() {
    ListNode* tail = list_t;
    if (tail == nullptr || tail->pPrevious == nullptr) return;
    list_t = tail->pPrevious;
    list_t->pNext = nullptr;
    if (list_c == tail) list_c = list_t;
    if (list_w == tail) list_w = nullptr;
    ReleaseNode(tail);
}

void ListClass::LinkBefore(ListNode* node, ListNode* next) {
    if (node == nullptr || next == nullptr) return;
    ForgetCompactBalances();
    node->pNext = next;
    node->pPrevious = next->pPrevious;
    if (next->pPrevious != nullptr)
        next->pPrevious->pNext = node;
    else
        list_h = node;
    next->pPrevious = node;
}

void ListClass::Remove(ListNode* node) {
    if (node == nullptr) return;
    ListNode* before = node->pPrevious;
    ListNode* after = node->pNext;
    if (before != nullptr)
        before->pNext = after;
    else
        list_h = after;
    if (after != nullptr)
        after->pPrevious = before;
    else
        list_t = before;
    if (list_c == node) list_c = after != nullptr ? after : before;
    if (list_w == node) list_w = nullptr;
    ReleaseNode(node);
}

namespace {

void LinkAtTail(ListNode* node) {
    if (list_h == nullptr) {
        list_h = node;
        list_c = node;
        list_w = nullptr;
    } else {
        node->pPrevious = list_t;
        list_t->pNext = node;
    }
    list_t = node;
}

}  // namespace

ListNode* ListClass::MakeList() {
    ListNode* node = NewNode();
    if (node == nullptr) return nullptr;
    ForgetCompactBalances();
    LinkAtTail(node);
    return node;
}

AcctRecord* ListClass::ReserveRecords(std::size_t wanted, std::size_t* granted) {
    return RecordPool().TakeRun(wanted, granted);
}

std::size_t ListClass::AppendRecords(AcctRecord* first, std::size_t count) {
    ForgetCompactBalances();  // records filled in bulk, straight from a file
    std::size_t done = 0;
    while (done < count) {
        std::size_t granted = 0;
        ListNode* nodes = NodePool().TakeRun(count - done, &granted);
        if (nodes == nullptr) break;
        // Linked in locals: the globals are written once per run, not once per node.
        ListNode* tail = list_t;
        for (std::size_t i = 0; i < granted; ++i) {
            ListNode* node = nodes + i;
            *node = ListNode{first + done + i, 0.0, nullptr, tail};
            if (tail != nullptr) tail->pNext = node;
            tail = node;
        }
        if (list_h == nullptr) {
            list_h = list_c = nodes;
            list_w = nullptr;
        }
        list_t = tail;
        done += granted;
    }
    return done;
}

void ListClass::ReturnRecord(AcctRecord* record) {
    ForgetCompactBalances();
    RecordPool().Give(record);
}

void ListClass::FreeList() {
    ForgetCompactBalances();  // the next list reuses the same slots
    ForgetStoredRecords();
    // Every node and record lives in the two pools, so releasing them is emptying the pools.
    NodePool().Clear();
    RecordPool().Clear();
    list_h = list_t = list_c = list_w = nullptr;
}

void ListClass::SeekList(int n) {
    ListNode* node = list_h;
    if (node == nullptr) {
        list_c = nullptr;
        return;
    }
    // The last screenful of a long account is far from the head: the pass's compact values find
    // it without walking every node and reading its record.
    if (ListNode* found = ShownNode(n, view_current != 0)) {
        list_c = found;
        return;
    }
    if (view_current == 0) {
        for (int i = 0; i < n && node->pNext != nullptr; ++i) node = node->pNext;
        list_c = node;
        return;
    }
    auto skip_reconciled = [&node] {
        while (IsReconciled(*node->pPAR) && node->pNext != nullptr) node = node->pNext;
    };
    skip_reconciled();
    for (int i = 0; i < n && node->pNext != nullptr; ++i) {
        node = node->pNext;
        skip_reconciled();
    }
    list_c = node;
}

void ListClass::StepList() { list_w = list_w == nullptr ? list_h : list_w->pNext; }

void ListClass::SeekLastScreenful() {
    top_record = rec_count >= PAGE_ROWS ? rec_count - PAGE_ROWS : 0;
    SeekList(top_record);
}
