// Every command of the menu through WM_COMMAND, and the accelerators through the keys, on the
// real register: the guards before them and what each changes in the register, list and file.
#include "shell/menu_commands.h"

#include <cstdlib>

#include "dialogs/reconciliation.h"
#include "ledger/testing/node_limit.h"
#include "register/insert_delete.h"
#include "resources/command_ids.h"
#include "resources/menu.h"
#include "tests/register/register_fixture.h"
#include "tests/support/scoped_environment.h"

namespace {

using namespace platform;

// Opens accounts of generated records in a live register window, puts the focus on a cell, perhaps
// retypes it, and sends one command or key. The outcome is then read from several sides: the list
// in memory, the account file on disk, the text in the rows, the focus and the message boxes.
// Answers to boxes and dialogs are queued before the command that raises them. What is typed
// before a command is left unstored on purpose, so that finding it in the file proves the command
// stored the row itself. The help file's search is tested apart from the window, on folders alone.
constexpr const char* kCurrentBalance = "Balance Brassleaf / Current Balance:";

class MenuCommandsTest : public RegisterTest {
  protected:
    // The flag 0 is MF_BYCOMMAND, so the id is looked up as a command in the submenus too. The
    // whole state comes back, so equality with MF_CHECKED also fails when the item is greyed.
    static UINT Tick(int id) { return GetMenuState(GetMenu(mainWindow), id, 0); }
};

TEST_F(MenuCommandsTest, ViewsShowOrHideTheReconciledAndTickTheirItem) {
    std::vector<AcctRecord> records = Daily(4);
    records[1].szAcctR[0] = 'R';
    Open(records);
    // Three of the four records are unreconciled and fill rows 0 to 2: the value is the index of
    // the last filled row, not a count.
    EXPECT_EQ(rec_displayed, 2);
    Command(IDM_VIEW_ALL);
    EXPECT_EQ(view_current, 0);
    EXPECT_EQ(Tick(IDM_VIEW_ALL), MF_CHECKED);
    EXPECT_EQ(Tick(IDM_VIEW_CURRENT), MF_UNCHECKED);
    // Row 1 holds t1 again once the reconciled are shown; in the other view t2 stands there,
    // because t1 is left out.
    EXPECT_EQ(T(1, COL_DESC), "t1");
    EXPECT_EQ(Focus(), std::make_pair(3, COL_DATE));
    // The ticked item again: still guarded, saved and redrawn.
    multiRecords.setFocus(0, COL_DESC);
    // Typed without leaving the field, so the new text can reach the file only if the command
    // stores the row first.
    Retype("changed");
    Command(IDM_VIEW_ALL);
    EXPECT_EQ(Descriptions(FileRecords())[0], "changed");
    // The focus had been put on row 0; finding it on the last row shows that the list was drawn
    // again although the view did not change.
    EXPECT_EQ(Focus().first, 3);
    Command(IDM_VIEW_CURRENT);
    EXPECT_EQ(Tick(IDM_VIEW_CURRENT), MF_CHECKED);
    EXPECT_EQ(T(1, COL_DESC), "t2");
}

TEST_F(MenuCommandsTest, ADateFormatShowsEveryDateAtOnceAndIsKept) {
    // In the second date the day 31, month 12 and year 04 all differ, so each of the four orders
    // gives a different text and none can pass for another.
    Open({Tx("20041012", 1, 0, "a"), Tx("20041231", 1, 0, "b")});
    struct Case {
        int id;
        const char* shown;
    } cases[] = {{IDM_DATE_FORMAT_FIRST + 1, "31/12/04"},
                 {IDM_DATE_FORMAT_FIRST + 2, "04/12/31"},
                 {IDM_DATE_FORMAT_FIRST + 3, "04/31/12"},
                 {IDM_DATE_FORMAT_FIRST, "12/31/04"}};
    for (const Case& c : cases) {
        Command(c.id);
        EXPECT_EQ(T(1, COL_DATE), c.shown) << c.id;
        EXPECT_EQ(Tick(c.id), MF_CHECKED);
        // The four ids are consecutive and act as one group: choosing one must untick the other
        // three, whichever was ticked before.
        for (int other = IDM_DATE_FORMAT_FIRST; other < IDM_DATE_FORMAT_FIRST + 4; ++other) {
            if (other != c.id) {
                EXPECT_EQ(Tick(other), MF_UNCHECKED) << other;
            }
        }
    }
    Command(IDM_DATE_FORMAT_FIRST + 2);
    SendMessage(mainWindow, WM_CLOSE, 0, 0);
    // The format is kept as its offset from IDM_DATE_FORMAT_FIRST, here 2. Just the first four
    // bytes are compared, so whatever follows them does not matter to this test.
    EXPECT_EQ(ReadBytes("Options.dta").substr(0, 4), OptionsBytes({2}));
}

TEST_F(MenuCommandsTest, NewTransactionGoesAboveTheFocusedRowWhenItsDateIsValid) {
    Open(Daily(3));
    multiRecords.setFocus(0, COL_DESC);
    Command(IDM_NEW_TRANSACTION);
    EXPECT_EQ(ListDescriptions(), (std::vector<std::string>{"", "t0", "t1", "t2"}));
    EXPECT_EQ(T(0, COL_DESC), "");  // the new top row
    EXPECT_EQ(Focus(), std::make_pair(0, COL_DATE));
    // The new record is in the list but not yet in the file; the move to another row below is what
    // saves it.
    EXPECT_EQ(needs_saving, 1);
    // Daily(3) runs from 01/01/26 to 01/03/26, so a row dated 01/05/26 belongs after t2. Leaving
    // it with VK_DOWN sorts it from the top to the end, where its empty description is found.
    Type("01/05/26");
    Key(VK_DOWN);
    EXPECT_EQ(Descriptions(FileRecords()), (std::vector<std::string>{"t0", "t1", "t2", ""}));

    // On a row whose date does not pass, nothing is made.
    const std::size_t before = ListDescriptions().size();
    multiRecords.setFocus(1, COL_DATE);
    Retype("99/99/99");
    Command(IDM_NEW_TRANSACTION);
    EXPECT_EQ(ListDescriptions().size(), before);
}

TEST_F(MenuCommandsTest, ARefusedInsertionMakesNoNode) {
    Open(Daily(3));
    // Room for one more node: a refused insertion that made one would leave none for the next.
    LimitNodesForTesting(4);
    multiRecords.setFocus(1, COL_DATE);
    Retype("99/99/99");
    Command(IDM_NEW_TRANSACTION);
    // A date that passes, and the one t1 had before. The second command can now insert above row
    // 1, which gives t0, the empty row, t1, t2.
    Retype("01/02/26");
    Command(IDM_NEW_TRANSACTION);
    LimitNodesForTesting(0);
    EXPECT_EQ(ListDescriptions(), (std::vector<std::string>{"t0", "", "t1", "t2"}));
}

TEST_F(MenuCommandsTest, DeleteTransactionAsksThenRemovesAndSaves) {
    Open(Daily(3));
    multiRecords.setFocus(1, COL_DESC);
    // The refusal comes first, on the same list, so that the later count of two records can come
    // only from the second command.
    messages.Answer(IDNO);
    Command(IDM_DELETE_TRANSACTION);
    EXPECT_EQ(ListDescriptions().size(), 3u);
    EXPECT_EQ(messages.boxes().back().caption, "Delete Transaction");
    messages.Answer(IDYES);
    Command(IDM_DELETE_TRANSACTION);
    EXPECT_EQ(Descriptions(FileRecords()), (std::vector<std::string>{"t0", "t2"}));
    // Row 1 was deleted, and the focus goes to the row above it, in the date column.
    EXPECT_EQ(Focus(), std::make_pair(0, COL_DATE));
}

TEST_F(MenuCommandsTest, DeletingInTheTopRow) {
    struct Case {
        int count;
        int top;  // the window starts here
        std::vector<std::string> left;
        const char* top_after;
    } cases[] = {
        {2, 0, {"t1"}, "t1"},              // the first record: the next is the head
        {4, 3, {"t0", "t1", "t2"}, "t2"},  // the last record: the window starts at the one before
        {4, 1, {"t0", "t2", "t3"}, "t2"},  // between two
    };
    for (const Case& c : cases) {
        Open(Daily(c.count));
        // Scrolls the window by hand. The index, the list's current node and the rows drawn from
        // it must agree, or row 0 would not show record c.top and the command would delete another
        // one.
        top_record = c.top;
        ListClass::SeekList(c.top);
        multiRecords.setRecords(list_c);
        multiRecords.setFocus(0, COL_DESC);
        messages.Answer(IDYES);
        Command(IDM_DELETE_TRANSACTION);
        // With 4 records and the window at 1, row 0 shows t1. Deleting it leaves t0, t2, t3, and
        // the window then starts at t2, the record that followed.
        EXPECT_EQ(Descriptions(FileRecords()), c.left) << c.count << " " << c.top;
        EXPECT_EQ(T(0, COL_DESC), c.top_after) << c.count << " " << c.top;
        EXPECT_EQ(Focus().first, 0);
    }
}

TEST_F(MenuCommandsTest, TheLastTransactionIsNeverDeleted) {
    Open(Daily(1));
    multiRecords.setFocus(0, COL_DESC);
    // Yes is queued so that a record still there afterwards was kept by the command's own refusal,
    // not by the answer.
    messages.Answer(IDYES);
    Command(IDM_DELETE_TRANSACTION);
    EXPECT_EQ(messages.boxes().back().text, LAST_TRANSACTION_TEXT);
    EXPECT_EQ(ListDescriptions().size(), 1u);
}

TEST_F(MenuCommandsTest, ADeletionWhoseSaveFailsStaysUnsaved) {
    Open(Daily(3));
    multiRecords.setFocus(1, COL_DESC);
    // Returning true makes the operation fail. Only writes are failed, so the deletion goes
    // through in the list while the file keeps its three records.
    SetFaultHook([](FileOp op) { return op == FileOp::Write; });
    messages.Answer(IDYES);
    Command(IDM_DELETE_TRANSACTION);
    EXPECT_EQ(ListDescriptions().size(), 2u);
    EXPECT_EQ(FileRecords().size(), 3u);
    EXPECT_EQ(needs_saving, 1);
    SetFaultHook(nullptr);
    Key(VK_DOWN);  // the next move saves it
    EXPECT_EQ(FileRecords().size(), 2u);
}

TEST_F(MenuCommandsTest, BalancingComparesTheStatementWithTheMarkedTotal) {
    // The difference told is the statement less the marked total: 1300 - 1234.56 = 65.44, and 1000
    // - 1234.56 = -234.56. From -5,000,000 to 9,000,000 is 14,000,000, which gets the too-large
    // text and a beep instead of a figure. A total of 1234.5604 is off by 0.0004, less than a
    // cent, and balances.
    struct Case {
        double reconciled;  // the marked total
        const char* entered;
        std::string told;
        int beeps;
    } cases[] = {
        {1234.56, "1,234.56", BALANCED_TEXT, 0},
        {1234.56, "1300", "Your account did not balance.\nThe difference is $  65.44.", 0},
        {1234.56, "1000", "Your account did not balance.\nThe difference is $  -234.56.", 0},
        {0.0, "1000000", "Your account did not balance.\nThe difference is $  1,000,000.00.", 0},
        {1000000.0, "1,000,000.01", "Your account did not balance.\nThe difference is $  0.01.", 0},
        {-5000000.0, "9,000,000", TOO_LARGE_DIFFERENCE_TEXT, 1},
        {1234.5604, "1234.56", BALANCED_TEXT, 0},
    };
    for (const Case& c : cases) {
        // A negative total is made as a payment and a positive one as a deposit, since the amounts
        // themselves are not signed. The second record is not marked: were its payment of 5
        // counted, 1,234.56 would no longer balance.
        Open({Tx("20260101", c.reconciled < 0 ? -c.reconciled : 0, c.reconciled > 0 ? c.reconciled : 0, "opening", "",
                 true),
              Tx("20260102", 5, 0, "open")});
        messages.Answer(IDYES);
        Answers().Type(kCurrentBalance, c.entered);
        Command(IDM_BALANCE);
        EXPECT_TRUE(answers->done()) << c.entered;
        // One box asks whether the transactions are marked and the next gives the verdict; a third
        // would mean that the entry was refused on the way.
        ASSERT_EQ(messages.boxes().size(), 2u) << c.entered;
        EXPECT_EQ(messages.boxes()[0].text, MARKED_QUESTION_TEXT);
        EXPECT_EQ(messages.boxes()[1].text, c.told) << c.reconciled << " " << c.entered;
        EXPECT_EQ(messages.boxes()[1].caption, "Balance Brassleaf");
        EXPECT_EQ(messages.beeps(), c.beeps) << c.entered;
    }
}

TEST_F(MenuCommandsTest, BalancingAnsweredNoOrCancelled) {
    Open(Daily(2));
    messages.Answer(IDNO);
    Command(IDM_BALANCE);
    ASSERT_EQ(messages.boxes().size(), 2u);
    EXPECT_EQ(messages.boxes()[1].text, BALANCE_HELP_TEXT);
    messages.Clear();
    messages.Answer(IDYES);
    // Yes leads to the entry dialog, and Cancel there must end the command without a verdict or
    // the help text that No brings.
    Answers().Click(kCurrentBalance, IDCANCEL);
    Command(IDM_BALANCE);
    EXPECT_TRUE(answers->done());
    EXPECT_EQ(messages.boxes().size(), 1u);  // the question only
}

TEST_F(MenuCommandsTest, ExitSavesFirstThenAsks) {
    Open(Daily(2));
    multiRecords.setFocus(1, COL_DESC);
    Retype("saved before asking");
    messages.Answer(IDNO);
    Command(IDM_EXIT);
    EXPECT_EQ(messages.boxes().back().caption, "Quit");
    EXPECT_EQ(Descriptions(FileRecords())[1], "saved before asking");
    // Lets a close that was only posted be carried out, so that a window still there has really
    // survived the No.
    test::ProcessEvents();
    EXPECT_TRUE(IsWindow(mainWindow));
    EXPECT_EQ(Focus(), std::make_pair(1, COL_DESC));
    messages.Answer(IDYES);
    Command(IDM_EXIT);
    test::ProcessEvents();
    EXPECT_FALSE(IsWindow(mainWindow));
}

TEST_F(MenuCommandsTest, GuardACommandsDoNothingWithNoAccountOpen) {
    for (int id :
         {IDM_ABOUT, IDM_DELETE_ACCOUNT, IDM_NEW_TRANSACTION, IDM_BALANCE, IDM_HELP, IDM_CALCULATOR, IDM_EXIT}) {
        Answers();  // no dialog may come
        Command(id);
        EXPECT_TRUE(messages.boxes().empty()) << id;
        EXPECT_TRUE(answers->seen().empty()) << id;
    }
    // IDM_EXIT is among the commands sent, so without an account it must neither ask nor close the
    // window.
    EXPECT_TRUE(IsWindow(mainWindow));
}

TEST_F(MenuCommandsTest, AcceleratorsReachTheirCommandsFromAnyField) {
    Open(Daily(2));
    // The table is tied to the main window here and taken off again at the end of the test, so
    // that later tests' keys are not turned into commands.
    SetAccelerators(mainWindow, AccelTable.data(), AccelTable.size());
    multiRecords.setFocus(1, COL_DATE);
    // The date is emptied first, so that a date found there afterwards must have been put in by
    // the accelerator.
    Retype("");
    test::PressKey('D', false, false, true);  // Alt+D: Insert Date
    // Eight digits of year, month and day with the terminating zero; GetDisplayDate turns them
    // into the format shown in the row.
    char today[9];
    Date::GetToday(today);
    EXPECT_EQ(T(1, COL_DATE), theDate.GetDisplayDate(today));
    multiRecords.setFocus(1, COL_NUM);
    test::PressKey('D', true, false, true);  // Alt+Shift+D in another field: refused there
    EXPECT_EQ(messages.boxes().back().caption, "Incorrect Location");

    ScopedEnvironment environment;
    environment.Set(CALCULATOR_VARIABLE, "no-such-calculator-anywhere");
    messages.Clear();
    test::PressKey(VK_F2);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(
        messages.boxes()[0].text,
        std::string(CALC_FAILED_TEXT) +
            "\nThe calculator BRASSLEAF_CALCULATOR names, \"no-such-calculator-anywhere\", could not be started.");
    EXPECT_EQ(messages.boxes()[0].caption, "Error");
    // The standard command "true" starts and ends at once, so the launch succeeds with no
    // calculator on the screen.
    environment.Set(CALCULATOR_VARIABLE, "true");
    messages.Clear();
    test::PressKey(VK_F2);
    EXPECT_TRUE(messages.boxes().empty());
    // None named and none of the desktop's found: the second line names them all and the setting.
    environment.Set(CALCULATOR_VARIABLE, std::nullopt);
    // With the variable unset the search goes through PATH. A folder that does not exist there
    // hides calculators installed on the machine running the test.
    environment.Set("PATH", "/no-such-folder-on-the-path");
    messages.Clear();
    test::PressKey(VK_F2);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text,
              std::string(CALC_FAILED_TEXT) +
                  "\nNone of gnome-calculator, kcalc, mate-calc, galculator, xfce4-calculator, qalculate-gtk or "
                  "xcalc was found; set BRASSLEAF_CALCULATOR to the calculator you use.");

    test::PressKey(VK_F1);
    EXPECT_EQ(helpPath, GetProgramFolder() + "BRASSWIN.HLP");
    SetAccelerators(nullptr, nullptr, 0);
}

// The build keeps the help beside the program; an install puts it in the data folder, where the
// installed program must look, since its own folder holds programs alone.
TEST(HelpFileTest, IsBesideTheProgramOrInTheInstalledDataFolder) {
    namespace fs = std::filesystem;
    TempFolder root;
    const std::string bin = (root.path() / "bin").string() + "/";
    // Resolves the ".." steps by text, before the folders exist. The result is compared as a
    // string below, so it must have the same plain form that HelpFileIn returns.
    const fs::path data = (root.path() / "bin" / INSTALLED_HELP_FOLDER).lexically_normal();
    fs::create_directories(bin);
    fs::create_directories(data);
    EXPECT_EQ(HelpFileIn(bin, HELP_FILE_NAME), bin + HELP_FILE_NAME);  // nowhere: the program's folder
    WriteBytes(data / HELP_FILE_NAME, "<html></html>");
    EXPECT_EQ(HelpFileIn(bin, HELP_FILE_NAME), (data / HELP_FILE_NAME).string());
    EXPECT_EQ(data.parent_path().parent_path(), root.path());  // <prefix>/share/brassleaf
    // Now both places hold the file, and the one beside the program must win over the installed
    // one.
    WriteBytes(bin + HELP_FILE_NAME, "<html></html>");
    EXPECT_EQ(HelpFileIn(bin, HELP_FILE_NAME), bin + HELP_FILE_NAME);
}

// The shell's window makes the wheel's turns over its fields and scrollbar the scrollbar's lines.
TEST_F(MenuCommandsTest, TheWheelOverTheMainWindowScrollsTheRegister) {
    Open(Daily(40));
    multiRecords.setFocus(5, COL_DESC);
    // A negative turn goes down the list. One notch is three rows, from 5 to 8 with the column
    // kept; the opposite notch over the scrollbar brings it back to 5.
    Wheel(F(5, COL_DESC), -WHEEL_DELTA);
    EXPECT_EQ(Focus(), std::make_pair(8, COL_DESC));
    Wheel(scrollBar, WHEEL_DELTA);
    EXPECT_EQ(Focus(), std::make_pair(5, COL_DESC));
}

// The guards store the focused row before a command; one that redraws nothing shows the balances
// of what they stored.
TEST_F(MenuCommandsTest, ACommandsGuardsShowTheBalancesOfTheRowTheyStore) {
    ScopedEnvironment environment;
    environment.Set(CALCULATOR_VARIABLE, "true");
    for (int id : {IDM_ABOUT, IDM_CALCULATOR}) {
        Open(Daily(4));  // a payment of 1.00 a day: balances -1.00 to -4.00
        multiRecords.setFocus(1, COL_PAYMENT);
        // Row 1 goes from 1.00 to 100.00, so row 0 keeps -1.00 and the rows below it must all move
        // by 99: -101.00, -102.00, -103.00.
        Retype("100.00");
        if (id == IDM_ABOUT) Answers().Click("About / ", IDOK);
        Command(id);
        EXPECT_EQ(FileRecords()[1].dAcctPaym, 100.0) << id;
        EXPECT_EQ(T(0, COL_BALANCE), "-1.00") << id;
        EXPECT_EQ(T(1, COL_BALANCE), "-101.00") << id;
        EXPECT_EQ(T(3, COL_BALANCE), "-103.00") << id;
        // The field windows are stored from FIRST_FIELD_ID on, so an id becomes an index by
        // subtracting it. The ending balance must follow the last row.
        EXPECT_EQ(GetWindowText(fieldWindows[ENDING_BALANCE_ID - FIRST_FIELD_ID]), "-103.00") << id;
        EXPECT_TRUE(messages.boxes().empty()) << id;
    }
}

TEST_F(MenuCommandsTest, AboutShowsItsDialogAndGivesTheFocusBack) {
    Open(Daily(2));
    multiRecords.setFocus(0, COL_NUM);
    Answers().Click("About / ", IDOK);  // its 2500 is the icon
    Command(IDM_ABOUT);
    EXPECT_TRUE(answers->done());
    test::ProcessEvents();  // the main window active again
    EXPECT_EQ(Focus(), std::make_pair(0, COL_NUM));
}

}  // namespace
