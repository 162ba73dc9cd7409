// Typing into the grid: what marks the account changed, what each field accepts, and where the
// focus goes when a field is left.
#include "tests/register/register_fixture.h"

namespace {

using namespace platform;

void Control(char key) { test::PressKey(key, false, true); }  // Ctrl+C, Ctrl+V, Ctrl+X

TEST_F(RegisterTest, OpeningShowsTheLastScreenfulWithTheFocusInTheFreeRowsDate) {
    Open(Daily(30));
    EXPECT_EQ(top_record, 12);
    EXPECT_EQ(T(0, COL_DESC), "t12");
    EXPECT_EQ(T(17, COL_DESC), "t29");
    EXPECT_EQ(rec_displayed, 17);
    EXPECT_EQ(Focus(), std::make_pair(17, COL_DATE));
    EXPECT_EQ(T(17, COL_PAYMENT), "1.00");
    EXPECT_EQ(T(17, COL_BALANCE), "-30.00");
    EXPECT_EQ(GetWindowText(fieldWindows[ENDING_BALANCE_ID - FIRST_FIELD_ID]), "-30.00");
    EXPECT_EQ(GetWindowText(mainWindow), "Brassleaf - [Household]");
}

TEST_F(RegisterTest, WhatTypingMarksAsAChange) {
    Open({Tx("20260105", 1234.5, 0, "Rent")});
    struct Case {
        const char* what;
        std::function<void()> act;
        int marked;
    } cases[] = {
        {"a letter", [] { Type("a"); }, 1},        {"a space", [] { Type(" "); }, 1},
        {"Backspace", [] { Key(VK_BACK); }, 1},    {"Delete in an empty field", [] { Key(VK_DELETE); }, 1},
        {"a cursor key", [] { Key(VK_LEFT); }, 0},
    };
    for (const Case& c : cases) {
        multiRecords.setFocus(0, COL_NUM);
        needs_saving = 0;
        c.act();
        EXPECT_EQ(needs_saving, c.marked) << c.what;
    }
}

// Whatever changed the text, the row move saves it: the file holds what the field shows.
TEST_F(RegisterTest, EveryEditThatChangesTheTextIsSaved) {
    // The clipboard is filled as a user fills it: "Next" copied from the row below.
    const auto paste = [] {
        multiRecords.setFocus(1, COL_DESC);
        Control('C');
        multiRecords.setFocus(0, COL_DESC);
        SendMessage(F(0, COL_DESC), EM_SETSEL, 4, 4);
        Control('V');
    };
    struct Case {
        const char* what;
        int caret;  // where the caret stands in "Rent" before the edit
        std::function<void()> act;
        const char* text;
        int marked;
    } cases[] = {
        {"a letter", 4, [] { Type("a"); }, "Renta", 1},
        {"a space", 4, [] { Type(" "); }, "Rent ", 1},
        {"a space inside", 2, [] { Type(" "); }, "Re nt", 1},
        {"an accented letter", 4, [] { Type("\xe9"); }, "Rent\xe9", 1},
        {"an n with tilde", 0, [] { Type("\xf1"); }, "\xf1Rent", 1},
        {"the euro sign, code 128", 4, [] { Type("\x80"); }, "Rent\x80", 1},
        {"Backspace", 4, [] { Key(VK_BACK); }, "Ren", 1},
        {"Delete", 0, [] { Key(VK_DELETE); }, "ent", 1},
        {"Delete at the end, which marks a change all the same", 4, [] { Key(VK_DELETE); }, "Rent", 1},
        {"a paste", 4, paste, "RentNext", 1},
        {"a cut", 4,
         [] {
             SendMessage(F(0, COL_DESC), EM_SETSEL, 1, 3);
             Control('X');
         },
         "Rt", 1},
        {"a cursor key", 4, [] { Key(VK_LEFT); }, "Rent", 0},
        {"Home", 4, [] { Key(VK_HOME); }, "Rent", 0},
    };
    for (const Case& c : cases) {
        Open({Tx("20260105", 12, 0, "Rent"), Tx("20260106", 5, 0, "Next")});
        multiRecords.setFocus(0, COL_DESC);
        SendMessage(F(0, COL_DESC), EM_SETSEL, c.caret, c.caret);
        needs_saving = 0;
        c.act();
        EXPECT_EQ(T(0, COL_DESC), c.text) << c.what;
        EXPECT_EQ(needs_saving, c.marked) << c.what;
        Key(VK_DOWN);
        EXPECT_EQ(Focus(), std::make_pair(1, COL_DESC)) << c.what;
        EXPECT_EQ(Descriptions(FileRecords()), (std::vector<std::string>{c.text, "Next"})) << c.what;
    }
    EXPECT_TRUE(messages.boxes().empty());
}

// A paste into the free row's Description, before it has a date, is an edit all the same.
TEST_F(RegisterTest, AnEditInTheNewRowBeforeItsDateIsMarked) {
    Open({Tx("20260105", 12, 0, "Rent")});
    Key(VK_DOWN);
    ASSERT_EQ(Focus(), std::make_pair(1, COL_DATE));
    multiRecords.setFocus(0, COL_DESC);
    Control('C');
    multiRecords.setFocus(1, COL_DESC);
    needs_saving = 0;
    Control('V');
    EXPECT_EQ(T(1, COL_DESC), "Rent");
    EXPECT_EQ(needs_saving, 1);
}

// Escape gives the field back what it showed when it got the focus, Ctrl+Z takes back the last
// edit and Ctrl+A selects the text; none of them moves the focus, and a change of the text is an
// edit the next row move saves.
TEST_F(RegisterTest, EscapeUndoAndSelectAllWorkInTheField) {
    Open({Tx("20260105", 12, 0, "Rent"), Tx("20260106", 5, 0, "Next")});
    multiRecords.setFocus(0, COL_DESC);
    needs_saving = 0;
    Control('A');
    EXPECT_EQ(SendMessage(F(0, COL_DESC), EM_GETSEL, 0, 0), static_cast<LRESULT>(MAKELONG(0, 4)));
    EXPECT_EQ(needs_saving, 0);
    SendMessage(F(0, COL_DESC), EM_SETSEL, 4, 4);
    Control('A');
    EXPECT_EQ(SendMessage(F(0, COL_DESC), EM_GETSEL, 0, 0), static_cast<LRESULT>(MAKELONG(0, 4)));
    Type("Gas");
    Key(VK_ESCAPE);
    EXPECT_EQ(T(0, COL_DESC), "Rent");
    EXPECT_EQ(SendMessage(F(0, COL_DESC), EM_GETSEL, 0, 0), static_cast<LRESULT>(MAKELONG(0, 4)));
    EXPECT_EQ(Focus(), std::make_pair(0, COL_DESC));
    Control('Z');  // the Escape is an edit like another: taken back, the typing is there again
    EXPECT_EQ(T(0, COL_DESC), "Gas");
    SendMessage(F(0, COL_DESC), EM_SETSEL, 3, 3);
    Type("ket");
    needs_saving = 0;
    Control('Z');
    EXPECT_EQ(T(0, COL_DESC), "Gas");
    EXPECT_EQ(needs_saving, 1);
    EXPECT_EQ(Focus(), std::make_pair(0, COL_DESC));
    Key(VK_DOWN);
    EXPECT_EQ(Descriptions(FileRecords()), (std::vector<std::string>{"Gas", "Next"}));
    // Escape with nothing typed changes nothing.
    needs_saving = 0;
    Key(VK_ESCAPE);
    EXPECT_EQ(T(1, COL_DESC), "Next");
    EXPECT_EQ(needs_saving, 0);
    EXPECT_TRUE(messages.boxes().empty());
}

// What Escape gives back is what the field showed when the focus came to it: after a refusal
// that kept the focus there, the text from before the typing; in a field left and entered again,
// what it showed then; in a field that now shows another transaction, that one's.
TEST_F(RegisterTest, EscapeGivesBackWhatTheFieldShowedWhenTheFocusCame) {
    Open(Daily(40, 12));
    multiRecords.setFocus(5, COL_PAYMENT);
    Retype("12a");
    Key(VK_TAB);
    ASSERT_EQ(Captions(), (std::vector<std::string>{"Amount Error"}));
    Key(VK_ESCAPE);
    EXPECT_EQ(T(5, COL_PAYMENT), "12.00");
    Key(VK_TAB);
    EXPECT_EQ(Focus(), std::make_pair(5, COL_DEPOSIT));

    multiRecords.setFocus(3, COL_DESC);
    Retype("Gas");
    Click(3, COL_NUM);
    Click(3, COL_DESC);
    Type("x");
    Key(VK_ESCAPE);
    EXPECT_EQ(T(3, COL_DESC), "Gas");

    multiRecords.setFocus(0, COL_DESC);
    Retype("zz");
    Key(VK_UP);  // the window scrolls: the row now shows the transaction before
    ASSERT_EQ(T(0, COL_DESC), "t21");
    needs_saving = 0;
    Key(VK_ESCAPE);
    EXPECT_EQ(T(0, COL_DESC), "t21");
    EXPECT_EQ(needs_saving, 0);
}

TEST_F(RegisterTest, MovementKeysReachTheEngineAndNeverTheControl) {
    Open(Daily(3));
    multiRecords.setFocus(1, COL_DESC);
    SendMessage(F(1, COL_DESC), EM_SETSEL, 1, 1);  // the caret after the first character
    for (int vk : {VK_PRIOR, VK_NEXT}) {
        Key(vk);
        EXPECT_EQ(T(1, COL_DESC), "t1");
    }
    // Up moved the focus a row: the key went to the engine, and the text stayed as it was.
    multiRecords.setFocus(1, COL_DESC);
    Key(VK_UP);
    EXPECT_EQ(Focus(), std::make_pair(0, COL_DESC));
    EXPECT_EQ(T(1, COL_DESC), "t1");
}

TEST_F(RegisterTest, LeavingAFieldGoesWhereTheRowSends) {
    Open({Tx("20260105", 0, 0, "Coffee")});
    struct Case {
        int column;
        int key;
        std::pair<int, int> lands;
    } cases[] = {
        {COL_R, VK_TAB, {0, COL_DATE}},          {COL_DATE, VK_TAB, {0, COL_NUM}},
        {COL_NUM, VK_RETURN, {0, COL_DESC}},     {COL_DESC, VK_TAB, {0, COL_PAYMENT}},
        {COL_PAYMENT, VK_TAB, {0, COL_DEPOSIT}}, {COL_PAYMENT, VK_RETURN, {0, COL_DEPOSIT}},  // 0.00
        {COL_DEPOSIT, VK_TAB, {0, COL_R}},
    };
    for (const Case& c : cases) {
        multiRecords.setFocus(0, c.column);
        Key(c.key);
        EXPECT_EQ(Focus(), c.lands) << "column " << c.column << " key " << c.key;
    }
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(RegisterTest, ReturnInAPaymentWithAnAmountMovesDown) {
    Open({Tx("20260105", 0, 0, "Coffee")});
    multiRecords.setFocus(0, COL_PAYMENT);
    Type("5.00");
    Key(VK_RETURN);
    // The row is stored and saved, and a new transaction waits in the next row.
    EXPECT_EQ(FileRecords().at(0).dAcctPaym, 5.0);
    EXPECT_EQ(Focus().first, 1);
    EXPECT_EQ(ListDescriptions(), (std::vector<std::string>{"Coffee", ""}));
}

TEST_F(RegisterTest, FieldRulesOnReadingARowBack) {
    Open({Tx("20260105", 0, 0, "Coffee")});
    struct Case {
        int column;
        const char* typed;
        const char* shown;  // the field after Tab
        std::function<void(const AcctRecord&)> stored;
    } cases[] = {
        {COL_R, "r", "R", [](const AcctRecord& r) { EXPECT_STREQ(r.szAcctR, "R"); }},
        {COL_NUM, "12345", "1234",
         [](const AcctRecord& r) {
             EXPECT_STREQ(r.szAcctNum, "1234");
             EXPECT_EQ(r.iAcctNum, 1234);
         }},
        {COL_PAYMENT, "1,234.50", "1,234.50",
         [](const AcctRecord& r) {
             EXPECT_EQ(r.dAcctPaym, 1234.5);
             EXPECT_EQ(r.dAcctDepos, 0.0);
         }},
        {COL_DESC, "Caf\xe9 au lait", "Caf\xe9 au lait",
         [](const AcctRecord& r) { EXPECT_STREQ(r.szAcctDesc, "Caf\xe9 au lait"); }},
    };
    for (const Case& c : cases) {
        view_current = 0;  // an R does not hide the row
        multiRecords.setFocus(0, c.column);
        Retype(c.typed);
        Key(VK_TAB);
        if (c.shown) {
            EXPECT_EQ(T(0, c.column), c.shown) << c.typed;
        }
        c.stored(*list_dd[0]->pPAR);
    }
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(RegisterTest, RefusedEntriesKeepTheFocusAndSayWhy) {
    Open({Tx("20260105", 0, 0, "Coffee")});
    struct Case {
        int column;
        const char* typed;
        const char* caption;
    } cases[] = {
        {COL_PAYMENT, "12a", "Amount Error"},
        {COL_DEPOSIT, "1000000", "Amount Error"},
        {COL_DATE, "13/45/26", "Incorrect Date Format"},
        {COL_DATE, "", "Incorrect Date Format"},
    };
    for (const Case& c : cases) {
        multiRecords.setFocus(0, c.column);
        Retype(c.typed);
        messages.Clear();
        Key(VK_TAB);
        ASSERT_EQ(messages.boxes().size(), 1u) << c.typed;
        EXPECT_EQ(messages.boxes()[0].caption, c.caption) << c.typed;
        EXPECT_EQ(Focus(), std::make_pair(0, c.column)) << c.typed;
        multiRecords.setFocus(0, c.column);
        Retype(c.column == COL_DATE ? "01/05/26" : "");
    }
}

// A refused amount stays as typed, so the next key is refused again instead of storing what is
// left of it once the rejected characters are gone ("1e5" is not 15.00).
TEST_F(RegisterTest, AnAmountErrorKeepsWhatWasTyped) {
    struct Case {
        int column;
        const char* typed;
        int key;  // the key that leaves the field, once and then again
    } cases[] = {
        {COL_PAYMENT, "1e5", VK_TAB},   {COL_PAYMENT, "12a", VK_DOWN},      {COL_DEPOSIT, "5-", VK_RETURN},
        {COL_DEPOSIT, "1$000", VK_TAB}, {COL_PAYMENT, "1,000,000", VK_TAB},
    };
    for (const Case& c : cases) {
        Open({Tx("20260105", 7, 0, "Coffee"), Tx("20260106", 3, 0, "Tea")});
        multiRecords.setFocus(0, c.column);
        Retype(c.typed);
        for (int attempt = 1; attempt <= 2; ++attempt) {
            messages.Clear();
            Key(c.key);
            ASSERT_EQ(Captions(), (std::vector<std::string>{"Amount Error"})) << c.typed << " " << attempt;
            EXPECT_EQ(T(0, c.column), c.typed) << c.typed << " " << attempt;
            EXPECT_EQ(Focus(), std::make_pair(0, c.column)) << c.typed << " " << attempt;
        }
        const AcctRecord stored = FileRecords().at(0);
        EXPECT_EQ(stored.dAcctPaym, 7.0) << c.typed;
        EXPECT_EQ(stored.dAcctDepos, 0.0) << c.typed;
        EXPECT_EQ(list_dd[0]->pPAR->dAcctPaym, 7.0) << c.typed;
    }
}

TEST_F(RegisterTest, TheRectifiedFieldTakesOnlyAnR) {
    Open({Tx("20260105", 0, 0, "Coffee")});
    multiRecords.setFocus(0, COL_R);
    Type("x");
    Key(VK_TAB);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text, "The Rectified field can only have the letter \"R\".");
    EXPECT_EQ(messages.beeps(), 1);
    EXPECT_EQ(T(0, COL_R), "X");  // the field converts to upper case and keeps what was typed
    EXPECT_EQ(Focus(), std::make_pair(0, COL_R));
    EXPECT_STREQ(list_dd[0]->pPAR->szAcctR, "");
}

TEST_F(RegisterTest, BothAmountsTypedTheFieldLeftDecides) {
    for (int from : {COL_PAYMENT, COL_DEPOSIT}) {
        Open({Tx("20260105", 0, 0, "Swap")});
        multiRecords.setFocus(0, COL_PAYMENT);
        Type("10");
        multiRecords.setFocus(0, COL_DEPOSIT);
        Type("20");
        multiRecords.setFocus(0, from);
        Key(VK_DOWN);
        const AcctRecord r = FileRecords().at(0);
        EXPECT_EQ(r.dAcctPaym, from == COL_PAYMENT ? 10.0 : 0.0) << from;
        EXPECT_EQ(r.dAcctDepos, from == COL_DEPOSIT ? 20.0 : 0.0) << from;
        EXPECT_EQ(T(0, from == COL_PAYMENT ? COL_DEPOSIT : COL_PAYMENT), "") << from;
    }
}

TEST_F(RegisterTest, APaymentThatOverflowsTheBalanceIsRefusedAndKept) {
    Open({Tx("20260105", 0, 9999999.0, "Savings"), Tx("20260106", 0, 0, "Next")});
    multiRecords.setFocus(1, COL_DEPOSIT);
    Type("5.00");
    Key(VK_TAB);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text, "The ending balance will be too large to display correctly.");
    EXPECT_EQ(Focus(), std::make_pair(1, COL_DEPOSIT));
    EXPECT_EQ(list_dd[1]->pPAR->dAcctDepos, 5.0);
}

TEST_F(RegisterTest, ClicksInBalancesChangeNothing) {
    Open(Daily(2));
    multiRecords.setFocus(1, COL_DESC);
    for (int n : {7 + COL_BALANCE, OPENING_BALANCE_ID - FIRST_FIELD_ID, ENDING_BALANCE_ID - FIRST_FIELD_ID}) {
        test::Click(fieldWindows[static_cast<std::size_t>(n)], 4, 6);
        EXPECT_EQ(Focus(), std::make_pair(1, COL_DESC)) << n;
    }
}

TEST_F(RegisterTest, InsertDateOnlyInTheDateField) {
    Open(Daily(1));
    multiRecords.setFocus(0, COL_NUM);
    eventMsg = EventMsg{INSERTDATE, {0, 0, 0}, 0, 0, 0};
    multiRecords.RunWindow(eventMsg);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].caption, "Incorrect Location");
    EXPECT_EQ(messages.beeps(), 1);
    EXPECT_EQ(Focus(), std::make_pair(0, COL_NUM));

    multiRecords.setFocus(0, COL_DATE);
    needs_saving = 0;
    multiRecords.RunWindow(eventMsg);
    char today[9];
    Date::GetToday(today);
    EXPECT_EQ(T(0, COL_DATE), theDate.GetDisplayDate(today));
    EXPECT_EQ(needs_saving, 1);
}

}  // namespace
