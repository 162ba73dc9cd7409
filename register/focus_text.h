// The text a register field had when the register gave it the keyboard focus: what Escape gives
// back. It is taken again only when the focus goes to another field or another transaction, so
// a refused entry that puts the focus back where it was keeps the text from before the typing.
#pragma once

#include <string>

#include "ledger/acct_record.h"

class FocusText {
  public:
    // The focus is in field `n` (control id − FIRST_FIELD_ID) of `record`, which shows `text`.
    void Note(const AcctRecord* record, int n, const std::string& text) {
        if (record == record_ && n == n_) return;
        record_ = record;
        n_ = n;
        text_ = text;
    }
    // The text field `n` had, or nullptr when the register did not give it the focus last.
    const std::string* Of(int n) const { return n == n_ && record_ != nullptr ? &text_ : nullptr; }
    // The records are going (another account): none of them is a field's any more.
    void Forget() {
        record_ = nullptr;
        n_ = -1;
        text_.clear();
    }

  private:
    const AcctRecord* record_ = nullptr;
    int n_ = -1;
    std::string text_;
};
