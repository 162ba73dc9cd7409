// The balance pass against a plain one, and its display limits.
#include "ledger/balance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ledger/list.h"
#include "ledger/testing/balance_check.h"
#include "tests/support/account_bytes.h"
#include "values/amount.h"

namespace {

class BalanceTest : public ::testing::Test {
  protected:
    void TearDown() override {
        ListClass::FreeList();
        view_current = 1;
    }
};

AcctRecord Pay(double amount, bool r = false) { return MakeRecord("20040101", amount, 0, r); }
AcctRecord Dep(double amount, bool r = false) { return MakeRecord("20040101", 0, amount, r); }

TEST_F(BalanceTest, AllViewRunsThroughEveryRecord) {
    LoadList({Dep(100, true), Pay(30), Dep(5, true), Pay(10)});
    view_current = 0;
    EXPECT_EQ(CheckBalance(), BALANCE_OK);
    std::vector<double> balances;
    for (ListNode* n : Nodes()) balances.push_back(BalanceOf(n));
    EXPECT_EQ(balances, (std::vector<double>{100, 70, 75, 65}));
    EXPECT_EQ(rec_count, 4);
    EXPECT_DOUBLE_EQ(opening_balance, 105);
    EXPECT_DOUBLE_EQ(ending_balance, 65);
}

TEST_F(BalanceTest, DamagedAmountsAreOutOfRangeInBothViews) {
    // Such amounts come only from damaged files; the pass must never answer that all is well.
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    struct Case {
        std::vector<AcctRecord> records;
        int all, current;
    } cases[] = {
        {{Dep(100, true), Pay(nan), Pay(10)}, BALANCE_ENDING_OVERFLOW, BALANCE_ENDING_OVERFLOW},
        {{Dep(100, true), Pay(10), Dep(inf)}, BALANCE_ENDING_OVERFLOW, BALANCE_ENDING_OVERFLOW},
        {{Dep(100, true), Dep(nan, true), Pay(10)}, BALANCE_ENDING_OVERFLOW, BALANCE_ENDING_OVERFLOW},
        {{Dep(nan)}, BALANCE_ENDING_OVERFLOW, BALANCE_ENDING_OVERFLOW},  // the head alone too
        {{Pay(nan, true), Dep(5, true)}, BALANCE_ENDING_OVERFLOW, BALANCE_ENDING_OVERFLOW},
        {{Dep(5), Pay(nan, true)}, BALANCE_ENDING_OVERFLOW, BALANCE_ENDING_OVERFLOW},
        {{Dep(100), Dep(1e300)}, BALANCE_ENDING_OVERFLOW, BALANCE_ENDING_OVERFLOW},
    };
    for (const Case& c : cases) {
        LoadList(c.records);
        view_current = 0;
        EXPECT_EQ(CheckBalance(), c.all);
        view_current = 1;
        EXPECT_EQ(CheckBalance(), c.current);
    }
}

TEST_F(BalanceTest, CurrentViewStartsFromEveryReconciledRecord) {
    // The reconciled deposit dated after an unreconciled payment still counts in the opening.
    LoadList({Dep(100, true), Pay(30), Dep(5, true), Pay(10)});
    view_current = 1;
    EXPECT_EQ(CheckBalance(), BALANCE_OK);
    auto nodes = Nodes();
    EXPECT_DOUBLE_EQ(BalanceOf(nodes[1]), 75);
    EXPECT_DOUBLE_EQ(BalanceOf(nodes[3]), 65);
    EXPECT_EQ(rec_count, 2);
    EXPECT_DOUBLE_EQ(opening_balance, 105);
    EXPECT_DOUBLE_EQ(ending_balance, 65);
}

TEST_F(BalanceTest, EveryRecordReconciledInCurrentView) {
    LoadList({Dep(100, true), Pay(40, true)});
    view_current = 1;
    CheckBalance();
    EXPECT_EQ(rec_count, 0);
    EXPECT_DOUBLE_EQ(ending_balance, opening_balance);
    EXPECT_DOUBLE_EQ(opening_balance, 60);
}

TEST_F(BalanceTest, OneRecordInAllView) {
    LoadList({MakeRecord("20040101", 250, 0, true)});
    view_current = 0;
    EXPECT_EQ(CheckBalance(), BALANCE_OK);
    EXPECT_EQ(rec_count, 1);
    EXPECT_DOUBLE_EQ(ending_balance, -250);
    EXPECT_DOUBLE_EQ(opening_balance, -250);
}

TEST_F(BalanceTest, ZeroBandMakesTinyBalancesExactlyZero) {
    LoadList({MakeRecord("20040101", 10.0, 10.0009), Dep(-0.0005)});
    for (int view : {0, 1}) {
        view_current = view;
        CheckBalance();
        EXPECT_EQ(BalanceOf(list_h), 0.0) << view;
        EXPECT_FALSE(std::signbit(BalanceOf(list_t))) << view;
        EXPECT_EQ(BalanceOf(list_t), 0.0) << view;
    }
}

// The band's edge itself is not inside it, on either side.
TEST_F(BalanceTest, ABalanceOfExactlyTheZeroBandStays) {
    for (const double edge : {ZERO_TOLERANCE, -ZERO_TOLERANCE}) {
        LoadList({Dep(0), Dep(edge)});
        for (int view : {0, 1}) {
            view_current = view;
            CheckBalance();
            EXPECT_EQ(BalanceOf(list_t), edge) << view;
        }
    }
}

TEST_F(BalanceTest, DisplayLimitIsInRangeOneCentMoreIsNot) {
    for (int view : {0, 1}) {
        view_current = view;
        for (const double sign : {1.0, -1.0}) {
            LoadList({Dep(sign), Dep(sign * 9999998.99)});
            EXPECT_EQ(CheckBalance(), BALANCE_OK) << view << " " << sign;
            LoadList({Dep(sign), Dep(sign * 9999999.00)});
            EXPECT_EQ(CheckBalance(), BALANCE_ENDING_OVERFLOW) << view << " " << sign;
        }
    }
}

TEST_F(BalanceTest, AllViewDoesNotRangeTestTheHead) {
    view_current = 0;
    LoadList({Dep(20000000)});
    EXPECT_EQ(CheckBalance(), BALANCE_OK);
    LoadList({Dep(20000000), Pay(1)});
    EXPECT_EQ(CheckBalance(), BALANCE_ENDING_OVERFLOW);
}

TEST_F(BalanceTest, ReconciledOverflowIsOneUnlessTheRegisterOverflowsToo) {
    view_current = 1;
    LoadList({Pay(9999999.99, true), Pay(0.01, true), Dep(10000000)});
    EXPECT_EQ(CheckBalance(), BALANCE_OPENING_OVERFLOW);
    LoadList({Pay(9999999.99, true), Pay(0.01, true), Pay(1)});
    EXPECT_EQ(CheckBalance(), BALANCE_ENDING_OVERFLOW);
    view_current = 0;
    LoadList({Dep(1), Pay(9999999.99, true), Pay(0.01, true), Dep(10000000.0)});
    EXPECT_EQ(CheckBalance(), BALANCE_OPENING_OVERFLOW);
}

TEST_F(BalanceTest, SwitchingViewsKeepsTheOpeningBalance) {
    LoadList({Dep(50, true), Pay(20), Dep(7.25, true), Pay(1)});
    view_current = 0;
    CheckBalance();
    const double all_opening = opening_balance, all_ending = ending_balance;
    const int all_count = rec_count;
    view_current = 1;
    CheckBalance();
    EXPECT_EQ(opening_balance, all_opening);
    EXPECT_DOUBLE_EQ(ending_balance, all_ending);
    EXPECT_EQ(all_count, 4);
    EXPECT_EQ(rec_count, 2);
}

TEST_F(BalanceTest, DamagedMarkByteCountsAsShownInCurrentView) {
    AcctRecord odd = Pay(5);
    odd.szAcctR[0] = 'X';
    LoadList({Dep(10, true), odd});
    view_current = 1;
    CheckBalance();
    EXPECT_EQ(rec_count, 1);
    EXPECT_TRUE(IsVisible(list_t));
    EXPECT_DOUBLE_EQ(ending_balance, 5);
}

TEST_F(BalanceTest, NewAccountWithNegativeStatement) {
    LoadList({MakeRecord("20041012", 250.0, 0, true, "OPENING BALANCE")});
    view_current = 1;
    CheckBalance();
    EXPECT_EQ(BalanceDisplay(opening_balance), "-250.00");
}

// A record edited in place between two passes: the second pass, from its compact values, gives
// what a fresh pass gives, in both views, for every kind of change the pass depends on.
TEST_F(BalanceTest, ARecordChangedInPlaceIsSeenByTheNextPass) {
    struct Case {
        const char* what;
        std::function<void(AcctRecord&)> change;
    };
    const Case cases[] = {
        {"a payment", [](AcctRecord& r) { r.dAcctPaym = 31.5; }},
        {"a payment turned deposit",
         [](AcctRecord& r) {
             r.dAcctPaym = 0;
             r.dAcctDepos = 12;
         }},
        {"marked R", [](AcctRecord& r) { r.szAcctR[0] = RECONCILED_MARK; }},
        {"a damaged amount", [](AcctRecord& r) { r.dAcctPaym = std::nan(""); }},
    };
    for (int view : {0, 1}) {
        for (const Case& c : cases) {
            LoadList({Dep(100, true), Pay(30), Dep(5), Pay(10)});
            view_current = view;
            CheckBalance();
            ChangeRecord(*Nodes()[1]->pPAR, c.change);
            EXPECT_EQ(CompareCompactBalancePass(), "") << c.what << ", view " << view;
            ListClass::FreeList();
        }
    }
}

// A pass after edits restarts from the first row changed, taking up the sums kept before it:
// over an account of several blocks, edits anywhere (the first row, the last, a reconciled one,
// several between passes, views switched) give a pass identical to one from the first row.
TEST_F(BalanceTest, APassAfterEditsIsTheSameAsOneFromTheFirstRow) {
    std::vector<AcctRecord> records;
    for (int i = 0; i < 1100; ++i) records.push_back(i % 7 == 0 ? Dep(0.1 * (i % 13), i % 3 == 0) : Pay(0.07 * i));
    LoadList(records);
    const std::vector<ListNode*> nodes = Nodes();
    struct Edit {
        const char* what;
        std::vector<std::size_t> rows;
        double payment;
        int view;
    } edits[] = {
        {"the last row", {1099}, 12.5, 0},
        {"a row of the third block", {600}, 0.3, 0},
        {"the first row", {0}, 7, 0},
        {"two rows, the later first", {1050, 300}, 0.1, 0},
        {"a row edited back and forth", {256, 256}, 2, 0},
        {"an unreconciled row, Current view", {1090}, 4.25, 1},
        {"a reconciled row, Current view", {700}, 1, 1},
        {"a row after the view is switched", {1000}, 3, 0},
        {"an amount that cancels to zero", {257}, 0.0, 1},
    };
    view_current = 0;
    CheckBalance();
    for (const Edit& e : edits) {
        view_current = e.view;
        for (std::size_t row : e.rows)
            ChangeRecord(*nodes[row]->pPAR, [&](AcctRecord& r) {
                r.dAcctPaym = e.payment;
                r.dAcctDepos = 0;
            });
        EXPECT_EQ(CompareCompactBalancePass(), "") << e.what;
        CheckBalance();
    }
    // A mark set and taken away in the Current view: the reconciled total changes for every row.
    view_current = 1;
    ChangeRecord(*nodes[1098]->pPAR, [](AcctRecord& r) { r.szAcctR[0] = RECONCILED_MARK; });
    EXPECT_EQ(CompareCompactBalancePass(), "") << "marked R";
    CheckBalance();
    ChangeRecord(*nodes[1098]->pPAR, [](AcctRecord& r) { r.szAcctR[0] = ' '; });
    EXPECT_EQ(CompareCompactBalancePass(), "") << "the mark taken away";
}

// The check itself: a change made behind the pass's back is told, and the totals the program
// last saw are left as they were.
TEST_F(BalanceTest, TheCompactPassCheckTellsAChangeThePassWasNotToldOf) {
    LoadList({Dep(100, true), Pay(30), Dep(5), Pay(10)});
    view_current = 0;
    CheckBalance();
    Nodes()[1]->pPAR->dAcctPaym = 40;
    EXPECT_EQ(CompareCompactBalancePass(), "the Ending Balance differs");
    EXPECT_DOUBLE_EQ(ending_balance, 65);
}

}  // namespace
