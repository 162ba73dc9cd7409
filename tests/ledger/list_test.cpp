// The list of transactions: making, walking, seeking, freeing.
#include "ledger/list.h"

#include <gtest/gtest.h>

#include "ledger/balance.h"
#include "ledger/testing/node_limit.h"
#include "tests/support/account_bytes.h"

namespace {

// Each test works on the program's global list, so the teardown frees it, lifts the node limit and
// puts the view back to 1; otherwise one test's state would reach the next.
class ListTest : public ::testing::Test {
  protected:
    void SetUp() override { view_current = 1; }
    void TearDown() override {
        ListClass::FreeList();
        LimitNodesForTesting(0);
        view_current = 1;
    }
    // Descriptions identify the records: "u0", "u1" unreconciled, "r0" reconciled.
    static void Load(const std::string& marks) {
        std::vector<AcctRecord> records;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            // The position is part of the name, so "uru" loads u0, r1, u2 and a test can tell
            // exactly which record it landed on.
            std::string desc = std::string(1, marks[i]) + std::to_string(i);
            records.push_back(MakeRecord("20040101", 0, 0, marks[i] == 'r', desc.c_str()));
        }
        LoadList(records);
    }
    static std::string Cursor() { return list_c ? list_c->pPAR->szAcctDesc : "null"; }
};

TEST_F(ListTest, MakeListOnEmptyListIsHeadTailAndCursor) {
    ListNode* node = ListClass::MakeList();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(list_h, node);
    EXPECT_EQ(list_t, node);
    EXPECT_EQ(list_c, node);
    const AcctRecord zero{};
    EXPECT_EQ(std::memcmp(node->pPAR, &zero, sizeof zero), 0);

    // A second node goes in at the tail, linked both ways, while the cursor stays on the first.
    ListNode* second = ListClass::MakeList();
    EXPECT_EQ(list_t, second);
    EXPECT_EQ(list_c, node);
    EXPECT_EQ(second->pPrevious, node);
    EXPECT_EQ(node->pNext, second);
}

TEST_F(ListTest, FreeListNullsEveryPointerAndStartsAfresh) {
    Load("uuu");
    // Sets list_w, so that finding it null after the free means something.
    ListClass::StepList();
    ListClass::FreeList();
    EXPECT_EQ(list_h, nullptr);
    EXPECT_EQ(list_t, nullptr);
    EXPECT_EQ(list_c, nullptr);
    EXPECT_EQ(list_w, nullptr);
    ListNode* node = ListClass::MakeList();
    EXPECT_EQ(list_h, node);
    EXPECT_EQ(node->pPrevious, nullptr);
    EXPECT_EQ(node->pNext, nullptr);
}

TEST_F(ListTest, RecordsComeBackZeroAfterReuse) {
    Load("uu");
    ListNode* last = list_t;
    // The tail is unlinked by hand before its release; otherwise the list would still lead to a
    // released node.
    list_t = last->pPrevious;
    list_t->pNext = nullptr;
    ListClass::ReleaseNode(last);
    ListNode* reused = ListClass::NewNode();
    const AcctRecord zero{};
    EXPECT_EQ(std::memcmp(reused->pPAR, &zero, sizeof zero), 0);
    EXPECT_EQ(reused->pNext, nullptr);
    // The node was never linked into the list, so the test gives it back itself.
    ListClass::ReleaseNode(reused);
}

// n counts visible records from zero: in "urruru" view 1 shows u0, u3 and u5, so n = 1 gives u3,
// while view 0 counts all and n = 2 gives r2. When n runs past the end the cursor rests on the
// tail, even a hidden one, as "uur" with n = 5 shows.
struct SeekCase {
    const char* marks;
    int view;
    int n;
    const char* cursor;
};

TEST_F(ListTest, SeekListCountsVisibleRecordsOnly) {
    SeekCase cases[] = {
        {"rrr", 1, 0, "r2"},     // every record reconciled: the last node
        {"rruu", 1, 0, "u2"},    // first unreconciled
        {"urruru", 1, 1, "u3"},  // hidden records skipped between visible ones
        {"urruru", 1, 2, "u5"}, {"urruru", 0, 2, "r2"}, {"uuu", 0, 9, "u2"},  // never past the tail
        {"uur", 1, 5, "r2"},    {"ur", 1, 3, "r1"},
    };
    // Walked, and found in the compact values a pass leaves.
    for (const bool after_pass : {false, true}) {
        for (const SeekCase& c : cases) {
            view_current = c.view;
            // Loaded afresh for each case, so the round without a pass has no values from an
            // earlier one to seek in.
            Load(c.marks);
            if (after_pass) CheckBalance();
            ListClass::SeekList(c.n);
            EXPECT_EQ(Cursor(), c.cursor) << c.marks << " view " << c.view << " n " << c.n << " pass " << after_pass;
        }
    }
}

// Past eight marks at a time: every row of a long list, both views, as the walk finds it.
TEST_F(ListTest, SeekListAfterAPassFindsWhatTheWalkFinds) {
    std::string marks;
    // Rows 31 to 49 form a hidden run longer than two groups of eight, and 77 rows leave a last
    // group of only five.
    for (int i = 0; i < 77; ++i) marks += (i % 3 == 0 || (i > 30 && i < 50)) ? 'r' : 'u';
    for (int view : {0, 1}) {
        view_current = view;
        // Starts below the first row and ends beyond the last, so both ends are compared as well.
        for (int n = -1; n < 80; ++n) {
            Load(marks);
            ListClass::SeekList(n);
            const std::string walked = Cursor();
            CheckBalance();
            ListClass::SeekList(n);
            EXPECT_EQ(Cursor(), walked) << "view " << view << " n " << n;
        }
    }
}

TEST_F(ListTest, SeekListOnEmptyListLeavesNoCursor) {
    ListClass::SeekList(3);
    EXPECT_EQ(list_c, nullptr);
}

TEST_F(ListTest, LastScreenfulLeavesTheBottomRowFree) {
    // The top row is the count less 18, never below zero: 19 records give 1, and 40 give 22.
    for (auto [count, top] : {std::pair{17, 0}, {18, 0}, {19, 1}, {40, 22}}) {
        Load(std::string(count, 'u'));
        // No balance pass runs here, so the count is set by hand.
        rec_count = count;
        ListClass::SeekLastScreenful();
        EXPECT_EQ(top_record, top) << count;
        EXPECT_EQ(Cursor(), "u" + std::to_string(top)) << count;
    }
}

TEST_F(ListTest, StepListWalksFromTheHead) {
    Load("uru");
    // With no walking position, the first step lands on the head; hence the loop steps before it
    // reads list_w.
    list_w = nullptr;
    std::string walked;
    do {
        ListClass::StepList();
        walked += list_w->pPAR->szAcctDesc;
    } while (list_w->pNext != nullptr);
    EXPECT_EQ(walked, "u0r1u2");
}

TEST_F(ListTest, MakeListReportsMemoryShortageAndKeepsTheList) {
    Load("uu");
    // The limit equals the two nodes already loaded, so the next one is refused, and the tail must
    // not be left pointing at a node that was never made.
    LimitNodesForTesting(2);
    EXPECT_EQ(ListClass::MakeList(), nullptr);
    EXPECT_EQ(Nodes().size(), 2u);
    EXPECT_EQ(list_t->pNext, nullptr);
}

}  // namespace
