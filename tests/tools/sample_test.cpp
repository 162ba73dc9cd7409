// The sample account `make run` gives a new user: a real account, in the program's date order,
// and never written over a file that is there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ledger/ordering.h"
#include "platform/message.h"
#include "storage/acct_file.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs the sample tool through the shell and judges it by its status and by what it leaves in the
// folder. Each test makes its TempFolder first, since the file names are relative. The first test
// then loads the account through AcctFile and walks the global list from list_h.
int MakeSample(const std::string& file) { return std::system((std::string(BRASSLEAF_SAMPLE) + " " + file).c_str()); }

TEST(SampleAccount, IsAnAccountInDateOrderWithSomeReconciled) {
    TempFolder folder;
    ASSERT_EQ(MakeSample("SAMPLE.BLF"), 0);
    // Stands before the read so that a message box raised by it is recorded here.
    platform::RecordingSink quiet;
    file_name = "SAMPLE.BLF";
    AcctFile file;
    ASSERT_EQ(file.ReadAccount(), READ_OK);
    EXPECT_TRUE(quiet.boxes().empty());
    int reconciled = 0, open = 0, cheques = 0;
    for (ListNode* n = list_h; n != nullptr; n = n->pNext) {
        if (n->pNext) {
            EXPECT_FALSE(IsOutOfOrder(*n->pPAR, *n->pNext->pPAR)) << n->pNext->pPAR->szAcctDesc;
        }
        (IsReconciled(*n->pPAR) ? reconciled : open)++;
        if (n->pPAR->iAcctNum != 0) ++cheques;
    }
    EXPECT_STREQ(list_h->pPAR->szAcctDesc, "OPENING BALANCE");
    // The opening record can supply only one of these, so passing needs a transaction too.
    EXPECT_GT(reconciled, 1);
    EXPECT_GT(open, 1);
    EXPECT_GT(cheques, 1);
    ListClass::FreeList();
}

TEST(SampleAccount, NeverReplacesAFile) {
    TempFolder folder;
    WriteBytes("SAMPLE.BLF", "the user's own");
    // Finding the file already there still counts as success.
    EXPECT_EQ(MakeSample("SAMPLE.BLF"), 0);
    EXPECT_EQ(ReadBytes("SAMPLE.BLF"), "the user's own");
}

TEST(SampleAccount, AnOptionIsRefusedAndMakesNoFile) {
    TempFolder folder;
    // The shell takes the redirection, so the tool's only argument is the option.
    EXPECT_NE(MakeSample("--version 2>/dev/null"), 0);
    EXPECT_TRUE(folder.Entries().empty());
}

}  // namespace
