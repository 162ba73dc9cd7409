// The options file, read whatever it holds and saved safely.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fault_injection.h"
#include "platform/files.h"
#include "platform/message.h"
#include "storage/data_file.h"
#include "storage/program_options.h"
#include "tests/support/account_bytes.h"
#include "tests/support/temp_folder.h"
#include "values/date.h"

namespace {

// These tests put raw bytes on disk as Options.dta, run ProgramOptions over them and check three
// results: the values in memory, the message boxes recorded and the bytes left in the file. The
// date format travels through the Date object, which LoadOptions sets and SaveOptions reads back.
// Relative file names resolve inside the TempFolder, so its entries also show stray files. The
// DataFile tests at the end do without the fixture and exercise DATAFILEOUTPUT and DATAFILEINPUT
// directly.
class OptionsTest : public ::testing::Test {
  protected:
    // Saves with every operation of one kind failing; answers the boxes the save showed.
    std::vector<platform::MessageRequest> SaveFailing(platform::FileOp failing) {
        // Loading comes before the hook is set, so the faults hit the save alone; boxes from the
        // load are cleared for the same reason.
        options.LoadOptions(date);
        messages.Clear();
        platform::SetFaultHook([failing](platform::FileOp op) { return op == failing; });
        options.SaveOptions(date);
        // The hook outlives the save unless it is removed, and would make later file operations
        // fail too.
        platform::SetFaultHook(nullptr);
        return messages.boxes();
    }

    TempFolder folder;
    platform::RecordingSink messages;
    ProgramOptions options;
    Date date;
};

TEST_F(OptionsTest, FirstStartWritesTheDefaults) {
    // Starts from a format other than the default, so the 0 checked below proves that the load set
    // it.
    date.SetDateFormat(2);
    options.LoadOptions(date);
    EXPECT_EQ(ReadBytes("Options.dta"), OptionsBytes({0, 1, 0, 0, 800, 600}));
    EXPECT_EQ(date.DateFormat(), 0);
    EXPECT_EQ(options.data().windowWidth, 800);
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(OptionsTest, StoredValuesComeBackAndGoOutAgain) {
    WriteBytes("Options.dta", OptionsBytes({1, 3, 100, 50, 640, 480}));
    options.LoadOptions(date);
    EXPECT_EQ(date.DateFormat(), 1);
    EXPECT_EQ(options.data().showCmd, 3);
    EXPECT_EQ(options.data().windowX, 100);

    date.SetDateFormat(3);
    options.NoteSizeState(platform::SIZE_RESTORED);
    // The rectangle is given by its edges but stored as position and size: 820 - 20 = 800 wide and
    // 630 - 30 = 600 high.
    options.NoteWindowRect({20, 30, 820, 630});
    options.NoteSizeState(platform::SIZE_MINIMIZED);  // leaves the show command
    options.SaveOptions(date);
    EXPECT_EQ(ReadBytes("Options.dta"), OptionsBytes({3, 1, 20, 30, 800, 600}));

    // Maximizing changes the show command from 1 to 3, while the rectangle noted earlier is kept.
    options.NoteSizeState(platform::SIZE_MAXIMIZED);
    options.SaveOptions(date);
    EXPECT_EQ(ReadBytes("Options.dta"), OptionsBytes({3, 3, 20, 30, 800, 600}));
}

TEST_F(OptionsTest, ShortFileFillsTheFieldsItCovers) {
    WriteBytes("Options.dta", OptionsBytes({1, 3}));
    options.LoadOptions(date);
    EXPECT_EQ(date.DateFormat(), 1);
    EXPECT_EQ(options.data().showCmd, 3);
    // The eight bytes cover only the first two fields; the others read as 0, not as the defaults
    // of 800 by 600.
    EXPECT_EQ(options.data().windowX, 0);
    EXPECT_EQ(options.data().windowHeight, 0);
    EXPECT_EQ(ReadBytes("Options.dta").size(), 8u);  // nothing written at start-up
}

TEST_F(OptionsTest, LongerFileGivesItsFirstTwentyFourBytes) {
    WriteBytes("Options.dta", OptionsBytes({2, 1, 5, 6, 700, 500, 77, 88}));
    options.LoadOptions(date);
    EXPECT_EQ(date.DateFormat(), 2);
    EXPECT_EQ(options.data().windowHeight, 500);
    // The file held 32 bytes; the save writes six integers, so 77 and 88 are gone afterwards.
    options.SaveOptions(date);
    EXPECT_EQ(ReadBytes("Options.dta"), OptionsBytes({2, 1, 5, 6, 700, 500}));
}

// A file of no bytes is treated unlike a short one: it gets one box, and the defaults are written
// during the load itself.
TEST_F(OptionsTest, EmptyFileIsReportedAndReplacedByDefaults) {
    WriteBytes("Options.dta", "");
    options.LoadOptions(date);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text, "The file was empty.");
    EXPECT_EQ(messages.boxes()[0].caption, "Error: DATAFILEINPUT::Read");
    EXPECT_EQ(messages.boxes()[0].owner, nullptr);
    EXPECT_EQ(messages.boxes()[0].flags, platform::MB_OK);
    EXPECT_EQ(ReadBytes("Options.dta"), OptionsBytes({0, 1, 0, 0, 800, 600}));
}

// Each field falls back by itself: format 9 becomes 0 and show command 7 becomes 1, while the
// position and size are kept.
TEST_F(OptionsTest, OutOfRangeValuesFallBack) {
    WriteBytes("Options.dta", OptionsBytes({9, 7, 1, 2, 300, 200}));
    options.LoadOptions(date);
    EXPECT_EQ(date.DateFormat(), 0);
    EXPECT_EQ(options.data().showCmd, 1);
    options.SaveOptions(date);
    EXPECT_EQ(ReadBytes("Options.dta"), OptionsBytes({0, 1, 1, 2, 300, 200}));
}

TEST_F(OptionsTest, FileInUseGivesDefaultsWithoutMessage) {
    WriteBytes("Options.dta", OptionsBytes({1, 3, 1, 2, 300, 200}));
    // Another holder has the file open for exclusive use (share mode 0), without truncating it.
    const platform::FileHandle holder =
        platform::CreateFile("Options.dta", platform::GENERIC_READ, 0, platform::OPEN_EXISTING);
    ASSERT_NE(holder, platform::INVALID_HANDLE_VALUE);
    options.LoadOptions(date);
    // Released before the bytes are compared, so that the check does not meet the exclusive hold.
    platform::CloseHandle(holder);
    EXPECT_EQ(date.DateFormat(), 0);
    EXPECT_EQ(options.data().windowWidth, 800);
    EXPECT_TRUE(messages.boxes().empty());
    // A file that exists but cannot be opened must not be overwritten with the defaults now in
    // memory.
    EXPECT_EQ(ReadBytes("Options.dta"), OptionsBytes({1, 3, 1, 2, 300, 200}));
}

TEST_F(OptionsTest, FailedWriteIsReportedAndTheProgramGoesOn) {
    auto boxes = SaveFailing(platform::FileOp::Write);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "An error occured trying to write to the file.");
    EXPECT_EQ(boxes[0].caption, "Error: DATAFILEOUTPUT::Write");
}

// Unlike a failed write, a failed create shows no box.
TEST_F(OptionsTest, UncreatableFileAtExitSaysNothing) { EXPECT_TRUE(SaveFailing(platform::FileOp::Create).empty()); }

// Round k makes only the k-th file operation of the save fail. If a save took five operations,
// rounds 1 to 5 would each break one, and round 6 would run without a fault and end the loop.
TEST_F(OptionsTest, NoFailureAtAnyStepOfTheSaveEmptiesTheFile) {
    const std::string old_bytes = OptionsBytes({1, 3, 1, 2, 300, 200});
    WriteBytes("Options.dta", old_bytes);
    options.LoadOptions(date);
    date.SetDateFormat(2);
    const std::string new_bytes = OptionsBytes({2, 3, 1, 2, 300, 200});
    bool faulted = true;
    for (int k = 1; faulted && k < 50; ++k) {
        // Restored each round, because an earlier round may already have left the new bytes.
        WriteBytes("Options.dta", old_bytes);
        int ops = 0;
        faulted = false;
        // The assignment runs only when the count reaches k, so faulted tells whether the save got
        // that far.
        platform::SetFaultHook([&](platform::FileOp) { return ++ops == k && (faulted = true); });
        options.SaveOptions(date);
        platform::SetFaultHook(nullptr);
        const std::string on_disk = ReadBytes("Options.dta");
        EXPECT_TRUE(on_disk == old_bytes || on_disk == new_bytes) << "k = " << k;
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Options.dta"}) << "k = " << k;
        if (!faulted) {
            EXPECT_EQ(on_disk, new_bytes);
        }
    }
    // Fails if all 49 rounds met a fault, since then no complete save was seen.
    EXPECT_FALSE(faulted);
}

TEST(DataFile, ModesCreateTruncateAppendAndDelete) {
    TempFolder folder;
    WriteBytes("f", "abc");
    {
        DATAFILEOUTPUT append("f", DF_APPEND);
        EXPECT_EQ(append.Write("de", 2), 1);
        // Counts the bytes written through this object, not the file's length of five.
        EXPECT_EQ(append.bytesWritten, 2u);
    }
    // Read after the inner scope has ended, when the writer has been destroyed.
    EXPECT_EQ(ReadBytes("f"), "abcde");
    {
        DATAFILEOUTPUT create("f", DF_CREATE);
        create.Write("x", 1);
    }
    EXPECT_EQ(ReadBytes("f"), "x");
    {
        // A DF_TEMP file exists as long as its object and disappears with it.
        DATAFILEOUTPUT temp("t", DF_TEMP);
        temp.Write("x", 1);
        EXPECT_TRUE(std::filesystem::exists("t"));
    }
    EXPECT_FALSE(std::filesystem::exists("t"));
    {
        DATAFILEINPUT missing("nothing");
        char buffer[4];
        EXPECT_EQ(missing.fileHandle, platform::INVALID_HANDLE_VALUE);
        // Reading without an open file returns 0, and the failed open must not create the file
        // either.
        EXPECT_EQ(missing.Read(buffer, sizeof buffer), 0);
    }
    EXPECT_FALSE(std::filesystem::exists("nothing"));
}

TEST(DataFile, OverlongNameOpensNothing) {
    TempFolder folder;
    const std::string name(300, 'a');
    DATAFILEOUTPUT out(name.c_str(), DF_CREATE);
    EXPECT_EQ(out.fileHandle, platform::INVALID_HANDLE_VALUE);
    EXPECT_EQ(out.Write("x", 1), 0);
    EXPECT_TRUE(folder.Entries().empty());
}

}  // namespace
