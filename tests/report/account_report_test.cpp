// The printed account's pages, read back as the texts they hold: a range's own Ending Balance
// beside the account's two, and the totals kept together on the last page.
#include "report/account_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "storage/acct_file.h"
#include "tests/support/account_bytes.h"
#include "values/date.h"

namespace {

using platform::PrintPage;
using platform::PrintText;

// The opening balance of 1,000.00 on 1 January, then a payment of 10.00 on each of the nine
// days after it: the balance after 2 January is 990.00, after 10 January 910.00.
std::vector<AcctRecord> TenDays() {
    std::vector<AcctRecord> records{MakeRecord("20260101", 0, 1000, true, "OPENING BALANCE")};
    for (int day = 2; day <= 10; ++day) {
        const std::string date = std::string("202601") + (day < 10 ? "0" : "") + std::to_string(day);
        records.push_back(MakeRecord(date.c_str(), 10, 0, false, ("Payee " + std::to_string(day)).c_str()));
    }
    return records;
}

// The page and line of the first text that is exactly `label`.
struct Found {
    std::size_t page;
    double y;
};
std::optional<Found> Find(const std::vector<PrintPage>& pages, const std::string& label) {
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const PrintText& t : pages[p].texts)
            if (t.text == label) return Found{p, t.y};
    return std::nullopt;
}

// The amount on the line of `label`: the rightmost text of that line.
std::string AmountOf(const std::vector<PrintPage>& pages, const std::string& label) {
    const std::optional<Found> at = Find(pages, label);
    if (!at) return "(no \"" + label + "\")";
    const PrintText* rightmost = nullptr;
    for (const PrintText& t : pages[at->page].texts)
        if (t.y == at->y && (rightmost == nullptr || t.x > rightmost->x)) rightmost = &t;
    return rightmost->text;
}

bool Holds(const std::vector<PrintPage>& pages, const std::string& text) { return Find(pages, text).has_value(); }

class AccountReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        acct_header = MakeHeader("Household");
        date.SetDateFormat(0);
        view_current = 1;
    }
    void TearDown() override { ListClass::FreeList(); }
    std::vector<PrintPage> Lay(const std::string& from, const std::string& to, bool hide_reconciled = false) {
        ReportRequest request;
        request.from = from;
        request.to = to;
        request.today = "20260301";
        request.hide_reconciled = hide_reconciled;
        return LayOutAccount(request, date, platform::PAPER_A4);
    }
    Date date;
};

TEST_F(AccountReportTest, ARangeEndsWithItsOwnBalanceAndTheAccountsFollowNamedAsTheAccounts) {
    LoadList(TenDays());
    struct Case {
        const char* from;
        const char* to;
        const char* carried;  // nullptr: no carried line
        const char* ending;
    } cases[] = {
        {"20260104", "20260106", "980.00", "950.00"},  // inside the account
        {"20260104", "", "980.00", "910.00"},          // to the last transaction
        {"", "20260106", nullptr, "950.00"},           // from the first
        {"20260105", "20260105", "970.00", "960.00"},  // one day
        {"20260201", "", "910.00", "910.00"},          // after every transaction: the carried balance
        {"", "20251231", nullptr, "0.00"},             // before every transaction: nothing yet
    };
    for (const Case& c : cases) {
        const std::vector<PrintPage> pages = Lay(c.from, c.to);
        const std::string name = std::string(c.from) + ".." + c.to;
        EXPECT_EQ(AmountOf(pages, "Ending Balance"), c.ending) << name;
        if (c.carried) {
            EXPECT_EQ(AmountOf(pages, "Balance carried forward"), c.carried) << name;
        } else {
            EXPECT_FALSE(Holds(pages, "Balance carried forward")) << name;
        }
        EXPECT_EQ(AmountOf(pages, "Account's Opening Balance (reconciled)"), "1,000.00") << name;
        EXPECT_EQ(AmountOf(pages, "Account's Ending Balance"), "910.00") << name;
        EXPECT_FALSE(Holds(pages, "Opening Balance (reconciled)")) << name;
        // The range's balance comes first, after the range's last line.
        const std::optional<Found> own = Find(pages, "Ending Balance");
        const std::optional<Found> account = Find(pages, "Account's Ending Balance");
        ASSERT_TRUE(own && account) << name;
        EXPECT_LT(own->y, account->y) << name;
    }
}

TEST_F(AccountReportTest, TheWholeAccountEndsWithTheAccountsBalancesAsBefore) {
    LoadList(TenDays());
    const std::vector<PrintPage> pages = Lay("", "");
    EXPECT_EQ(AmountOf(pages, "Opening Balance (reconciled)"), "1,000.00");
    EXPECT_EQ(AmountOf(pages, "Ending Balance"), "910.00");
    EXPECT_FALSE(Holds(pages, "Account's Ending Balance"));
    EXPECT_FALSE(Holds(pages, "Balance carried forward"));
}

// Without the reconciled lines the range still ends with the balance after its last transaction,
// the balance the next range would carry forward.
TEST_F(AccountReportTest, ARangeWithoutItsReconciledLinesEndsWithTheBalanceAtItsEnd) {
    std::vector<AcctRecord> records = TenDays();
    records[5].szAcctR[0] = RECONCILED_MARK;  // 6 January, the range's last
    LoadList(records);
    const std::vector<PrintPage> pages = Lay("20260104", "20260106", true);
    EXPECT_FALSE(Holds(pages, "Payee 6"));
    EXPECT_TRUE(Holds(pages, "Payee 5"));
    EXPECT_EQ(AmountOf(pages, "Ending Balance"), "950.00");
    EXPECT_EQ(AmountOf(pages, "Account's Opening Balance (reconciled)"), "990.00");
    EXPECT_EQ(AmountOf(pages, "Account's Ending Balance"), "910.00");
    EXPECT_EQ(view_current, 1);  // the register's view is left as it was
}

// Whatever the number of lines, the range's balance and the account's two stand together on the
// last page, never split over a page break.
TEST_F(AccountReportTest, TheTotalsStandTogetherOnTheLastPage) {
    for (int n = 1; n <= 180; ++n) {
        std::vector<AcctRecord> records{MakeRecord("20260101", 0, 1000, true, "OPENING BALANCE")};
        for (int i = 1; i < n; ++i) records.push_back(MakeRecord("20260102", 1, 0, false, "Payee"));
        LoadList(records);
        for (bool ranged : {false, true}) {
            const std::vector<PrintPage> pages = Lay(ranged ? "20260101" : "", ranged ? "20260131" : "");
            ASSERT_FALSE(pages.empty());
            const std::size_t last = pages.size() - 1;
            const std::vector<std::string> totals =
                ranged ? std::vector<std::string>{"Ending Balance", "Account's Opening Balance (reconciled)",
                                                  "Account's Ending Balance"}
                       : std::vector<std::string>{"Opening Balance (reconciled)", "Ending Balance"};
            for (const std::string& label : totals) {
                const std::optional<Found> at = Find(pages, label);
                ASSERT_TRUE(at) << n << " " << label;
                EXPECT_EQ(at->page, last) << n << " lines, ranged " << ranged << ": " << label;
            }
            const std::string count = std::to_string(pages.size());
            EXPECT_TRUE(Holds(pages, "Page " + count + " of " + count)) << n;
            // A page break before the totals leaves the page before them holding transactions.
            if (last > 0) {
                EXPECT_TRUE(Holds(std::vector<PrintPage>{pages[last - 1]}, "Payee")) << n;
            }
        }
    }
}

}  // namespace
