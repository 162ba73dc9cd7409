// The register's balance pass (ledger/balance.cpp) over records in file order, one at a time,
// for an export that never holds the list: the same sums of the same values in the same order,
// so every balance, total and answer is the one the register computes, to the bit. The
// randomised test holds the two passes equal.
#pragma once

#include <cmath>

#include "ledger/acct_record.h"
#include "ledger/balance.h"
#include "values/amount.h"

namespace export_pass {

inline double Banded(double v) { return v > -ZERO_TOLERANCE && v < ZERO_TOLERANCE ? 0.0 : v; }
// "Not within", so that NaN is out of range too.
inline bool OutOfRange(double v) { return !(v >= -DISPLAY_LIMIT && v <= DISPLAY_LIMIT); }
inline double Net(const AcctRecord& r) { return r.dAcctDepos - r.dAcctPaym; }

// The reconciled records' total, the Opening Balance: the Current view's balances start from it.
struct Opening {
    double total = 0.0;
    bool out = false;
    void Add(const AcctRecord& r) {
        if (!IsReconciled(r)) return;
        total = Banded(Net(r) + total);
        out |= OutOfRange(total);
    }
};

// The balance each record shows, record after record. All view: the account's running balance
// (the first record's is not range-tested). Current view: a reconciled record shows the
// reconciled records' sum so far, the others the running balance from the Opening Balance.
class Running {
  public:
    Running(bool view_all, double opening) : view_all_(view_all), ending_(opening) {}

    double Next(const AcctRecord& r) {
        const double net = Net(r);
        double balance;
        if (view_all_) {
            balance = running_ = Banded(seen_ == 0 ? net : net + running_);
            out_ |= seen_ != 0 && OutOfRange(running_);
            ++shown_;
        } else if (IsReconciled(r)) {
            balance = partial_ = Banded(net + partial_);
        } else {
            balance = ending_ = Banded(net + ending_);
            out_ |= OutOfRange(ending_);
            ++shown_;
        }
        ++seen_;
        return balance;
    }
    // After the last record: the Ending Balance, the records the view shows, and the pass's answer.
    double Ending() const { return view_all_ ? running_ : ending_; }
    int Shown() const { return shown_; }
    int Answer(bool opening_out) const {
        // A value that is not finite stays so to the end of a sum: the last tells whether one was met.
        if (out_ || !std::isfinite(view_all_ ? running_ : ending_)) return BALANCE_ENDING_OVERFLOW;
        return opening_out ? BALANCE_OPENING_OVERFLOW : BALANCE_OK;
    }

  private:
    bool view_all_;
    double running_ = 0.0;  // All view
    double partial_ = 0.0;  // Current view: the reconciled records so far
    double ending_;         // Current view: from the Opening Balance
    int seen_ = 0;
    int shown_ = 0;
    bool out_ = false;
};

}  // namespace export_pass
