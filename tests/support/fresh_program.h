// Each window test starts the program as a new process would find it: no account open, an
// empty list, the register's state as built at start-up. (Whether the first paint runs the
// start-up choice, firstPaint, each test decides.)
#pragma once

#include "accounts/account_lifecycle.h"
#include "ledger/list.h"
#include "program/program_state.h"
#include "program/view_menu.h"
#include "register/multi_records.h"
#include "resources/command_ids.h"

inline void FreshProgramState() {
    ListClass::FreeList();
    acctFile.UnlockAccount();
    account_open = 0;
    needs_saving = 0;
    view_current = 1;
    top_record = 0;
    rec_count = 0;
    file_name.clear();
    prev_file_name.clear();
    viewItemId = IDM_VIEW_CURRENT;
    multiRecords = MultiRecords(FIRST_FIELD_ID);
    list_dd.fill(nullptr);
    rec_displayed = 0;
    gfocus = 0;
    OnLastRecord = 0;
    eventMsg = EventMsg{};
}
