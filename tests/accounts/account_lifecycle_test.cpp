// The life of an account: the start-up choice, creating (and giving up at each question),
// opening, deleting, and what happens when the disk refuses a save.
#include <cerrno>
#include <filesystem>

#include "dialogs/dialog_procs.h"
#include "platform/file_lock.h"
#include "resources/command_ids.h"
#include "tests/accounts/lifecycle_fixture.h"
#include "tests/support/child_process.h"

namespace {

using namespace platform;
using namespace lifecycle_test;

TEST_F(AccountLifecycleTest, TheStartUpChoiceFollowsTheAccountFilesFound) {
    struct Case {
        std::vector<const char*> files;
        std::function<void(DialogAnswers&)> answers;
        const char* opened;
    } cases[] = {
        {{}, [](DialogAnswers& a) { a.Creation("Household"); }, "Household"},
        {{"SAMPLE.BLF"}, [](DialogAnswers& a) { a.IntroOpen().OpenFirstListed(); }, "Second Bank"},
        {{"BRASS1.BLF", "SAMPLE.BLF"}, [](DialogAnswers& a) { a.IntroOpen().OpenFirstListed(); }, "First Bank"},
        {{"BRASS1.BLF", "BRASS2.BLF", "BRASS3.BLF", "BRASS4.BLF", "BRASS5.BLF", "BRASS6.BLF", "BRASS7.BLF",
          "BRASS8.BLF", "BRASS9.BLF"},
         [](DialogAnswers& a) { a.OpenFirstListed(); },
         "First Bank"},
    };
    for (const Case& c : cases) {
        for (const char* f : c.files) WriteAccount(f, std::strcmp(f, "SAMPLE.BLF") == 0 ? "Second Bank" : "First Bank");
        c.answers(Answers());
        StartupChoice();
        ExpectAllAnswered();
        EXPECT_EQ(account_open, 1);
        EXPECT_EQ(GetWindowText(mainWindow), std::string("Brassleaf - [") + c.opened + "]");
        EXPECT_EQ(view_current, 1);
        EXPECT_EQ(GetMenuState(GetMenu(mainWindow), IDM_VIEW_CURRENT, 0), MF_CHECKED);
        EXPECT_EQ(Focus(), std::make_pair(rec_displayed, COL_DATE));
        FreshProgramState();
        for (const std::string& entry : folder.Entries()) std::filesystem::remove(entry);
    }
}

TEST_F(AccountLifecycleTest, ANewAccountIsAHeaderAndItsOpeningBalance) {
    struct Case {
        const char* balance;
        double payment, deposit;
        const char* opening_shown;
    } cases[] = {{"0.00", 0, 0, "0.00"}, {"-250.00", 250, 0, "-250.00"}, {"1,500.25", 0, 1500.25, "1,500.25"}};
    for (const Case& c : cases) {
        Answers().Creation("Household", c.balance, "10/12/04");
        StartupChoice();
        ExpectAllAnswered();
        const std::string bytes = ReadBytes("BRASS1.BLF");
        ASSERT_EQ(bytes.size(), 256u) << c.balance;
        AccountHeader header;
        std::memcpy(&header, bytes.data(), sizeof header);
        EXPECT_TRUE(HasSignature(header));
        EXPECT_STREQ(header.szAcctName, "Household");
        EXPECT_STREQ(header.szStmtDate, "20041012");
        EXPECT_EQ(header.iStmtDay, 286);
        const AcctRecord opening = FileRecords().at(0);
        EXPECT_STREQ(opening.szAcctR, "R");
        EXPECT_STREQ(opening.szAcctDesc, "OPENING BALANCE");
        EXPECT_STREQ(opening.szAcctDate, "20041012");
        EXPECT_EQ(opening.dAcctPaym, c.payment) << c.balance;
        EXPECT_EQ(opening.dAcctDepos, c.deposit) << c.balance;
        EXPECT_EQ(GetWindowText(fieldWindows[OPENING_BALANCE_ID - FIRST_FIELD_ID]), c.opening_shown);
        // The Current view hides the reconciled opening balance: a new transaction waits.
        EXPECT_EQ(view_current, 1);
        EXPECT_EQ(T(0, COL_DESC), "");
        EXPECT_EQ(Focus(), std::make_pair(0, COL_DATE));
        const auto texts = messages.boxes();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back().caption, "Create New Account");
        FreshProgramState();
        std::filesystem::remove("BRASS1.BLF");
    }
}

TEST_F(AccountLifecycleTest, GivingUpAtAnyQuestionOfTheFirstStartLeadsToTheStartPrompt) {
    for (int step = 0; step < 3; ++step) {
        DialogAnswers& a = Answers();
        if (step > 0) a.Type(kName, "Household");
        if (step > 1) a.Click(kBalance, IDOK);
        a.Click(step == 0 ? kName : step == 1 ? kBalance : kDate, IDCANCEL);
        a.Click(kPrompt, IDCANCEL);  // Quit, then "Are you sure?" answered Yes
        messages.Answer(IDYES);
        StartupChoice();
        ExpectAllAnswered();
        EXPECT_EQ(account_open, 0) << step;
        EXPECT_FALSE(std::filesystem::exists("BRASS1.BLF")) << step;
        ASSERT_FALSE(messages.boxes().empty());
        EXPECT_EQ(messages.boxes().back().caption, "Quit");
        // The exit command was sent: the window closes once its messages run.
        test::ProcessEvents();
        EXPECT_FALSE(IsWindow(mainWindow)) << step;
        SetUp();
    }
}

TEST_F(AccountLifecycleTest, QuitAnsweredNoGoesBackToTheChoice) {
    Answers().Click(kName, IDCANCEL).Click(kPrompt, IDCANCEL).Creation("Household");
    messages.Answer(IDNO);
    StartupChoice();
    ExpectAllAnswered();
    EXPECT_EQ(account_open, 1);
}

TEST_F(AccountLifecycleTest, GivingUpACreationReopensThePreviousAccount) {
    Open(Daily(30), "Household", "SAMPLE.BLF");  // BRASS1.BLF stays free for the new one
    multiRecords.setFocus(17, COL_DESC);
    Retype("typed before");
    Answers().Type(kName, "Other").Click(kBalance, IDCANCEL);
    CreateAccount();
    ExpectAllAnswered();
    // Saved before it was closed, then read back from its file at its last screenful.
    EXPECT_EQ(Descriptions(FileRecords("SAMPLE.BLF"))[29], "typed before");
    EXPECT_EQ(account_open, 1);
    EXPECT_EQ(GetWindowText(mainWindow), "Brassleaf - [Household]");
    EXPECT_EQ(top_record, 12);
    EXPECT_EQ(T(17, COL_DESC), "typed before");
}

// In a slot or under a .BLF name of its own, listed last.
TEST_F(AccountLifecycleTest, AFileThatIsNotAnAccountIsRefused) {
    for (const char* file : {"SAMPLE.BLF", "NOTES.BLF"}) {
        if (std::strcmp(file, "NOTES.BLF") == 0) WriteAccount("BRASS1.BLF", "First Bank");
        WriteBytes(file, std::string(256, 'x'));
        Answers().IntroOpen().Then(DialogAnswers::OPEN_LIST, PickListed(VK_END)).Click(kPrompt, IDCANCEL);
        messages.Answer(IDOK);   // the file's refusal
        messages.Answer(IDYES);  // then quitting
        StartupChoice();
        ExpectAllAnswered();
        EXPECT_EQ(account_open, 0) << file;
        ASSERT_GE(messages.boxes().size(), 1u) << file;
        EXPECT_EQ(messages.boxes()[0].text, "This is not a Brassleaf file or the file has been damaged!");
        EXPECT_EQ(messages.boxes()[0].caption, "File Type Error");
        EXPECT_EQ(T(0, COL_DESC), "");
        test::ProcessEvents();  // quitting closes the window: a new one for the next case
        SetUp();
        messages.Clear();
    }
}

TEST_F(AccountLifecycleTest, ListsShowNamesInSlotOrderReadNoFurtherThanTheirField) {
    // A name filling its whole field with no terminator, and one file too short for a header.
    AccountHeader header = MakeHeader();
    std::memset(header.szAcctName, 'N', sizeof header.szAcctName);
    WriteBytes("BRASS1.BLF", BytesOf(header) + BytesOf(Tx("20260101", 0, 0, "only")));
    WriteAccount("SAMPLE.BLF", "Second Bank");
    std::vector<std::string> listed;
    Answers().IntroOpen().Then(DialogAnswers::OPEN_LIST, [&](HWND d) {
        listed = test::ListEntries(GetDlgItem(d, 2110));
        test::ClickButton(d, IDOK);
    });
    StartupChoice();
    ExpectAllAnswered();
    EXPECT_EQ(listed, (std::vector<std::string>{std::string(88, 'N'), "Second Bank"}));
    EXPECT_EQ(GetWindowText(mainWindow), "Brassleaf - [" + std::string(88, 'N') + "]");
}

TEST_F(AccountLifecycleTest, DeletingTheAccountInUseIsRefused) {
    WriteAccount("SAMPLE.BLF", "Second Bank");
    Open(Daily(2));
    Answers().Click(kDeleteList, IDOK);
    DeleteAccount();
    ExpectAllAnswered();
    EXPECT_EQ(Captions(), std::vector<std::string>{"Delete Account"});
    EXPECT_TRUE(std::filesystem::exists("BRASS1.BLF"));
}

TEST_F(AccountLifecycleTest, AFileThatCannotBeDeletedIsSaidToBeThere) {
    WriteAccount("SAMPLE.BLF", "Second Bank");
    Open(Daily(2));
    Refuse({FileOp::Delete});
    Answers().Then(kDeleteList, PickListed(VK_DOWN)).Click(kDeleteVerify, IDOK);
    DeleteAccount();
    ExpectAllAnswered();
    EXPECT_TRUE(std::filesystem::exists("SAMPLE.BLF"));
    ASSERT_FALSE(messages.boxes().empty());
    EXPECT_EQ(messages.boxes().back().text, DELETE_FAILED_TEXT);
    EXPECT_EQ(messages.boxes().back().caption, "Delete Account");
}

TEST_F(AccountLifecycleTest, AFailedSaveKeepsTheChangesMarkedUnsaved) {
    Open(Daily(3));
    const std::string before = ReadBytes("BRASS1.BLF");
    multiRecords.setFocus(1, COL_DESC);
    Retype("kept in memory");
    Refuse({FileOp::Write});
    Key(VK_DOWN);
    EXPECT_EQ(ReadBytes("BRASS1.BLF"), before);
    EXPECT_EQ(needs_saving, 1);
    EXPECT_EQ(messages.boxes().back().caption, "Disk Error");
    // The next move saves again, once the disk takes it.
    SetFaultHook(nullptr);
    Key(VK_DOWN);
    EXPECT_EQ(needs_saving, 0);
    EXPECT_EQ(Descriptions(FileRecords())[1], "kept in memory");
}

// A working folder that cannot be searched says so, and why, before any list is shown.
TEST_F(AccountLifecycleTest, AFolderThatCannotBeSearchedSaysWhy) {
    Open(Daily(2));
    SetFaultErrno(EACCES);
    Refuse({FileOp::Open});
    prev_file_name.clear();
    OpenAccount();
    SetFaultHook(nullptr);
    ASSERT_FALSE(messages.boxes().empty());
    EXPECT_EQ(messages.boxes().back().caption, "Disk Error");
    EXPECT_EQ(messages.boxes().back().text, "The disk is not ready.\nPermission was denied.");
    EXPECT_EQ(account_open, 0);
}

TEST_F(AccountLifecycleTest, ANewAccountWhoseFileCannotBeWrittenIsNotOpened) {
    Refuse({FileOp::Create});
    Answers().Creation("Household").Click(kPrompt, IDOK).Creation("Household");
    bool refused = true;
    // The second try finds the disk working again.
    SetFaultHook([&refused](FileOp op) {
        if (op != FileOp::Create || !refused) return false;
        refused = false;
        return true;
    });
    StartupChoice();
    ExpectAllAnswered();
    EXPECT_EQ(account_open, 1);
    EXPECT_EQ(ReadBytes("BRASS1.BLF").size(), 256u);
    EXPECT_EQ(Captions().front(), "Disk Error");
}

// ---- One writer per account ----------------------------------------------------------------

// While the program has an account open it holds the account's lock, whatever runtime folder
// or home another writer sees; closing the account lets it go.
TEST_F(AccountLifecycleTest, AnOpenAccountIsLockedUntilItIsClosed) {
    WriteAccount("SAMPLE.BLF", "Second Bank", Daily(2));
    Open(Daily(3));
    FileLock import;
    EXPECT_EQ(import.Take("BRASS1.BLF", "import"), LockResult::HeldByOther);
    EXPECT_EQ(import.holder().role, "program");
    EXPECT_EQ(import.holder().pid, ::getpid());
    // SAMPLE.BLF, listed second, picked as a user picks it.
    Answers().Then(DialogAnswers::OPEN_LIST, PickListed(VK_DOWN));
    prev_file_name.clear();
    OpenAccount();
    ExpectAllAnswered();
    ASSERT_EQ(file_name, "SAMPLE.BLF");
    EXPECT_EQ(import.Take("BRASS1.BLF", "import"), LockResult::Held);
    import.Release();
    EXPECT_EQ(import.Take("SAMPLE.BLF", "import"), LockResult::HeldByOther);
}

// The real import tool, started where the program's runtime folder cannot be found (no
// XDG_RUNTIME_DIR, another home, as from cron or ssh), is kept out of the open account all the
// same, and the program's next save loses nothing.
TEST_F(AccountLifecycleTest, AnImportIntoTheOpenAccountIsRefusedWhereverItRuns) {
    Open(Daily(3));
    WriteBytes("bank.csv", "Date,Description,Amount\n2026-02-01,From the bank,-5\n");
    std::filesystem::create_directory("elsewhere");
    const pid_t import =
        StartChild({BRASSLEAF_IMPORT, "--into", "BRASS1.BLF", "bank.csv"},
                   {{{"HOME", (folder.path() / "elsewhere").string()}}, {"XDG_RUNTIME_DIR"}, "import.err"});
    EXPECT_EQ(WaitChild(import), 1);
    EXPECT_NE(ReadBytes("import.err")
                  .find("BRASS1.BLF is open in Brassleaf (process " + std::to_string(::getpid()) +
                        "); close it there first."),
              std::string::npos)
        << ReadBytes("import.err");
    multiRecords.setFocus(1, COL_DESC);
    Retype("typed meanwhile");
    Key(VK_DOWN);
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_EQ(Descriptions(FileRecords()), (std::vector<std::string>{"t0", "typed meanwhile", "t2"}));
}

// An account an import is writing is not opened: the program waits a moment, then says so
// and leaves it closed, and the start-up choice follows as after a cancelled open.
TEST_F(AccountLifecycleTest, AnAccountAnImportHoldsIsNotOpened) {
    WriteAccount("BRASS1.BLF", "First Bank", Daily(3));
    FileLock import;
    ASSERT_EQ(import.Take("BRASS1.BLF", "import"), LockResult::Held);
    // The only account: the intro's Open, then the start prompt once the open is refused; the
    // prompt is given up and the quit confirmed.
    Answers().IntroOpen().OpenFirstListed().Click(kPrompt, IDCANCEL);
    messages.Answer(IDOK);   // the refusal
    messages.Answer(IDYES);  // "Are you sure?"
    StartupChoice();
    ExpectAllAnswered();
    EXPECT_EQ(account_open, 0);
    ASSERT_FALSE(messages.boxes().empty());
    EXPECT_EQ(messages.boxes().front().text, "BRASS1.BLF is being imported into by process " +
                                                 std::to_string(::getpid()) + "; try again when it has finished.");
    EXPECT_EQ(messages.boxes().front().caption, "File Error");
}

// A file replaced while it was open (a sync tool, a restore from a backup) is never written
// over unasked: the user keeps their copy, or the file on disk, which is then read again.
TEST_F(AccountLifecycleTest, AFileChangedOutsideIsWrittenOverOnlyWhenTheUserSaysSo) {
    for (const int answer : {IDYES, IDNO}) {
        Open(Daily(3));
        multiRecords.setFocus(1, COL_DESC);
        Retype("typed here");
        const std::string restored = AccountBytes(MakeHeader("Household"), Daily(5));
        WriteBytes("restored", restored);
        std::filesystem::rename("restored", "BRASS1.BLF");
        messages.Answer(answer);
        Key(VK_DOWN);
        ASSERT_EQ(messages.boxes().size(), 1u) << answer;
        const MessageRequest& asked = messages.boxes()[0];
        EXPECT_EQ(asked.text,
                  "BRASS1.BLF was changed outside Brassleaf since it was opened.\nSave your copy over it "
                  "(the other changes are lost), or keep the file on disk and reopen it (your unsaved "
                  "changes are lost)?");
        EXPECT_EQ(asked.yes_label, "Save My Copy");
        EXPECT_EQ(asked.no_label, "Reopen File");
        test::ProcessEvents();
        if (answer == IDYES) {
            EXPECT_EQ(Descriptions(FileRecords()), (std::vector<std::string>{"t0", "typed here", "t2"}));
        } else {
            EXPECT_EQ(ReadBytes("BRASS1.BLF"), restored);
            // The register shows the file on disk now, and nothing is left to save.
            EXPECT_EQ(account_open, 1);
            EXPECT_EQ(rec_count, 5);
            EXPECT_EQ(ListDescriptions(), (std::vector<std::string>{"t0", "t1", "t2", "t3", "t4"}));
            EXPECT_EQ(needs_saving, 0);
        }
        // Either way the next save is the program's own again: no question.
        messages.Clear();
        multiRecords.setFocus(0, COL_DESC);
        Retype("after");
        Key(VK_DOWN);
        EXPECT_TRUE(messages.boxes().empty()) << answer;
        EXPECT_EQ(Descriptions(FileRecords())[0], "after") << answer;
        FreshProgramState();
    }
}

}  // namespace
