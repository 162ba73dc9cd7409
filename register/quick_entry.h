// The quick entry of a new transaction. While the user types into the Description of a
// transaction that has neither a description nor an amount yet, the field completes inline from
// the most recent transaction whose description starts with what was typed (in any case): the
// completed part is selected, so the next character replaces it and Backspace removes it, and it
// never goes past the field's width. Left by Tab with that completion still whole and no amount
// in the row, the amount of that transaction goes into its column, selected, so typing replaces
// it. Nothing else is filled.
#pragma once

#include <string>

#include "ledger/acct_record.h"
#include "platform/ui.h"

class QuickEntry {
  public:
    // After a character has gone into field `n` (control id - FIRST_FIELD_ID) by typing.
    void Typed(platform::HWND field, int n);
    // Before Tab leaves field `n`: whether leaving it fills the amount.
    bool FillsOnTab(int n) const;
    // After Tab has left field `n`, when FillsOnTab said so: the amount into its column of the
    // row, when the Tab got as far as the row's Payment.
    void FillAfterTab(int n);

  private:
    const AcctRecord* record_ = nullptr;  // the transaction being typed; only compared
    std::string completed_;               // what the field held once completed
    double amount_ = 0.0;                 // the amount of the transaction it was completed from
    bool deposit_ = false;
};
