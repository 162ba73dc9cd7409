// Keeping the focused row in date order as it is edited.
#include "register/sort_list.h"

#include "ledger/list.h"
#include "ledger/ordering.h"
#include "register/multi_records.h"

namespace {

// A focus outside 0 to REGISTER_ROWS - 1 gives nullptr instead of an index past the ends of
// list_dd.
ListNode* FocusedNode() {
    const int row = multiRecords.focus;
    return row >= 0 && row < REGISTER_ROWS ? list_dd[static_cast<std::size_t>(row)] : nullptr;
}

// The cursor goes to top_record first, because setRecords is then handed list_c to fill the rows
// from.
void Redraw() {
    ListClass::SeekList(top_record);
    multiRecords.setRecords(list_c);
}

}  // namespace

void SortList() {
    if (MoveRecordUp(FocusedNode())) Redraw();
}

void SortListDown() {
    if (MoveRecordDown(FocusedNode())) Redraw();
}

const AcctRecord* FocusedRecord() {
    const ListNode* node = FocusedNode();
    return node ? node->pPAR : nullptr;
}

void SortRest(const AcctRecord* sorted) {
    if (OrderStoredRecords(sorted)) Redraw();
}
