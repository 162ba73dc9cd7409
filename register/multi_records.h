// The register: the 19 row editors and the two balance fields, mapped onto the transaction
// list. It keeps the focused row and field, refills the rows from any node on, shows the
// balances after every pass and sets the scrollbar; RunWindow turns each input event into
// moves, reads and saves.
#pragma once

#include <array>

#include "register/balance_notice.h"
#include "register/edit_record.h"
#include "register/edit_windw.h"
#include "register/event_msg.h"
#include "register/focus_text.h"
#include "register/quick_entry.h"
#include "register/register_state.h"

class BalanceFields {
  public:
    BalanceFields(int opening_id, int opening_kind, int ending_id, int ending_kind);
    void ShowBalances(double ending, double opening);
    void ClearBalances();

    EditWindw endingField;
    EditWindw openingField;
};

class MultiRecords {
  public:
    explicit MultiRecords(int first_id);

    void setRecords(ListNode* node);
    void setBalances(ListNode* node);
    void updateBalances();
    void clearRecords();
    void clearList();
    void resetFields(int row);
    void setFocus(int row, int field);
    int retFocus() const { return focus; }
    int IsDateGood(int row);
    int checkDate2(int row);
    int GetAllInput();
    void UpdateScrollRange();
    void UpdateScrollPos();

    // The one entry of input events (keys, clicks, scrollbar, Insert Date); the answer lets a
    // click through to its field (1) or tells that it was dealt with here (0).
    int RunWindow(EventMsg event);
    int Clicked(EventMsg& event);
    int IsEmptyRecordNoDelete();
    int finishRecord();

    EditRecord& Row(int row) { return editR[static_cast<std::size_t>(row)]; }

    int firstId;
    int focus = 0;
    int editFocus = 0;
    int passClick = 0;
    BalanceNotice notice;   // the overflows the user has been told of
    FocusText focusText;    // what the focused field showed when it got the focus
    QuickEntry quickEntry;  // the new transaction's description completed as it is typed
    BalanceFields balances;
    std::array<EditRecord, REGISTER_ROWS> editR;

  private:
    void RemoveEmptyLast();
    int KeyboardPath(EventMsg event);
    void ActOnRowCode(int code, int& answer, bool& done);
    // The steps the row codes share; StoreRow answers false after a failed read (the focus is
    // back in the row, and the event ends).
    bool StoreRow();
    bool StoreAndShowRow();  // StoreRow, then the row shown again and the balances checked
    int NewFocus();
    void SaveIfChanged(int new_focus);
    // Up from the top row: the window moves one transaction up, or beeps at the list's top.
    void ScrollUpOne();
};

extern MultiRecords multiRecords;
