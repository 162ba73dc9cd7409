// The account commands of the File menu and the close box, each behind the shell's guards: what
// they save, refuse and ask before an account is closed.
#include <filesystem>

#include "resources/command_ids.h"
#include "shell/ready_for_command.h"
#include "tests/accounts/lifecycle_fixture.h"

namespace {

using namespace platform;
using namespace lifecycle_test;

// The delete command runs twice on the same two accounts: cancelled at the verification, then
// confirmed. The first run must leave SAMPLE.BLF on disk, which is also what lets the second run
// pick it again.
TEST_F(AccountLifecycleTest, AnotherAccountIsDeletedOnlyAfterTheVerificationsOk) {
    WriteAccount("SAMPLE.BLF", "Second Bank");
    Open(Daily(2));
    // Down moves the selection past BRASS1.BLF, the open account, to SAMPLE.BLF. Both runs use
    // this pick.
    const auto pick_second = [](HWND d) {
        SetFocus(GetDlgItem(d, 2110));
        test::PressKey(VK_DOWN);
        test::ClickButton(d, IDOK);
    };
    std::string shown;
    // The name has to be read before the button is clicked, because the dialog is gone once the
    // command returns.
    Answers().Then(kDeleteList, pick_second).Then(kDeleteVerify, [&](HWND d) {
        shown = GetDlgItemText(d, 2110, 100);
        test::ClickButton(d, IDCANCEL);
    });
    SendMessage(mainWindow, WM_COMMAND, IDM_DELETE_ACCOUNT, 0);
    ExpectAllAnswered();
    EXPECT_EQ(shown, "Second Bank");
    EXPECT_TRUE(std::filesystem::exists("SAMPLE.BLF"));

    Answers().Then(kDeleteList, pick_second).Click(kDeleteVerify, IDOK);
    SendMessage(mainWindow, WM_COMMAND, IDM_DELETE_ACCOUNT, 0);
    ExpectAllAnswered();
    EXPECT_FALSE(std::filesystem::exists("SAMPLE.BLF"));
    EXPECT_TRUE(std::filesystem::exists("BRASS1.BLF"));
    // rec_displayed is the index of the last row shown, so with two transactions the focus belongs
    // in row 1: deleting another account leaves the open one in use.
    EXPECT_EQ(Focus(), std::make_pair(rec_displayed, COL_DATE));
}

TEST_F(AccountLifecycleTest, TheFileMenuOpensAnotherAccountAndCreatesANewOne) {
    WriteAccount("BRASS1.BLF", "First Bank", Daily(3));
    Open(Daily(5), "Second Bank", "SAMPLE.BLF");
    // The edit is still pending in its field when the command is sent, so it reaches SAMPLE.BLF
    // only if opening another account saves the old one first.
    multiRecords.setFocus(2, COL_DESC);
    Retype("saved on the way out");
    Answers().OpenFirstListed();  // BRASS1.BLF is listed first
    SendMessage(mainWindow, WM_COMMAND, IDM_OPEN_ACCOUNT, 0);
    ExpectAllAnswered();
    EXPECT_EQ(Descriptions(FileRecords("SAMPLE.BLF"))[2], "saved on the way out");
    EXPECT_EQ(GetWindowText(mainWindow), "Brassleaf - [First Bank]");
    EXPECT_EQ(file_name, "BRASS1.BLF");
    // Row 2 held the retyped text a moment ago; "t2" shows that the rows were filled again from
    // BRASS1.BLF.
    EXPECT_EQ(T(2, COL_DESC), "t2");

    std::filesystem::remove("BRASS1.BLF");  // a new account takes its name
    Answers().Creation("Third Bank");
    SendMessage(mainWindow, WM_COMMAND, IDM_CREATE_ACCOUNT, 0);
    ExpectAllAnswered();
    EXPECT_EQ(GetWindowText(mainWindow), "Brassleaf - [Third Bank]");
    EXPECT_EQ(ReadBytes("BRASS1.BLF").size(), 256u);
}

TEST_F(AccountLifecycleTest, ClosingWithABadDateKeepsTheWindowOpen) {
    Open(Daily(3));
    multiRecords.setFocus(1, COL_DATE);
    Retype("13/13/26");
    // There is no month 13, so the close stops at the date message. Once the date is valid, the
    // same message closes the window.
    SendMessage(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(mainWindow));
    EXPECT_EQ(Captions(), std::vector<std::string>{"Incorrect Date Format"});
    Retype("01/02/26");
    SendMessage(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(mainWindow));
}

// ---- When the disk refuses ---------------------------------------------------------------

TEST_F(AccountLifecycleTest, CommandsThatCloseTheAccountStopWhenItsSaveFails) {
    WriteAccount("SAMPLE.BLF", "Second Bank");
    for (int command : {IDM_CREATE_ACCOUNT, IDM_OPEN_ACCOUNT, IDM_DELETE_ACCOUNT}) {
        Open(Daily(3));
        multiRecords.setFocus(1, COL_DESC);
        Retype("unsaved");
        // Here the save fails at its rename, not at a write.
        Refuse({FileOp::Rename});
        Answers();  // no dialog may come
        // Zero tells the caller not to go on. The guard is asked directly first, then through the
        // command itself.
        EXPECT_EQ(ReadyForCommand(), 0) << command;
        SendMessage(mainWindow, WM_COMMAND, static_cast<WPARAM>(command), 0);
        ExpectAllAnswered();
        EXPECT_EQ(account_open, 1) << command;
        EXPECT_EQ(needs_saving, 1) << command;
        EXPECT_EQ(T(1, COL_DESC), "unsaved") << command;
        // The hook and the mark are global, so both are reset before the next round opens its
        // account.
        SetFaultHook(nullptr);
        needs_saving = 0;
    }
}

TEST_F(AccountLifecycleTest, ClosingAfterAFailedSaveAsksBeforeLosingTheChanges) {
    Open(Daily(3));
    multiRecords.setFocus(1, COL_DESC);
    Retype("unsaved");
    Refuse({FileOp::Write});
    // Answers are used in the order they are queued: OK for the failed save, then No to the
    // question whether to quit.
    messages.Answer(IDOK);  // the save's "Disk Error"
    messages.Answer(IDNO);
    SendMessage(mainWindow, WM_CLOSE, 0, 0);
    ASSERT_GE(messages.boxes().size(), 2u);
    EXPECT_EQ(messages.boxes().back().text, SAVE_FAILED_QUIT_TEXT);
    EXPECT_EQ(messages.boxes().back().caption, "Disk Error");
    // The mask 0xF0 keeps just the icon bits of the message box flags, so the buttons and the
    // default button are not compared.
    EXPECT_EQ(messages.boxes().back().flags & 0xF0, MB_ICONWARNING);
    EXPECT_TRUE(IsWindow(mainWindow));
    // Writes are still refused, so the second close meets the same two boxes; this time Yes gives
    // up the changes and the window goes.
    messages.Answer(IDOK);
    messages.Answer(IDYES);
    SendMessage(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(mainWindow));
}

}  // namespace
