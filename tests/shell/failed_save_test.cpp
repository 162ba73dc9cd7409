// A save that fails (the disk full) keeps the changes marked until one succeeds, wherever the
// focus goes meanwhile: the empty new row, whose missing date would otherwise clear the mark,
// included. Each test ends with the edit in the file.
#include "resources/command_ids.h"
#include "shell/ready_for_command.h"  // the close's question
#include "tests/register/register_fixture.h"

namespace {

using namespace platform;

class FailedSaveTest : public RegisterTest {
  protected:
    static void FailWrites() {
        SetFaultHook([](FileOp op) { return op == FileOp::Write; });
    }
    static void MendDisk() { SetFaultHook(nullptr); }
    // Every box shown since the last look is a save's "Disk Error"; answers how many.
    std::size_t DiskErrors() {
        std::size_t n = 0;
        for (const std::string& caption : Captions()) {
            EXPECT_EQ(caption, "Disk Error");
            ++n;
        }
        messages.Clear();
        return n;
    }
    // Three daily transactions, "Groceries" typed over the description of `row`, and from
    // now on every write fails, as on a full disk.
    void EditWithTheDiskFull(int row) {
        Open(Daily(3));
        multiRecords.setFocus(row, COL_DESC);
        Retype("Groceries");
        FailWrites();
    }
    // The edit of row 1, then Down until the new empty row has the focus; every save fails.
    void FailDownToTheNewRow() {
        EditWithTheDiskFull(1);
        for (int i = 0; i < 3; ++i) Key(VK_DOWN);
        ASSERT_EQ(Focus(), std::make_pair(3, COL_DATE));
    }
    void CloseAfterAFailedSave(bool leave_new_row);
};

const std::vector<std::string> kEdited = {"t0", "Groceries", "t2"};

TEST_F(FailedSaveTest, TheLastTransactionIsSavedAfterTheNewRowIsLeft) {
    EditWithTheDiskFull(2);
    Key(VK_DOWN);
    EXPECT_EQ(DiskErrors(), 1u);
    ASSERT_EQ(Focus(), std::make_pair(3, COL_DATE));  // the new empty row
    // A key the new row refuses (no date) and the move up that removes it keep the mark.
    Key(VK_TAB);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Incorrect Date Format"}));
    messages.Clear();
    EXPECT_EQ(needs_saving, 1);
    Key(VK_UP);
    EXPECT_EQ(Focus().first, 2);
    EXPECT_EQ(needs_saving, 1);
    EXPECT_EQ(Descriptions(FileRecords()), (std::vector<std::string>{"t0", "t1", "t2"}));
    MendDisk();
    Key(VK_DOWN);
    EXPECT_EQ(Descriptions(FileRecords()), (std::vector<std::string>{"t0", "t1", "Groceries"}));
    EXPECT_EQ(needs_saving, 0);
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(FailedSaveTest, AMiddleRowIsTriedAgainAtEveryMoveUntilASaveSucceeds) {
    EditWithTheDiskFull(1);
    // Down to the new empty row and up out of it again: each move to another row tries.
    for (int vk : {VK_DOWN, VK_DOWN, VK_UP, VK_UP}) {
        Key(vk);
        EXPECT_EQ(needs_saving, 1) << vk;
    }
    EXPECT_EQ(Focus().first, 1);
    EXPECT_EQ(DiskErrors(), 3u);  // leaving the new row upward removes it without a save
    EXPECT_EQ(Descriptions(FileRecords()), (std::vector<std::string>{"t0", "t1", "t2"}));
    MendDisk();
    Key(VK_DOWN);
    EXPECT_EQ(Descriptions(FileRecords()), kEdited);
}

TEST_F(FailedSaveTest, ATransactionTypedIntoTheNewRowIsSavedFromAnyRowReached) {
    Open(Daily(2));
    Key(VK_DOWN);
    ASSERT_EQ(Focus(), std::make_pair(2, COL_DATE));
    Type("01/20/26");
    Key(VK_TAB);
    Key(VK_TAB);  // past Num
    Type("Fresh");
    FailWrites();
    Key(VK_DOWN);
    EXPECT_EQ(DiskErrors(), 1u);
    EXPECT_EQ(Focus(), std::make_pair(3, COL_DATE));
    Key(VK_UP);
    MendDisk();
    Click(0, COL_DESC);  // a click on another row saves a changed one
    EXPECT_EQ(Focus(), std::make_pair(0, COL_DESC));
    EXPECT_EQ(Descriptions(FileRecords()), (std::vector<std::string>{"t0", "t1", "Fresh"}));
    EXPECT_TRUE(messages.boxes().empty());
}

// The close asks before the changes go, whether the focus stayed in the new row or left it.
void FailedSaveTest::CloseAfterAFailedSave(bool leave_new_row) {
    ASSERT_NO_FATAL_FAILURE(FailDownToTheNewRow());
    if (leave_new_row) Key(VK_UP);
    messages.Clear();
    SendMessage(mainWindow, WM_CLOSE, 0, 0);  // the question's default answer is No
    ASSERT_FALSE(messages.boxes().empty());
    EXPECT_EQ(messages.boxes().back().text, SAVE_FAILED_QUIT_TEXT);
    ASSERT_TRUE(IsWindow(mainWindow));
    EXPECT_EQ(needs_saving, 1);
    MendDisk();
    messages.Clear();
    SendMessage(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_FALSE(IsWindow(mainWindow));
    EXPECT_EQ(Descriptions(FileRecords()), kEdited);
}

TEST_F(FailedSaveTest, ClosingFromTheNewRowAsks) { CloseAfterAFailedSave(false); }
TEST_F(FailedSaveTest, ClosingFromARowReachedAfterItAsks) { CloseAfterAFailedSave(true); }

// A command that leaves the new row in place saves the pending changes, without asking the
// empty row for a date.
TEST_F(FailedSaveTest, ACommandFromTheNewRowSavesWithoutADateMessage) {
    ASSERT_NO_FATAL_FAILURE(FailDownToTheNewRow());
    messages.Clear();
    MendDisk();
    answers.emplace().Click("About / ", IDOK);  // guard A lets the empty row stay
    SendMessage(mainWindow, WM_COMMAND, IDM_ABOUT, 0);
    EXPECT_TRUE(answers->done());
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_EQ(Descriptions(FileRecords()).at(1), "Groceries");
    test::ProcessEvents();  // the main window active again
    EXPECT_EQ(Focus(), std::make_pair(3, COL_DATE));
    EXPECT_EQ(needs_saving, 0);
}

}  // namespace
