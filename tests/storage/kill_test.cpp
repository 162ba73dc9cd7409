// A writer killed at any moment of its save never damages the account: a child process loads,
// changes and saves the account in a loop and is killed with SIGKILL at random moments; the
// file is then byte for byte the old account or the new one, and opening it removes the
// temporary the dead writer left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "ledger/list.h"
#include "platform/message.h"
#include "storage/acct_file.h"
#include "tests/support/account_bytes.h"
#include "tests/support/temp_folder.h"

namespace {

std::vector<AcctRecord> Records(int n, double first_payment) {
    std::vector<AcctRecord> records;
    for (int i = 0; i < n; ++i)
        records.push_back(MakeRecord("20041013", i == 0 ? first_payment : i % 7, 0, i % 5 == 0));
    return records;
}

// Saves alternately the two states for ever; only a kill ends it.
[[noreturn]] void SaveForever() {
    AcctFile file;
    for (;;) {
        if (file.ReadAccount() != READ_OK) ::_exit(3);
        AcctRecord& first = *list_h->pPAR;
        first.dAcctPaym = first.dAcctPaym == 1.0 ? 2.0 : 1.0;
        if (file.WriteAccount() != 1) ::_exit(4);
    }
}

// A kill caught a save midway when the dead writer left its temporary behind.
bool LeftATemporary(const TempFolder& folder) {
    for (const std::string& name : folder.Entries())
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) return true;
    return false;
}

// Kills the writer `kills` times at random moments, and more until a quarter of the kills have
// caught it saving (bounded, so that a writer that never saves fails rather than spins).
void ProveKills(int records, int kills, int max_delay_ms) {
    TempFolder folder;
    platform::RecordingSink messages;
    file_name = "BRASS1.BLF";
    const std::string one = AccountBytes(MakeHeader(), Records(records, 1.0));
    const std::string two = AccountBytes(MakeHeader(), Records(records, 2.0));
    WriteBytes("BRASS1.BLF", one);
    std::mt19937 random(static_cast<unsigned>(records));
    int temporaries_seen = 0;
    const int midway = kills / 4;
    int k = 0;
    for (; k < kills || (temporaries_seen < midway && k < kills * 20); ++k) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever();
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, max_delay_ms * 1000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);
        const std::string on_disk = ReadBytes("BRASS1.BLF");
        ASSERT_TRUE(on_disk == one || on_disk == two) << "kill " << k << ": " << on_disk.size() << " bytes";
        temporaries_seen += LeftATemporary(folder);
        AcctFile file;
        ASSERT_EQ(file.ReadAccount(), READ_OK);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"BRASS1.BLF"}) << "kill " << k;
    }
    ListClass::FreeList();
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_GE(temporaries_seen, midway) << "of " << k << " kills only " << temporaries_seen
                                        << " caught a save under way";
}

TEST(KilledWriter, SmallAccountIsAlwaysTheOldOrTheNew) { ProveKills(10, 40, 5); }

TEST(KilledWriter, LargeAccountIsAlwaysTheOldOrTheNew) {
#if defined(__SANITIZE_ADDRESS__)
    ProveKills(20000, 12, 60);  // the sanitizers make each load and save many times slower
#else
    ProveKills(100000, 30, 60);
#endif
}

}  // namespace
