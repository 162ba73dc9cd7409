// What the user has been told about balances too large to display. An overflow is told once,
// when a balance pass first finds it, and that telling is the one refusal it causes: the same
// overflow found again refuses nothing. A damaged amount read from a file therefore never
// holds the focus or the commands: the user can reach its row, mend or delete it, and close.
#pragma once

class BalanceNotice {
  public:
    // Whether the pass's answer `check` (0, 1 opening, 2 ending) is an overflow the user has not
    // been told of while the balances stayed out of range. It counts as told from here on.
    bool Due(int check);
    // A pass whose answer only decides what is shown: balances back in range make the next
    // overflow news again.
    void Note(int check);
    // A new account is shown: whatever it holds is news.
    void Forget() { told = 0; }
    // How many overflows have been due so far, so that a caller can tell whether a step told one.
    int Count() const { return count; }

  private:
    int told = 0;  // one bit per kind told
    int count = 0;
};

// The row editor's message for an overflow that is due, and its refusal: 1 when told now (the
// entry is refused), 0 when the balances are in range or the overflow was told before.
int TellBalance(int check);
// The message at an account's open or creation: told whatever an account before had told.
void ShowBalanceMessage(int check);
