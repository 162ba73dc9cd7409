// Moving between rows: storing and saving, the new transaction at the end, scrolling, clicks,
// and the order the save keeps.
#include <QGuiApplication>
#include <QStyleHints>

#include "program/typed_messages.h"
#include "tests/register/register_fixture.h"

namespace {

using namespace platform;

TEST_F(RegisterTest, DownFromTheLastTransactionAppendsANewOne) {
    struct Case {
        int count;
        int last_row;  // where the last transaction stands
    } cases[] = {{6, 5}, {19, 18}};
    for (const Case& c : cases) {
        Open(Daily(c.count));
        view_current = 0;
        top_record = 0;
        ListClass::SeekList(0);
        multiRecords.setRecords(list_c);
        multiRecords.setFocus(c.last_row, COL_DESC);
        Retype("edited");
        Key(VK_DOWN);
        // Stored and saved, then a new empty transaction has the focus in its Date field.
        EXPECT_EQ(Descriptions(FileRecords()).back(), "edited") << c.count;
        EXPECT_EQ(static_cast<int>(FileRecords().size()), c.count);
        EXPECT_EQ(ListDescriptions().back(), "") << c.count;
        const int new_row = c.last_row == 18 ? 18 : c.last_row + 1;
        EXPECT_EQ(Focus(), std::make_pair(new_row, COL_DATE)) << c.count;
        EXPECT_EQ(top_record, c.last_row == 18 ? 1 : 0) << c.count;
        EXPECT_EQ(T(new_row - 1, COL_DESC), "edited") << c.count;
        EXPECT_TRUE(messages.boxes().empty());
    }
}

TEST_F(RegisterTest, AnEmptyNewTransactionIsLeftUpwardAndRemoved) {
    Open(Daily(6));
    multiRecords.setFocus(5, COL_DESC);
    Key(VK_DOWN);
    ASSERT_EQ(Focus(), std::make_pair(6, COL_DATE));
    // Down or Tab without a date: the date message, and nothing moves.
    for (int vk : {VK_DOWN, VK_TAB}) {
        messages.Clear();
        Key(vk);
        EXPECT_EQ(Captions(), std::vector<std::string>{"Incorrect Date Format"}) << vk;
        EXPECT_EQ(Focus(), std::make_pair(6, COL_DATE)) << vk;
    }
    messages.Clear();
    Key(VK_UP);
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_EQ(Focus(), std::make_pair(5, COL_DATE));
    EXPECT_EQ(ListDescriptions().size(), 6u);
    EXPECT_EQ(list_dd[6], nullptr);
    EXPECT_EQ(T(6, COL_DATE), "");
}

TEST_F(RegisterTest, ANewTransactionWithContentButNoDateHoldsEveryKey) {
    Open(Daily(3));
    multiRecords.setFocus(2, COL_DATE);
    Key(VK_DOWN);
    multiRecords.setFocus(3, COL_DESC);
    Type("no date");
    for (int vk : {VK_UP, VK_DOWN, VK_TAB, VK_NEXT}) {
        messages.Clear();
        Key(vk);
        EXPECT_EQ(Captions(), std::vector<std::string>{"Incorrect Date Format"}) << vk;
        EXPECT_EQ(Focus().first, 3) << vk;
    }
    EXPECT_EQ(ListDescriptions().size(), 4u);
}

TEST_F(RegisterTest, PagesMoveByEighteen) {
    struct Case {
        int count;
        int top;  // top_record before
        int row;  // focused row before
        int key;
        int top_after;
        int row_after;  // in the Date field
    } cases[] = {
        {10, 0, 2, VK_NEXT, 0, 9},     // the window is not full: to the last shown row
        {60, 0, 4, VK_NEXT, 18, 4},    // a full window: row 18's transaction comes to the top
        {60, 5, 3, VK_PRIOR, 0, 0},    // from the first visible transaction
        {60, 40, 3, VK_PRIOR, 22, 3},  // 18 back, the row kept
    };
    for (const Case& c : cases) {
        Open(Daily(c.count));
        top_record = c.top;
        ListClass::SeekList(top_record);
        multiRecords.setRecords(list_c);
        multiRecords.setFocus(c.row, COL_DESC);
        Key(c.key);
        EXPECT_EQ(top_record, c.top_after) << c.count << " " << c.key;
        EXPECT_EQ(Focus(), std::make_pair(c.row_after, COL_DATE)) << c.count << " " << c.key;
        EXPECT_EQ(T(0, COL_DESC), "t" + std::to_string(c.top_after));
    }
}

TEST_F(RegisterTest, UpInTheFirstRowOfTheListBeeps) {
    Open(Daily(3));
    top_record = 0;
    ListClass::SeekList(0);
    multiRecords.setRecords(list_c);
    multiRecords.setFocus(0, COL_NUM);
    Key(VK_UP);
    EXPECT_EQ(messages.beeps(), 1);
    EXPECT_EQ(Focus(), std::make_pair(0, COL_NUM));
}

TEST_F(RegisterTest, ClicksBelowTheRowsActAsDownOrStopAtTheLast) {
    Open(Daily(4));
    multiRecords.setFocus(1, COL_DESC);
    Click(6, COL_NUM);  // two or more rows below the last: the focus goes to the last row
    EXPECT_EQ(Focus().first, 3);
    Click(4, COL_NUM);  // just below: Down from the last transaction
    EXPECT_EQ(Focus(), std::make_pair(4, COL_DATE));
    EXPECT_EQ(ListDescriptions().size(), 5u);
    // A click on another shown row removes the empty new transaction again.
    Click(2, COL_DESC);
    EXPECT_EQ(Focus(), std::make_pair(2, COL_DESC));
    EXPECT_EQ(ListDescriptions().size(), 4u);
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(RegisterTest, ClickingAnotherRowSavesAndWithinTheRowOnlyStores) {
    Open(Daily(4));
    const std::string before = ReadBytes("BRASS1.BLF");
    multiRecords.setFocus(1, COL_DESC);
    Retype("changed");
    Click(1, COL_NUM);  // the same row: stored, not saved
    EXPECT_EQ(Focus(), std::make_pair(1, COL_NUM));
    EXPECT_STREQ(list_dd[1]->pPAR->szAcctDesc, "changed");
    EXPECT_EQ(ReadBytes("BRASS1.BLF"), before);
    const int thumb = GetScrollPos(scrollBar, SB_CTL);
    Click(3, COL_DESC);  // another row: saved
    EXPECT_EQ(Focus(), std::make_pair(3, COL_DESC));
    EXPECT_EQ(Descriptions(FileRecords())[1], "changed");
    EXPECT_EQ(GetScrollPos(scrollBar, SB_CTL), thumb);  // clicks leave the thumb alone
}

TEST_F(RegisterTest, ABadDateHoldsTheFocusAgainstClicks) {
    Open(Daily(4));
    multiRecords.setFocus(1, COL_DATE);
    Retype("02/30/26");
    Click(3, COL_DESC);
    EXPECT_EQ(Captions(), std::vector<std::string>{"Incorrect Date Format"});
    EXPECT_EQ(Focus(), std::make_pair(1, COL_DATE));
}

TEST_F(RegisterTest, MarkingReconciledInTheCurrentViewHidesTheTransaction) {
    Open(Daily(4));
    multiRecords.setFocus(1, COL_R);
    Type("R");
    Key(VK_TAB);
    EXPECT_EQ(T(1, COL_DESC), "t2");  // t1 left the window
    EXPECT_EQ(rec_displayed, 2);
    multiRecords.setFocus(1, COL_R);
    Type("R");
    Key(VK_DOWN);  // saved; the next one moves into the focused row
    EXPECT_EQ(T(1, COL_DESC), "t3");
    EXPECT_EQ(Focus().first, 1);
    const auto saved = FileRecords();
    EXPECT_STREQ(saved[1].szAcctR, "R");
    EXPECT_STREQ(saved[2].szAcctR, "R");
}

// A click within the row stores it without a redraw: the transaction just marked R keeps its row,
// and every row is still read back into the transaction it shows.
TEST_F(RegisterTest, MarkedReconciledAndClickedWithinItsRowTheRowsKeepTheirTransactions) {
    Open(Daily(6));
    multiRecords.setFocus(2, COL_R);
    Type("R");
    Click(2, COL_DESC);
    ASSERT_EQ(Focus(), std::make_pair(2, COL_DESC));
    for (int r = 0; r <= rec_displayed; ++r)
        EXPECT_EQ(FieldText(list_dd[static_cast<std::size_t>(r)]->pPAR->szAcctDesc), T(r, COL_DESC)) << r;
    Retype("marked");
    Key(VK_DOWN);  // saved; the marked one leaves the window
    const auto saved = FileRecords();
    EXPECT_EQ(Descriptions(saved), (std::vector<std::string>{"t0", "t1", "marked", "t3", "t4", "t5"}));
    EXPECT_STREQ(saved[2].szAcctR, "R");
    EXPECT_STREQ(saved[3].szAcctR, "");
    EXPECT_STREQ(saved[3].szAcctDate, "20260104");
    EXPECT_EQ(T(2, COL_DESC), "t3");
}

// Clicking another row saves a transaction just marked R, which then leaves the Current view; the
// focus lands on the transaction clicked, which has moved up a row.
TEST_F(RegisterTest, ClickingAnotherRowHidesATransactionJustMarkedReconciled) {
    for (bool moved_within_row : {false, true}) {
        Open(Daily(6));
        multiRecords.setFocus(1, COL_R);
        Type("R");
        if (moved_within_row) Click(1, COL_DESC);
        Click(3, COL_DESC);
        EXPECT_STREQ(FileRecords()[1].szAcctR, "R") << moved_within_row;
        EXPECT_EQ(T(1, COL_DESC), "t2") << moved_within_row;
        EXPECT_EQ(rec_displayed, 4) << moved_within_row;
        EXPECT_EQ(Focus(), std::make_pair(2, COL_DESC)) << moved_within_row;
        EXPECT_EQ(T(2, COL_DESC), "t3") << moved_within_row;
    }
}

TEST_F(RegisterTest, TheSaveMovesTheEditedRecordToItsDate) {
    struct Case {
        const char* typed;  // the new date of the last transaction, t3 (2026-01-04)
        std::vector<std::string> order;
    } cases[] = {
        {"12/31/25", {"t3", "t0", "t1", "t2"}},  // to the top, one exchange a step
        {"01/02/26", {"t0", "t1", "t3", "t2"}},  // same day as t1, no numbers: after it
        {"01/04/26", {"t0", "t1", "t2", "t3"}},
    };
    for (const Case& c : cases) {
        Open(Daily(4));
        multiRecords.setFocus(3, COL_DATE);
        Retype(c.typed);
        Key(VK_UP);
        EXPECT_EQ(Descriptions(FileRecords()), c.order) << c.typed;
        EXPECT_EQ(ListDescriptions(), c.order) << c.typed;
    }
}

// A stored year outside 1980 to 2079 shows as two digits that would read back a century off.
TEST_F(RegisterTest, AStoredDateKeepsItsCenturyWhenItsRowChanges) {
    Open({Tx("19750302", 5, 0, "Old"), Tx("20260105", 1, 0, "Coffee")});
    multiRecords.setFocus(0, COL_DESC);
    ASSERT_EQ(Focus(), std::make_pair(0, COL_DESC));
    Retype("Older");
    Key(VK_DOWN);  // stored and saved
    ASSERT_EQ(Focus().first, 1);
    const auto saved = FileRecords();
    ASSERT_EQ(Descriptions(saved), (std::vector<std::string>{"Older", "Coffee"}));
    EXPECT_STREQ(saved[0].szAcctDate, "19750302");
    EXPECT_EQ(saved[0].iAcctYear, 1975);
    EXPECT_EQ(saved[0].iAcctDay, 61);
    // A date typed anew follows the two-digit rule.
    multiRecords.setFocus(0, COL_DATE);
    Retype("03/03/75");
    Key(VK_DOWN);
    EXPECT_EQ(Descriptions(FileRecords()), (std::vector<std::string>{"Coffee", "Older"}));
    EXPECT_STREQ(FileRecords()[1].szAcctDate, "20750303");
}

TEST_F(RegisterTest, ChequeNumbersOrderTransactionsOfOneDay) {
    std::vector<AcctRecord> records = {Tx("20260105", 1, 0, "a", "105"), Tx("20260105", 1, 0, "b", "")};
    Open(records);
    multiRecords.setFocus(1, COL_NUM);
    Type("101");
    Key(VK_UP);
    EXPECT_EQ(Descriptions(FileRecords()), (std::vector<std::string>{"b", "a"}));
}

TEST_F(RegisterTest, TheScrollbarFollowsTheFocusedTransaction) {
    Open(Daily(40));
    int low = -1, high = -1;
    GetScrollRange(scrollBar, SB_CTL, &low, &high);
    EXPECT_EQ(high, 39);
    multiRecords.setFocus(5, COL_DESC);
    Key(VK_UP);
    EXPECT_EQ(GetScrollPos(scrollBar, SB_CTL), top_record + 4);
    // The scrollbar's own line step acts as the key does.
    SendScroll(mainWindow, SB_LINEUP, scrollBar);
    EXPECT_EQ(Focus(), std::make_pair(3, COL_DESC));
}

TEST_F(RegisterTest, TheThumbMovesTheWindowToItsPosition) {
    Open(Daily(100));
    SendScroll(mainWindow, MAKELONG(SB_THUMBPOSITION, 40), scrollBar);
    EXPECT_EQ(top_record, 40);
    EXPECT_EQ(T(0, COL_DESC), "t40");
    EXPECT_EQ(Focus(), std::make_pair(0, COL_DATE));
}

TEST_F(RegisterTest, AfterTheThumbTheNextKeyActsInTheDateFieldItLandedIn) {
    Open(Daily(10));
    // Position 6 of a short list: row 6, whose column 6 would be the Balance column.
    SendScroll(mainWindow, MAKELONG(SB_THUMBPOSITION, 6), scrollBar);
    ASSERT_EQ(Focus(), std::make_pair(6, COL_DATE));
    Key(VK_TAB);
    EXPECT_EQ(Focus(), std::make_pair(6, COL_NUM));
}

TEST_F(RegisterTest, AThumbMoveHidesATransactionJustMarkedReconciled) {
    Open(Daily(10));
    multiRecords.setFocus(2, COL_R);
    Type("R");
    SendScroll(mainWindow, MAKELONG(SB_THUMBPOSITION, 5), scrollBar);
    EXPECT_EQ(T(2, COL_DESC), "t3");  // t2 left the window
    EXPECT_EQ(rec_displayed, 8);
}

TEST_F(RegisterTest, AnAmountStoredByTheThumbMovesTheBalancesShown) {
    Open(Daily(10));  // a payment of 1.00 a day: balances -1.00 to -10.00
    multiRecords.setFocus(3, COL_PAYMENT);
    Retype("100.00");
    SendScroll(mainWindow, MAKELONG(SB_THUMBPOSITION, 6), scrollBar);  // the whole list fits: no scrolling
    ASSERT_EQ(Focus(), std::make_pair(6, COL_DATE));
    EXPECT_EQ(T(2, COL_BALANCE), "-3.00");
    EXPECT_EQ(T(3, COL_BALANCE), "-103.00");
    EXPECT_EQ(T(9, COL_BALANCE), "-109.00");
    EXPECT_EQ(GetWindowText(fieldWindows[ENDING_BALANCE_ID - FIRST_FIELD_ID]), "-109.00");
}

// An empty new transaction is left by the thumb as by a click on another row: removed, so that no
// row without a date stays behind to refuse the next command.
TEST_F(RegisterTest, TheThumbRemovesAnEmptyNewTransactionItLeaves) {
    for (int position : {2, 6}) {  // a shown transaction; the empty one's own place, gone with it
        Open(Daily(6));
        multiRecords.setFocus(5, COL_DESC);
        Key(VK_DOWN);
        ASSERT_EQ(Focus(), std::make_pair(6, COL_DATE));
        SendScroll(mainWindow, MAKELONG(SB_THUMBPOSITION, position), scrollBar);
        EXPECT_EQ(ListDescriptions().size(), 6u) << position;
        EXPECT_EQ(list_dd[6], nullptr) << position;
        EXPECT_EQ(rec_displayed, 5) << position;
        const int row = std::min(position, 5);
        EXPECT_EQ(Focus(), std::make_pair(row, COL_DATE)) << position;
        EXPECT_EQ(multiRecords.focus, row) << position;
        Key(VK_TAB);
        Key(VK_TAB);
        Retype("edited");
        EXPECT_EQ(multiRecords.GetAllInput(), 1) << position;
        EXPECT_TRUE(messages.boxes().empty()) << position;
        EXPECT_EQ(FieldText(list_dd[static_cast<std::size_t>(row)]->pPAR->szAcctDesc), "edited") << position;
    }
}

TEST_F(RegisterTest, AnEditLeftWithoutASaveIsPutInOrderByTheNextSave) {
    Open(Daily(4));
    multiRecords.setFocus(0, COL_DATE);
    Retype("01/09/26");
    Click(4, COL_NUM);  // the row below the last: stored, then Down from the last row, which saves
    EXPECT_EQ(Descriptions(FileRecords()), (std::vector<std::string>{"t1", "t2", "t3", "t0"}));
}

// A record still out of place does not stop the focused one short of its place.
TEST_F(RegisterTest, TheSaveOrdersTheFocusedRecordPastAnotherLeftOutOfPlace) {
    Open(Daily(6));
    multiRecords.setFocus(1, COL_DATE);
    Retype("01/09/26");                                                // t1, after t5
    SendScroll(mainWindow, MAKELONG(SB_THUMBPOSITION, 0), scrollBar);  // stored, not saved
    ASSERT_EQ(Focus(), std::make_pair(0, COL_DATE));
    Retype("01/07/26");  // t0, after t5 but before t1 as it now stands
    Key(VK_DOWN);
    const std::vector<std::string> order = {"t2", "t3", "t4", "t5", "t0", "t1"};
    EXPECT_EQ(Descriptions(FileRecords()), order);
    EXPECT_EQ(ListDescriptions(), order);
}

// A notch of the wheel over a field or the scrollbar is three clicks on the scrollbar's arrow:
// each row left is stored and saved as the arrow leaves it.
TEST_F(RegisterTest, AWheelNotchMovesAsThreeClicksOnTheArrow) {
    Open(Daily(40));
    multiRecords.setFocus(5, COL_DESC);
    Retype("changed");
    Wheel(F(5, COL_DESC), -WHEEL_DELTA);  // toward the user: down
    EXPECT_EQ(Focus(), std::make_pair(8, COL_DESC));
    EXPECT_EQ(Descriptions(FileRecords())[27], "changed");
    EXPECT_EQ(GetScrollPos(scrollBar, SB_CTL), top_record + 8);
    Wheel(scrollBar, 2 * WHEEL_DELTA);  // two notches up, over the scrollbar
    EXPECT_EQ(Focus(), std::make_pair(2, COL_DESC));
    Wheel(F(2, COL_PAYMENT), WHEEL_DELTA);  // past the top row the window scrolls
    EXPECT_EQ(Focus(), std::make_pair(0, COL_DESC));
    EXPECT_EQ(top_record, 21);
    // Down past the last transaction appends a new one, as the arrow does.
    multiRecords.setFocus(16, COL_DATE);
    Wheel(F(16, COL_DATE), -WHEEL_DELTA);
    EXPECT_EQ(Focus(), std::make_pair(18, COL_DATE));
    EXPECT_EQ(T(18, COL_DESC), "");
    EXPECT_EQ(ListDescriptions().size(), 41u);
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(RegisterTest, TouchpadPartsOfANotchAddUpAndTurningBackDropsThem) {
    Open(Daily(40));
    multiRecords.setFocus(9, COL_NUM);
    Wheel(F(9, COL_NUM), -40);
    Wheel(F(9, COL_NUM), -40);
    EXPECT_EQ(Focus(), std::make_pair(9, COL_NUM));
    Wheel(F(9, COL_NUM), -40);
    EXPECT_EQ(Focus(), std::make_pair(12, COL_NUM));
    Wheel(F(12, COL_NUM), -80);
    Wheel(F(12, COL_NUM), 40);  // turned back: the part downward is dropped
    Wheel(F(12, COL_NUM), 40);
    EXPECT_EQ(Focus(), std::make_pair(12, COL_NUM));
    Wheel(F(12, COL_NUM), 40);
    EXPECT_EQ(Focus(), std::make_pair(9, COL_NUM));
}

TEST_F(RegisterTest, AWheelNotchScrollsTheDesktopsLines) {
    Open(Daily(40));
    QStyleHints* hints = QGuiApplication::styleHints();
    const int lines = hints->wheelScrollLines();
    hints->setWheelScrollLines(1);
    multiRecords.setFocus(9, COL_NUM);
    Wheel(F(9, COL_NUM), -WHEEL_DELTA);
    hints->setWheelScrollLines(lines);
    EXPECT_EQ(Focus(), std::make_pair(10, COL_NUM));
}

// A line the register refuses, or one with nowhere to go, is told once for the notch.
TEST_F(RegisterTest, ARefusedWheelLineIsToldOnce) {
    Open(Daily(10));
    multiRecords.setFocus(4, COL_DATE);
    Retype("99/99/99");
    Wheel(F(4, COL_DATE), -WHEEL_DELTA);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Incorrect Date Format"}));
    EXPECT_EQ(Focus(), std::make_pair(4, COL_DATE));
    Retype("01/05/26");
    multiRecords.setFocus(1, COL_DESC);
    messages.Clear();
    Wheel(F(1, COL_DESC), WHEEL_DELTA);
    EXPECT_EQ(Focus(), std::make_pair(0, COL_DESC));
    EXPECT_EQ(messages.beeps(), 1);
}

}  // namespace
