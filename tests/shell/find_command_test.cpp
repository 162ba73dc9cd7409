// Edit > Find and Find Next through WM_COMMAND and their keys, on the real register: what a text
// matches, where the search starts and wraps, where the focus lands, and the guards before it.
#include <cctype>
#include <set>

#include "resources/command_ids.h"
#include "resources/menu.h"
#include "shell/menu_commands.h"
#include "tests/register/register_fixture.h"

namespace {

using namespace platform;

constexpr const char* kFind = "Find / Find what:";

class FindCommandTest : public RegisterTest {
  protected:
    // Find, with `text` typed into its dialog.
    void Find(const std::string& text) {
        Answers().Type(kFind, text);
        Command(IDM_FIND);
        EXPECT_TRUE(answers->done()) << text;
    }
    // The description of the row the focus is in, which must be its Description field, once the
    // main window is active again after the dialog.
    std::string Found() const {
        test::ProcessEvents();
        EXPECT_EQ(Focus().second, COL_DESC);
        return T(Focus().first, COL_DESC);
    }
};

std::vector<AcctRecord> WithDescriptions(std::vector<AcctRecord> records,
                                         std::initializer_list<std::pair<std::size_t, const char*>> descriptions) {
    for (auto [at, text] : descriptions) SetFieldText(records[at].szAcctDesc, text);
    return records;
}

TEST_F(FindCommandTest, TheEditMenuEndsWithFindAndFindNextUnderLettersOfTheirOwn) {
    std::vector<std::string> edit;
    bool in_edit = false;
    for (const MenuItem& item : BrassMenu) {
        if (item.flags & MF_POPUP) in_edit = std::string(item.text) == "&Edit";
        if (!in_edit || (item.flags & (MF_POPUP | MF_SEPARATOR))) continue;
        edit.emplace_back(item.text);
        if (item.flags & MF_END) break;
    }
    ASSERT_GE(edit.size(), 2u);
    EXPECT_EQ(edit[edit.size() - 2], "&Find...\tCtrl+F");
    EXPECT_EQ(edit.back(), "Find Ne&xt\tF3");
    std::set<char> letters;
    for (const std::string& text : edit) {
        const auto amp = text.find('&');
        ASSERT_NE(amp, std::string::npos) << text;
        EXPECT_TRUE(letters.insert(static_cast<char>(std::tolower(text[amp + 1]))).second) << text;
    }
}

// From the focused transaction on, past the end to the top once: the match becomes the focused
// row, in its Description, scrolled into the window when it was not shown.
TEST_F(FindCommandTest, FindsTheNextDescriptionInAnyCaseAndWrapsOnce) {
    Open(WithDescriptions(Daily(40), {{3, "Grocer"}, {30, "GROCERY store"}, {35, "the grocer's"}}));
    ASSERT_EQ(Focus(), std::make_pair(17, COL_DATE));  // t39, the last
    Find("grocer");
    EXPECT_EQ(Found(), "Grocer");
    EXPECT_EQ(top_record, 3);
    EXPECT_EQ(Focus().first, 0);
    Command(IDM_FIND_NEXT);
    EXPECT_EQ(Found(), "GROCERY store");
    EXPECT_EQ(top_record, 22);  // as far down as the last screenful goes
    EXPECT_EQ(Focus().first, 8);
    EXPECT_EQ(GetScrollPos(scrollBar, SB_CTL), 30);
    Command(IDM_FIND_NEXT);
    EXPECT_EQ(Found(), "the grocer's");  // shown already: the window stays
    EXPECT_EQ(top_record, 22);
    Command(IDM_FIND_NEXT);
    EXPECT_EQ(Found(), "Grocer");
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(FindCommandTest, AnAmountANumberOrADateFindsItsTransaction) {
    Open({Tx("20260105", 12.5, 0, "a", "101"), Tx("20260106", 0, 1234.56, "b", "102"), Tx("20260107", 3, 0, "c", "7"),
          Tx("20260108", 1, 0, "d")});
    struct Case {
        const char* text;
        const char* found;
    } cases[] = {
        {"12.50", "a"}, {"12.5", "a"},     {"1,234.56", "b"}, {"1234.56", "b"}, {" 102 ", "b"}, {"7", "c"},
        {"3", "c"},     {"01/07/26", "c"}, {"1/7/26", "c"},   {"D", "d"},       {"1", "d"},  // nothing before it: the
                                                                                             // focused transaction
                                                                                             // itself, last
    };
    for (const Case& c : cases) {
        multiRecords.setFocus(3, COL_NUM);
        Find(c.text);
        EXPECT_EQ(Found(), c.found) << c.text;
    }
    // A date in the format the register shows.
    Command(IDM_DATE_FORMAT_FIRST + 1);
    multiRecords.setFocus(3, COL_NUM);
    Find("07/01/26");
    EXPECT_EQ(Found(), "c");
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(FindCommandTest, NothingMatchingIsSaidAndTheFocusStays) {
    Open({Tx("20260105", 12.5, 0, "Rent"), Tx("20260106", 0, 0, "Gift")});
    for (const char* text : {"zebra", "0", "0.00", "12.51", "01/05/27"}) {
        multiRecords.setFocus(1, COL_NUM);
        messages.Clear();
        Find(text);
        ASSERT_EQ(messages.boxes().size(), 1u) << text;
        EXPECT_EQ(messages.boxes()[0].text, std::string("No transaction matches \"") + text + "\".");
        EXPECT_EQ(messages.boxes()[0].caption, "Find");
        EXPECT_EQ(messages.boxes()[0].flags, MB_OK | MB_ICONINFORMATION);
        test::ProcessEvents();
        EXPECT_EQ(Focus(), std::make_pair(1, COL_NUM)) << text;
    }
    // Cancelled, or given nothing to look for: nothing is looked for.
    messages.Clear();
    Answers().Click(kFind, IDCANCEL);
    Command(IDM_FIND);
    Find("");
    EXPECT_TRUE(messages.boxes().empty());
    test::ProcessEvents();
    EXPECT_EQ(Focus(), std::make_pair(1, COL_NUM));
}

TEST_F(FindCommandTest, TheCurrentViewFindsOnlyWhatItShows) {
    std::vector<AcctRecord> records = WithDescriptions(Daily(5), {{1, "Grocer"}});
    records[1].szAcctR[0] = 'R';
    Open(records);
    Find("grocer");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Find"}));
    Command(IDM_VIEW_ALL);
    Command(IDM_FIND_NEXT);
    EXPECT_EQ(Found(), "Grocer");
}

// Find stands behind guard B and the save, as a click on another row does.
TEST_F(FindCommandTest, TheFocusedRowIsFinishedAndSavedFirst) {
    Open(Daily(5));
    multiRecords.setFocus(2, COL_DATE);
    Retype("99/99/99");
    Answers();  // no dialog may come
    Command(IDM_FIND);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Incorrect Date Format"}));
    EXPECT_TRUE(answers->seen().empty());
    Retype("01/03/26");
    multiRecords.setFocus(2, COL_DESC);
    Retype("changed");
    Find("t4");
    EXPECT_EQ(Descriptions(FileRecords())[2], "changed");
    EXPECT_EQ(Found(), "t4");
    // An empty new transaction is taken away, as a click elsewhere takes it.
    Key(VK_DOWN);
    ASSERT_EQ(ListDescriptions().size(), 6u);
    Find("t0");
    EXPECT_EQ(ListDescriptions().size(), 5u);
    EXPECT_EQ(Found(), "t0");
}

// The guards store a transaction just marked R: it leaves the Current view, as it does when its
// row is left, and the search goes on from where it stood.
TEST_F(FindCommandTest, ATransactionJustMarkedReconciledLeavesTheViewFirst) {
    Open(Daily(5));
    multiRecords.setFocus(1, COL_R);
    Type("R");
    Answers().Click(kFind, IDCANCEL);
    Command(IDM_FIND);
    test::ProcessEvents();
    EXPECT_EQ(T(1, COL_DESC), "t2");
    EXPECT_EQ(FieldText(list_dd[1]->pPAR->szAcctDesc), "t2");
    EXPECT_EQ(rec_displayed, 3);
    EXPECT_EQ(GetWindowText(fieldWindows[OPENING_BALANCE_ID - FIRST_FIELD_ID]), "-1.00");  // t1's payment
    EXPECT_EQ(Focus(), std::make_pair(1, COL_R));
    Type("R");  // t2 now
    Find("t");
    EXPECT_EQ(Found(), "t3");
    EXPECT_EQ(Descriptions(FileRecords()), (std::vector<std::string>{"t0", "t1", "t2", "t3", "t4"}));
    EXPECT_TRUE(IsReconciled(FileRecords()[2]));
}

TEST_F(FindCommandTest, NothingIsFoundWithNoAccountOpen) {
    Answers();
    Command(IDM_FIND);
    Command(IDM_FIND_NEXT);
    EXPECT_TRUE(answers->seen().empty());
    EXPECT_TRUE(messages.boxes().empty());
}

// Ctrl+F asks, starting from the last text wholly selected; F3 looks again, and asks when nothing
// was looked for yet.
TEST_F(FindCommandTest, CtrlFAndF3ReachFindFromAnyField) {
    Open(Daily(6));
    SetAccelerators(mainWindow, AccelTable.data(), AccelTable.size());
    multiRecords.setFocus(1, COL_PAYMENT);
    Answers().Type(kFind, "t4");
    test::PressKey(VK_F3);
    EXPECT_TRUE(answers->done());
    EXPECT_EQ(Found(), "t4");
    multiRecords.setFocus(0, COL_NUM);
    test::PressKey(VK_F3);
    EXPECT_EQ(Found(), "t4");
    Answers().Then(kFind, [](HWND d) {
        EXPECT_EQ(GetDlgItemText(d, 2120, 100), "t4");
        EXPECT_EQ(SendDlgItemMessage(d, 2120, EM_GETSEL, 0, 0), static_cast<LRESULT>(MAKELONG(0, 2)));
        test::TypeText("t2");
        test::ClickButton(d, IDOK);
    });
    test::PressKey('F', false, true);
    EXPECT_TRUE(answers->done());
    EXPECT_EQ(Found(), "t2");
    SetAccelerators(nullptr, nullptr, 0);
}

}  // namespace
