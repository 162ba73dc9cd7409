// Accounts holding an amount that only a damaged or hand-edited file can hold, whose ending
// balance is too large to display: the three rows "Pay in" (100.00 deposited), "Damaged" and
// "After" (5.00 paid).
#pragma once

#include <cstring>
#include <limits>
#include <ostream>
#include <vector>

#include "tests/register/register_fixture.h"

struct DamagedAmount {
    const char* what;
    int column;  // the damaged field, COL_PAYMENT or COL_DEPOSIT
    double value;

    double payment() const { return column == COL_PAYMENT ? value : 0.0; }
    double deposit() const { return column == COL_DEPOSIT ? value : 0.0; }
    double stored(const AcctRecord& r) const { return column == COL_PAYMENT ? r.dAcctPaym : r.dAcctDepos; }
    // The damaged amount is still the one the file held, to the bit.
    bool Kept(const AcctRecord& r) const {
        const double now = stored(r);
        return std::memcmp(&now, &value, sizeof value) == 0;
    }
    std::vector<AcctRecord> Records() const {
        return {Tx("20260101", 0, 100, "Pay in"), Tx("20260102", payment(), deposit(), "Damaged"),
                Tx("20260103", 5, 0, "After")};
    }
    friend std::ostream& operator<<(std::ostream& out, const DamagedAmount& d) { return out << d.what; }
};

inline constexpr DamagedAmount kDamagedAmounts[] = {
    {"NaN", COL_PAYMENT, std::numeric_limits<double>::quiet_NaN()},
    {"1e20", COL_PAYMENT, 1e20},
    {"1e300", COL_DEPOSIT, 1e300},
};

inline constexpr const char* kEndingTooLarge = "The ending balance will be too large to display correctly.";
