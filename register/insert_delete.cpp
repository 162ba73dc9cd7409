// Inserting and deleting transactions in the register.
#include "register/insert_delete.h"

#include "ledger/list.h"
#include "platform/message.h"
#include "program/program_state.h"
#include "register/multi_records.h"
#include "register/save_account.h"

void InsertRecord() {
    if (!account_open) return;
    MultiRecords& r = multiRecords;
    const int row = r.focus;
    if (r.checkDate2(row) != DATE_GOOD) {
        r.setRecords(list_c);
        r.setFocus(row, -1);
        return;
    }
    r.GetAllInput();  // its answer does not stop the insertion
    if (needs_saving) SaveAccount();
    // The node is made only once it is sure to be linked: a node made and left unlinked would
    // be lost until the list is freed.
    if (r.IsDateGood(r.focus) == DATE_GOOD) {
        ListNode* at = list_dd[static_cast<std::size_t>(r.focus)];
        ListNode* fresh = at != nullptr ? ListClass::NewNode() : nullptr;
        if (fresh != nullptr) {
            ListClass::LinkBefore(fresh, at);
            if (r.focus == 0) list_c = fresh;  // the empty record is the new top row
        }
    }
    needs_saving = 1;
    r.setRecords(list_c);
    r.setFocus(row, 1);
    r.UpdateScrollRange();
    r.UpdateScrollPos();
}

void DeleteRecord() {
    if (!account_open) return;
    MultiRecords& r = multiRecords;
    const int row = r.focus;
    ListNode* node = row >= 0 ? list_dd[static_cast<std::size_t>(row)] : nullptr;
    if (node == nullptr) return;
    if (row == 0) {
        if (list_h == list_t) {
            platform::MessageBox(mainWindow, LAST_TRANSACTION_TEXT, "Delete Transaction",
                                 platform::MB_OK | platform::MB_ICONINFORMATION);
            return;
        }
        if (node == list_t) {
            ListNode* before = node->pPrevious;
            ListClass::Remove(node);
            list_c = before;
            r.setRecords(list_c);
            r.setFocus(0, -1);
            SaveAccount();
            r.UpdateScrollRange();
            r.UpdateScrollPos();
            return;
        }
        ListNode* next_top = node == list_h ? node->pNext : list_dd[1];
        ListClass::Remove(node);
        list_c = next_top;
    } else {
        ListClass::Remove(node);
    }
    r.setRecords(list_c);
    r.setFocus(row > 0 ? row - 1 : 0, 1);
    SaveAccount();
    r.UpdateScrollRange();
    r.UpdateScrollPos();
}
