// Account files: loading, saving, failures at every step, the lock and changes on disk.
#include "storage/acct_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>

#include "ledger/list.h"
#include "ledger/testing/node_limit.h"
#include "platform/fault_injection.h"
#include "platform/files.h"
#include "platform/message.h"
#include "tests/support/account_bytes.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Loads, saves and locks small account files in a temporary folder, comparing the bytes on disk
// with bytes built separately. An AcctFile works on shared globals: file_name says which file,
// acct_header holds its header and the list holds its records, so a test sets these before a save
// or inspects them after a load. Faults are injected through a process-wide hook called for each
// file operation, where true makes that operation fail. The hook and the list outlive a test, so
// both are reset at its end. Message boxes go to a recording sink and are counted, since a failure
// should be told once.
class AcctFileTest : public ::testing::Test {
  protected:
    void SetUp() override { file_name = "BRASS1.BLF"; }
    void TearDown() override {
        platform::SetFaultHook(nullptr);
        ListClass::FreeList();
    }

    // The tests use bare file names, so this folder has to be the current one for as long as the
    // test runs.
    TempFolder folder;
    platform::RecordingSink messages;
    AcctFile file;
};

// Already in date order, with one reconciled record, and with both payments and deposits, so that
// a mixed-up field shows in a byte comparison.
const std::vector<AcctRecord> kThree = {
    MakeRecord("20041012", 0, 100, true, "OPENING BALANCE"),
    MakeRecord("20041013", 12.5, 0, false, "Grocer", "101"),
    MakeRecord("20041020", 0, 250.25, false, "Salary"),
};

TEST_F(AcctFileTest, LoadsHeaderAndRecordsInFileOrder) {
    // The name holds a byte above 127, which has to come through the load unchanged, not converted
    // to another encoding.
    const AccountHeader header = MakeHeader("Bank \xE9 Checking");
    WriteBytes("BRASS1.BLF", AccountBytes(header, kThree));
    ASSERT_EQ(file.ReadAccount(), READ_OK);
    EXPECT_EQ(std::memcmp(&acct_header, &header, sizeof header), 0);
    auto nodes = Nodes();
    ASSERT_EQ(nodes.size(), 3u);
    for (std::size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(std::memcmp(nodes[i]->pPAR, &kThree[i], 128), 0) << i;
    EXPECT_TRUE(messages.boxes().empty());
}

// The format pinned once by bytes written out by hand, not by the structs: a header ("Bank A",
// statement 100.00 on 2004-10-12, day 286) and one reconciled cheque 101 "Grocer" of 12.50
// dated 2004-10-13, day 287.
TEST_F(AcctFileTest, HandWrittenBytesLoadFieldByFieldAndSaveBackUnchanged) {
    // Each line is 32 bytes: the first four lines make the 128-byte header, the last four the one
    // record.
    const char* hex =
        "fe0042616e6b2041000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000"
        "005940323030343130313200d4071e0100000000000000000000000000000000"
        "5200323030343130313300d4071f013130310000650047726f63657200000000"
        "0000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000029400000000000000000";
    std::string bytes;
    for (const char* p = hex; *p != '\0'; p += 2) bytes += static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16));
    // Catches a digit lost or added in the text above before it can be mistaken for a fault in the
    // loader.
    ASSERT_EQ(bytes.size(), 256u);
    WriteBytes("BRASS1.BLF", bytes);
    ASSERT_EQ(file.ReadAccount(), READ_OK);
    EXPECT_STREQ(acct_header.szAcctName, "Bank A");
    EXPECT_EQ(acct_header.dStmtBalance, 100.0);
    EXPECT_STREQ(acct_header.szStmtDate, "20041012");
    EXPECT_EQ(acct_header.iStmtYear, 2004);
    EXPECT_EQ(acct_header.iStmtDay, 286);
    ASSERT_EQ(Nodes().size(), 1u);
    const AcctRecord& r = *list_h->pPAR;
    EXPECT_STREQ(r.szAcctR, "R");
    EXPECT_STREQ(r.szAcctDate, "20041013");
    EXPECT_EQ(r.iAcctYear, 2004);
    EXPECT_EQ(r.iAcctDay, 287);
    EXPECT_STREQ(r.szAcctNum, "101");
    EXPECT_EQ(r.iAcctNum, 101);
    EXPECT_STREQ(r.szAcctDesc, "Grocer");
    EXPECT_EQ(r.dAcctPaym, 12.5);
    EXPECT_EQ(r.dAcctDepos, 0.0);
    ASSERT_EQ(file.WriteAccount(), 1);
    // Nothing was changed between load and save, so the file must come back byte for byte, the
    // unused bytes included.
    EXPECT_EQ(ReadBytes("BRASS1.BLF"), bytes);
}

TEST_F(AcctFileTest, SizesThatHoldNoWholeRecordGiveOneEmptyTransaction) {
    const std::string header = BytesOf(MakeHeader());
    // Sizes of 128, 2 and 60 bytes: the whole header, the signature alone, and a header cut short.
    // All are accepted, since the signature is there.
    for (const std::string& bytes : {header, header.substr(0, 2), header.substr(0, 60)}) {
        WriteBytes("BRASS1.BLF", bytes);
        ASSERT_EQ(file.ReadAccount(), READ_OK) << bytes.size();
        ASSERT_EQ(Nodes().size(), 1u);
        // The list is not left empty: it gets one record of zeros, so that code walking it has a
        // node to start from.
        const AcctRecord zero{};
        EXPECT_EQ(std::memcmp(list_h->pPAR, &zero, 128), 0);
    }
}

TEST_F(AcctFileTest, TrailingPartialRecordIsIgnored) {
    std::vector<AcctRecord> four(kThree);
    four.push_back(MakeRecord("20041101", 1, 0));
    // The 60 extra bytes are less than the 128 of a record, so they must not become a fifth one.
    WriteBytes("BRASS1.BLF", AccountBytes(MakeHeader(), four) + std::string(60, 'x'));
    ASSERT_EQ(file.ReadAccount(), READ_OK);
    EXPECT_EQ(Nodes().size(), 4u);
}

TEST_F(AcctFileTest, SignatureMustBeFeThenZero) {
    // The first has a wrong second byte, the second a wrong first byte, the third both. The length
    // is given where a zero byte is meant, because a plain literal would end at it.
    for (std::string first_two : {std::string("\xFE\x01", 2), std::string("\x00\x00", 2), std::string("BL")}) {
        std::string bytes = AccountBytes(MakeHeader(), kThree);
        bytes.replace(0, 2, first_two);
        WriteBytes("BRASS1.BLF", bytes);
        messages.Clear();
        EXPECT_EQ(file.ReadAccount(), READ_BAD_SIGNATURE);
        ASSERT_EQ(messages.boxes().size(), 1u);
        EXPECT_EQ(messages.boxes()[0].text, BAD_SIGNATURE_TEXT);
        EXPECT_EQ(messages.boxes()[0].caption, "File Type Error");
        // A refused file must leave no records behind that a later save could write out under its
        // name.
        EXPECT_EQ(list_h, nullptr);
    }
}

TEST_F(AcctFileTest, MissingFileCannotBeOpened) {
    EXPECT_EQ(file.ReadAccount(), READ_OPEN_FAILED);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text, "Unable to open account for reading.");
    EXPECT_EQ(messages.boxes()[0].caption, "File Error");
    EXPECT_EQ(messages.boxes()[0].flags, platform::MB_OK | platform::MB_ICONINFORMATION);
}

TEST_F(AcctFileTest, OpeningMakesAReadOnlyFileWritable) {
    WriteBytes("BRASS1.BLF", AccountBytes(MakeHeader(), kThree));
    fs::permissions("BRASS1.BLF", fs::perms::owner_write, fs::perm_options::remove);
    ASSERT_EQ(file.ReadAccount(), READ_OK);
    EXPECT_NE(fs::status("BRASS1.BLF").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(AcctFileTest, ReaderThatNeverSavesLeavesAttributesAlone) {
    WriteBytes("BRASS1.BLF", AccountBytes(MakeHeader(), kThree));
    fs::permissions("BRASS1.BLF", fs::perms::owner_write, fs::perm_options::remove);
    // Opening normally adds the owner's write permission, as the test before shows; this setting
    // turns that off for a program that only reads.
    file.SetClearReadOnly(false);
    ASSERT_EQ(file.ReadAccount(), READ_OK);
    EXPECT_EQ(fs::status("BRASS1.BLF").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(AcctFileTest, ReadErrorPartWayRefusesTheAccount) {
    // An account read in part would lose its tail at the next save.
    WriteBytes("BRASS1.BLF", AccountBytes(MakeHeader(), kThree));
    int reads = 0;
    // The first read passes and the second fails, so part of the file has already been read. The
    // && keeps other operations out of the count.
    platform::SetFaultHook([&](platform::FileOp op) { return op == platform::FileOp::Read && ++reads == 2; });
    EXPECT_EQ(file.ReadAccount(), READ_OPEN_FAILED);
    EXPECT_EQ(list_h, nullptr);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text, "Unable to open account for reading.");
}

TEST_F(AcctFileTest, ShortOfMemoryRefusesTheAccount) {
    WriteBytes("BRASS1.BLF", AccountBytes(MakeHeader(), kThree));
    // Two nodes are allowed for three records, so the load fails on the last one and must also
    // free the two it had made.
    LimitNodesForTesting(2);
    EXPECT_EQ(file.ReadAccount(), READ_NO_MEMORY);
    LimitNodesForTesting(0);
    EXPECT_EQ(list_h, nullptr);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].caption, "File Error");
}

TEST_F(AcctFileTest, SaveWritesHeaderAndRecordsByteForByte) {
    for (std::size_t k : {1u, 3u}) {
        const AccountHeader header = MakeHeader();
        std::vector<AcctRecord> records(kThree.begin(), kThree.begin() + k);
        acct_header = header;
        LoadList(records);
        ASSERT_EQ(file.WriteAccount(), 1);
        const std::string bytes = ReadBytes("BRASS1.BLF");
        // One block of 128 bytes for the header and one for each record: 256 bytes for one record,
        // 512 for three.
        EXPECT_EQ(bytes.size(), 128 * (k + 1));
        EXPECT_EQ(bytes, AccountBytes(header, records));
    }
    // The exact list of entries also shows that no temporary file stays behind after a good save.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"BRASS1.BLF"});
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(AcctFileTest, LoadThenSaveRoundTripsEveryByte) {
    // Bytes after the terminators carry no meaning but are kept as they were read.
    std::string bytes = AccountBytes(MakeHeader(), kThree);
    // The name starts at byte 2, so this is byte 62 of the file, well after the short name has
    // ended. The next line does the same in the first record, whose description starts at its byte
    // 22: 128 + 22 + 80 = 230.
    bytes[2 + 60] = 'z';
    bytes[128 + 22 + 80] = 'q';
    bytes[120] = '\x7F';
    WriteBytes("SAMPLE.BLF", bytes);
    file_name = "SAMPLE.BLF";
    ASSERT_EQ(file.ReadAccount(), READ_OK);
    ASSERT_EQ(file.WriteAccount(), 1);
    EXPECT_EQ(ReadBytes("SAMPLE.BLF"), bytes);
}

TEST_F(AcctFileTest, NewAccountFileHoldsTheHeaderAlone) {
    acct_header = MakeHeader("New");
    ASSERT_EQ(file.WriteNewAccount(), 1);
    // The file is the 128-byte header with no record after it, a size that loads as one empty
    // transaction.
    EXPECT_EQ(ReadBytes("BRASS1.BLF"), BytesOf(acct_header));
}

TEST_F(AcctFileTest, SaveOverAReadOnlyFileKeepsItReadOnly) {
    // Opening is what makes an account writable; a save replaces the file with its mode.
    WriteBytes("BRASS1.BLF", AccountBytes(MakeHeader(), kThree));
    fs::permissions("BRASS1.BLF", fs::perms::owner_write, fs::perm_options::remove);
    acct_header = MakeHeader();
    LoadList(kThree);
    ASSERT_EQ(file.WriteAccount(), 1);
    EXPECT_EQ(ReadBytes("BRASS1.BLF"), AccountBytes(acct_header, kThree));
    EXPECT_EQ(fs::status("BRASS1.BLF").permissions() & fs::perms::owner_write, fs::perms::none);
}

// Many records, so that a save writes several blocks and large runs straight from memory.
std::vector<AcctRecord> ManyRecords(int n) {
    std::vector<AcctRecord> records;
    for (int i = 0; i < n; ++i) {
        // Each description carries the record's number, so a record lost, repeated or out of place
        // changes the bytes even where the amounts repeat.
        records.push_back(MakeRecord("20041013", i % 7, i % 3, i % 5 == 0, ("T" + std::to_string(i)).c_str()));
    }
    return records;
}

// Fails the k-th file operation of a save for k = 1, 2, ... until a save meets no fault. After
// every trial the file holds the old bytes or the new, never anything else, no temporary file
// is left, and a failure has been reported.
void ProveSave(TempFolder& folder, platform::RecordingSink& messages, AcctFile& file,
               const std::vector<AcctRecord>& changed, int least_operations) {
    const std::string old_bytes = AccountBytes(MakeHeader("Old"), kThree);
    // Both versions have the same header and differ in the records alone, so a file mixed from old
    // and new parts equals neither.
    const std::string new_bytes = AccountBytes(MakeHeader("Old"), changed);
    int completed_at = 0;
    // The limit of 200 ends the loop if a save should fail for every k; completed_at then stays 0
    // and the last check fails.
    for (int k = 1; k < 200 && completed_at == 0; ++k) {
        WriteBytes("BRASS1.BLF", old_bytes);
        file.AcceptDiskChange();  // each trial starts from this file, not from the last trial's save
        acct_header = MakeHeader("Old");
        LoadList(changed);
        messages.Clear();
        int ops = 0;
        bool faulted = false;
        platform::SetFaultHook([&](platform::FileOp) {
            // Only the k-th operation fails. Later ones, such as the clean-up after the failure,
            // go through, and faulted tells whether the save got as far as k.
            if (++ops != k) return false;
            faulted = true;
            return true;
        });
        const int saved = file.WriteAccount();
        // Taken off before the file is read back, so that the check itself does not meet the
        // fault.
        platform::SetFaultHook(nullptr);

        const std::string on_disk = ReadBytes("BRASS1.BLF");
        EXPECT_TRUE(on_disk == old_bytes || on_disk == new_bytes) << "k = " << k;
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"BRASS1.BLF"}) << "k = " << k;
        if (!faulted) {
            EXPECT_EQ(saved, 1);
            EXPECT_EQ(on_disk, new_bytes);
            EXPECT_TRUE(messages.boxes().empty());
            completed_at = k;
        } else {
            // Which of the two depends on the step: the save failed with the old file in place, or
            // the new one is in place but its folder could not be flushed.
            EXPECT_TRUE(saved == WRITE_FAILED || saved == WRITE_UNCONFIRMED) << "k = " << k << ": " << saved;
            ASSERT_EQ(messages.boxes().size(), 1u) << "k = " << k;
            EXPECT_EQ(messages.boxes()[0].caption, "Disk Error");
            EXPECT_NE(messages.boxes()[0].text.find("changes are kept"), std::string::npos);
        }
    }
    // The save that met no fault was trial k, so it made k - 1 operations. A least value of 7
    // therefore demands at least six failing steps, and 8 demands seven. This guards against a
    // save that skips a step, or a hook that is not called.
    EXPECT_GE(completed_at, least_operations);
}

TEST_F(AcctFileTest, NoFailureAtAnyStepDamagesTheSavedAccount) {
    std::vector<AcctRecord> changed(kThree);
    // One record altered and one added, so the new file differs from the old in length as well as
    // in content.
    changed[1].dAcctPaym = 99.99;
    changed.push_back(MakeRecord("20041225", 0, 1000));
    // Create, write, flush, close, rename, folder flush: every step is made to fail once.
    ProveSave(folder, messages, file, changed, 7);
}

TEST_F(AcctFileTest, NoFailureAtAnyStepDamagesALargeSave) {
    // 20,000 records: the header through the buffer, then the records in large writes.
    ProveSave(folder, messages, file, ManyRecords(20000), 8);
}

TEST_F(AcctFileTest, RecordsOutOfMemoryOrderAreSavedInListOrder) {
    const std::vector<AcctRecord> records = ManyRecords(5000);
    acct_header = MakeHeader();
    LoadList(records);
    // Sorting exchanges records between nodes: the list order then differs from memory order.
    auto nodes = Nodes();
    // Swaps the record pointers and leaves the nodes linked as they were, so the records'
    // addresses no longer rise along the list. A save that took them as one run of memory would
    // write the old order.
    std::swap(nodes[10]->pPAR, nodes[4000]->pPAR);
    std::swap(nodes[0]->pPAR, nodes[4999]->pPAR);
    std::vector<AcctRecord> expected = records;
    std::swap(expected[10], expected[4000]);
    std::swap(expected[0], expected[4999]);
    ASSERT_EQ(file.WriteAccount(), 1);
    EXPECT_EQ(ReadBytes("BRASS1.BLF"), AccountBytes(acct_header, expected));
}

TEST_F(AcctFileTest, FailedSaveLeavesTheListForTheNextTry) {
    WriteBytes("BRASS1.BLF", AccountBytes(MakeHeader(), kThree));
    acct_header = MakeHeader();
    LoadList(kThree);
    // Every write fails, so the save ends before the file is replaced, and the list must stay
    // whole for the second save.
    platform::SetFaultHook([](platform::FileOp op) { return op == platform::FileOp::Write; });
    EXPECT_EQ(file.WriteAccount(), 0);
    platform::SetFaultHook(nullptr);
    EXPECT_EQ(Nodes().size(), 3u);
    list_t->pPAR->dAcctDepos = 1.0;
    ASSERT_EQ(file.WriteAccount(), 1);
    // The third record starts at 3 * 128 = 384, after the header and two records, and its deposit
    // is the last 8 of its 128 bytes, at 504.
    EXPECT_EQ(ReadBytes("BRASS1.BLF").substr(3 * 128 + 120, 8), BytesOf(1.0));
}

// Once with the folder's write permission taken away, which root passes by (as CI runs), and
// once with the kernel's refusal of the temporary injected, which holds for root too.
TEST_F(AcctFileTest, UnwritableFolderIsReportedAndKeepsTheOldFile) {
    const std::string old_bytes = AccountBytes(MakeHeader(), kThree);
    // Run once for each way of refusing. It clears the messages at the end so that the second run
    // again expects exactly one box.
    const auto expect_refused = [&](const char* how) {
        SCOPED_TRACE(how);
        EXPECT_EQ(file.WriteAccount(), 0);
        EXPECT_EQ(ReadBytes("BRASS1.BLF"), old_bytes);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"BRASS1.BLF"});
        ASSERT_EQ(messages.boxes().size(), 1u);
        EXPECT_EQ(messages.boxes()[0].caption, "Disk Error");
        messages.Clear();
    };
    WriteBytes("BRASS1.BLF", old_bytes);
    acct_header = MakeHeader();
    // One record against the three on disk, so a save that went through after all would change the
    // file and be noticed.
    LoadList({kThree[0]});

    platform::SetFaultHook([](platform::FileOp op) {
        if (op != platform::FileOp::Create) return false;
        // Sets the error the system would have left, since no real call is made that could set it.
        errno = EACCES;
        return true;
    });
    expect_refused("the temporary refused");
    platform::SetFaultHook(nullptr);

    if (::geteuid() == 0) return;  // root writes into any folder
    fs::permissions(folder.path(), fs::perms::owner_write, fs::perm_options::remove);
    expect_refused("the folder read-only");
    // The permission is given back so that the temporary folder can be emptied and removed.
    fs::permissions(folder.path(), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(AcctFileTest, SaveKeepsTheFilesModeAndSavesThroughALink) {
    fs::create_directory("data");
    WriteBytes("data/real.blf", AccountBytes(MakeHeader(), kThree));
    fs::permissions("data/real.blf", fs::perms::owner_read | fs::perms::owner_write);
    // The account's name is a link into another folder. Renaming a temporary onto that name would
    // put a plain file in the link's place and leave real.blf with the old records.
    fs::create_symlink("data/real.blf", "BRASS1.BLF");
    acct_header = MakeHeader();
    LoadList({kThree[0]});
    ASSERT_EQ(file.WriteAccount(), 1);
    EXPECT_TRUE(fs::is_symlink("BRASS1.BLF"));
    EXPECT_EQ(ReadBytes("data/real.blf"), AccountBytes(acct_header, {kThree[0]}));
    EXPECT_EQ(fs::status("data/real.blf").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // If a temporary were left, or the real file replaced under another name, the first entry
    // could be something else than real.blf.
    EXPECT_EQ(fs::directory_iterator("data")->path().filename(), "real.blf");
}

// A Disk Error says what is on disk, then why, in plain words.
TEST_F(AcctFileTest, ADiskErrorSaysWhy) {
    // Each case pairs an error code with the step it is injected into; the steps vary to show that
    // the reason is carried out of each of them. A used-up quota, EDQUOT, is told as a full disk.
    struct Case {
        int code;
        platform::FileOp op;
        const char* why;
    } cases[] = {
        {ENOSPC, platform::FileOp::Write, "The disk is full."},
        {EDQUOT, platform::FileOp::Flush, "The disk is full."},
        {EACCES, platform::FileOp::Create, "Permission was denied."},
        {EROFS, platform::FileOp::Rename, "The disk is read-only."},
        {EIO, platform::FileOp::Write, "The disk reported an error."},
    };
    WriteBytes("BRASS1.BLF", AccountBytes(MakeHeader(), kThree));
    for (const Case& c : cases) {
        acct_header = MakeHeader();
        LoadList(kThree);
        messages.Clear();
        // Sets the code that injected faults report, so the hook itself need only pick the
        // operation.
        platform::SetFaultErrno(c.code);
        platform::SetFaultHook([&c](platform::FileOp op) { return op == c.op; });
        EXPECT_EQ(file.WriteAccount(), WRITE_FAILED) << c.why;
        platform::SetFaultHook(nullptr);
        ASSERT_EQ(messages.boxes().size(), 1u) << c.why;
        EXPECT_EQ(messages.boxes()[0].text, std::string(SAVE_FAILED_TEXT) + "\n" + c.why);
        EXPECT_EQ(file.write_error().code, c.code);
    }
    // A tool tells the failure in its own words: nothing is shown here.
    file.SetShowsDiskErrors(false);
    // With the boxes switched off the caller still learns of the failure from the return value.
    messages.Clear();
    platform::SetFaultHook([](platform::FileOp op) { return op == platform::FileOp::Write; });
    EXPECT_EQ(file.WriteAccount(), WRITE_FAILED);
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(AcctFileTest, UnconfirmedFolderFlushSaysTheNewAccountIsInPlace) {
    WriteBytes("BRASS1.BLF", AccountBytes(MakeHeader(), kThree));
    acct_header = MakeHeader();
    LoadList({kThree[1]});
    // The second flush is the folder's, after the rename.
    int flushes = 0;
    platform::SetFaultHook([&](platform::FileOp op) { return op == platform::FileOp::Flush && ++flushes == 2; });
    EXPECT_EQ(file.WriteAccount(), WRITE_UNCONFIRMED);
    // The rename came before the failed flush, so the new records are already in the file although
    // the save is not reported as complete.
    EXPECT_EQ(ReadBytes("BRASS1.BLF"), AccountBytes(acct_header, {kThree[1]}));
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].caption, "Disk Error");
    EXPECT_NE(messages.boxes()[0].text.find("the file now holds your changes"), std::string::npos);
    // The text for an ordinary failed save would be untrue here, because the old file is gone.
    EXPECT_EQ(messages.boxes()[0].text.find("as it was last saved"), std::string::npos);
}

TEST_F(AcctFileTest, OpeningAndSavingRemoveTemporariesOfAKilledWriter) {
    WriteBytes("BRASS1.BLF", AccountBytes(MakeHeader(), kThree));
    // A writer killed part way through its save leaves its temporary behind.
    auto killed_writer = [] {
        // A real process is needed: SIGKILL ends it with no destructor or exit handler run, so
        // nothing removes the temporary. The parent waits for its end, so the writer is certainly
        // dead when the folder is looked at.
        pid_t child = ::fork();
        if (child == 0) {
            std::string temp;
            platform::FileHandle h = platform::CreateTempBeside("BRASS1.BLF", &temp);
            platform::lwrite(h, "partial", 7);
            ::raise(SIGKILL);
        }
        ::waitpid(child, nullptr, 0);
    };
    // Looks like a temporary but belongs to another account's name, so neither opening nor saving
    // BRASS1.BLF may remove it.
    WriteBytes(".SAMPLE.BLF.1.1.tmp", "not this account's");
    killed_writer();
    // The account, the other account's temporary and the one the killed process left.
    ASSERT_EQ(folder.Entries().size(), 3u);
    ASSERT_EQ(file.ReadAccount(), READ_OK);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{".SAMPLE.BLF.1.1.tmp", "BRASS1.BLF"}));
    // A second leftover, because the load has already cleared the first and the save must be seen
    // to clear one too.
    killed_writer();
    ASSERT_EQ(file.WriteAccount(), 1);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{".SAMPLE.BLF.1.1.tmp", "BRASS1.BLF"}));
}

// A file replaced or rewritten since it was read (a sync tool, a restore) is not written over
// until the user says so; the program's own saves are known as its own.
TEST_F(AcctFileTest, NoSaveOverAFileChangedOnDiskSinceItWasRead) {
    WriteBytes("BRASS1.BLF", AccountBytes(MakeHeader(), kThree));
    ASSERT_EQ(file.ReadAccount(), READ_OK);
    EXPECT_FALSE(file.ChangedOnDisk());
    // The program's own save also changes the file, and must become the new state to compare with,
    // or the next save would be refused.
    ASSERT_EQ(file.WriteAccount(), WRITE_OK);
    EXPECT_FALSE(file.ChangedOnDisk());
    // The three ways a file can change from outside: another file renamed over it, its content
    // rewritten in place, and its removal.
    const std::vector<std::function<void()>> outside = {
        [] { WriteBytes("copy", AccountBytes(MakeHeader("Restored"), kThree)), fs::rename("copy", "BRASS1.BLF"); },
        [] { WriteBytes("BRASS1.BLF", AccountBytes(MakeHeader("Rewritten"), {kThree[0]})); },
        [] { fs::remove("BRASS1.BLF"); },
    };
    for (std::size_t i = 0; i < outside.size(); ++i) {
        // Starts each round from the program's own save, so the change detected below is the one
        // made in this round.
        ASSERT_EQ(file.WriteAccount(), WRITE_OK) << i;
        outside[i]();
        // A missing file is taken as empty text, so the comparison after the refused save also
        // shows that the save did not create the file again.
        const std::string there = fs::exists("BRASS1.BLF") ? ReadBytes("BRASS1.BLF") : "";
        EXPECT_TRUE(file.ChangedOnDisk()) << i;
        EXPECT_EQ(file.WriteAccount(), WRITE_CHANGED_ON_DISK) << i;
        EXPECT_EQ(fs::exists("BRASS1.BLF") ? ReadBytes("BRASS1.BLF") : "", there) << i;
        // Keeping what is on disk does not open the way for a save: the next one is refused as
        // before. Only AcceptDiskChange lets the program write over the change.
        file.KeepDisk();
        EXPECT_EQ(file.WriteAccount(), WRITE_CHANGED_ON_DISK) << i;
        file.AcceptDiskChange();
        EXPECT_EQ(file.WriteAccount(), WRITE_OK) << i;
        EXPECT_FALSE(file.ChangedOnDisk()) << i;
    }
    // A change on disk is told through the return value alone; asking the user is left to the
    // caller.
    EXPECT_TRUE(messages.boxes().empty());
}

// A new account's file takes a name nothing has, or none: what another program made meanwhile
// stays as it is.
TEST_F(AcctFileTest, ANewAccountNeverReplacesAFileMadeMeanwhile) {
    acct_header = MakeHeader("Mine");
    // Stands for a file that appeared after the name was chosen. It is not even an account, and it
    // must still be left as it is.
    WriteBytes("BRASS1.BLF", "made meanwhile");
    EXPECT_EQ(file.WriteNewAccount(), WRITE_NAME_TAKEN);
    EXPECT_EQ(ReadBytes("BRASS1.BLF"), "made meanwhile");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"BRASS1.BLF"}));
}

TEST_F(AcctFileTest, TheWritersLockNamesItsHolder) {
    WriteBytes("BRASS1.BLF", AccountBytes(MakeHeader(), kThree));
    // A second object in the same process is kept out as well, so the lock belongs to the AcctFile
    // and not to the process as a whole.
    AcctFile other;
    std::string refusal;
    ASSERT_TRUE(file.LockAccount(AccountWriter::Program, 0, &refusal));
    EXPECT_TRUE(file.LockAccount(AccountWriter::Program, 0, &refusal));  // held already: kept
    EXPECT_FALSE(other.LockAccount(AccountWriter::Import, 0, &refusal));
    // The wording follows who holds the lock, not who asks: the import was refused, and the text
    // speaks of the program.
    EXPECT_EQ(refusal,
              "BRASS1.BLF is open in Brassleaf (process " + std::to_string(::getpid()) + "); close it there first.");
    // Let go first, so that the roles can be turned round and the import becomes the holder.
    file.UnlockAccount();
    ASSERT_TRUE(other.LockAccount(AccountWriter::Import, 0, &refusal));
    // The program waits a moment for an import, then gives up and says so.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(file.LockAccount(AccountWriter::Program, 200, &refusal));
    // Shows that the refusal came after the whole wait of 200 ms and not at the first try.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(refusal, "BRASS1.BLF is being imported into by process " + std::to_string(::getpid()) +
                           "; try again when it has finished.");
}

TEST_F(AcctFileTest, RecordCountDropsTheRemainder) {
    // That is 700 bytes, and 700 / 128 gives 5 whole blocks with 60 bytes over. The header's own
    // 128 bytes are counted as one of the five. The signature is not looked at, since these bytes
    // are all zero.
    WriteBytes("BRASS1.BLF", std::string(128 * 5 + 60, '\0'));
    EXPECT_EQ(file.RecordCount(), 5);
    file_name = "missing";
    // A file that is not there gives -1, which keeps it apart from one too short to hold a block.
    EXPECT_EQ(file.RecordCount(), -1);
}

}  // namespace
