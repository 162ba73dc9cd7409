// Writers racing for one account, as real processes: two imports into one account, two imports
// making one new account, and imports killed part way. Each runs the real tool with an
// environment of its own (no runtime folder, another home), as cron, ssh or sudo would start
// it, so nothing but the account's own lock keeps them apart. Whatever the timing, every
// transaction of every input is in the file or its writer said it failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>

#include "tests/support/account_bytes.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// More trials for a long local run: BRASSLEAF_RACE_TRIALS=50.
int Trials(int usual) {
    const char* wanted = std::getenv("BRASSLEAF_RACE_TRIALS");
    return wanted != nullptr && std::atoi(wanted) > 0 ? std::atoi(wanted) : usual;
}

// `n` transactions described "TAG i", one a day from 2026-01-01.
// Each tag's amounts have cents of their own, so no transaction of one file is the same (or a
// near match within days) as one of another's.
void WriteInput(const std::string& path, const std::string& tag, int n) {
    std::string csv = "Date,Description,Amount\n";
    const std::string cents = std::to_string(10 + static_cast<unsigned char>(tag[0]) % 90);
    for (int i = 0; i < n; ++i) {
        const int day = i % 365;
        char date[16];
        std::snprintf(date, sizeof date, "2026-%02d-%02d", 1 + day / 31 % 12, 1 + day % 28);
        csv += std::string(date) + "," + tag + " " + std::to_string(i) + ",-" + std::to_string(1 + i % 50) + "." +
               cents + "\n";
    }
    WriteBytes(path, csv);
}

std::multiset<std::string> Descriptions(const std::string& account) {
    const std::string bytes = ReadBytes(account);
    std::multiset<std::string> out;
    for (std::size_t at = 128; at + 128 <= bytes.size(); at += 128) {
        AcctRecord r;
        std::memcpy(&r, bytes.data() + at, sizeof r);
        out.insert(std::string(r.szAcctDesc, strnlen(r.szAcctDesc, sizeof r.szAcctDesc)));
    }
    return out;
}

int CountTagged(const std::multiset<std::string>& in, const std::string& tag) {
    return static_cast<int>(
        std::count_if(in.begin(), in.end(), [&](const std::string& d) { return d.rfind(tag + " ", 0) == 0; }));
}

class ImportRaceTest : public ::testing::Test {
  protected:
    // Started as another session would start it: no runtime folder, a home of its own.
    pid_t Start(const std::vector<std::string>& args, const std::string& who) {
        std::vector<std::string> argv = {BRASSLEAF_IMPORT};
        argv.insert(argv.end(), args.begin(), args.end());
        fs::create_directories("home-" + who);
        return StartChild(argv, {{{"HOME", (folder.path() / ("home-" + who)).string()}},
                                 {"XDG_RUNTIME_DIR"},
                                 (folder.path() / (who + ".err")).string()});
    }
    static std::string Said(const std::string& who) { return ReadBytes(who + ".err"); }

    TempFolder folder;
};

constexpr int kEach = 2000;
// The sanitizers' unoptimised build runs the tool ten times slower: fewer and smaller kills
// prove the same within the test's time.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKilledImport = 5000, kKills = 10;
#else
constexpr int kKilledImport = 20000, kKills = 30;
#endif

TEST_F(ImportRaceTest, TwoImportsIntoOneAccountNeverLoseEachOthersTransactions) {
    WriteInput("a.csv", "A", kEach);
    WriteInput("b.csv", "B", kEach);
    const std::string empty = AccountBytes(MakeHeader(), {MakeRecord("20251231", 0, 100, true, "OPENING BALANCE")});
    int both = 0, one_refused = 0;
    for (int trial = 0; trial < Trials(8); ++trial) {
        WriteBytes("ACCT.BLF", empty);
        const pid_t a = Start({"--into", "ACCT.BLF", "a.csv"}, "a");
        const pid_t b = Start({"--into", "ACCT.BLF", "b.csv"}, "b");
        const int ra = WaitChild(a), rb = WaitChild(b);
        const std::multiset<std::string> in = Descriptions("ACCT.BLF");
        for (const auto& [tag, result] : {std::pair{std::string("A"), ra}, std::pair{std::string("B"), rb}}) {
            const std::string who = tag == "A" ? "a" : "b";
            if (result == 0) {
                EXPECT_EQ(CountTagged(in, tag), kEach) << "trial " << trial << ": " << tag << " said it succeeded";
            } else {
                EXPECT_EQ(result, 1) << Said(who);
                EXPECT_NE(Said(who).find("ACCT.BLF is being imported into by process"), std::string::npos) << Said(who);
                EXPECT_EQ(CountTagged(in, tag), 0) << "trial " << trial;
            }
        }
        (ra == 0 && rb == 0 ? both : one_refused) += 1;
        EXPECT_TRUE(ra == 0 || rb == 0) << "trial " << trial << ": neither import went ahead";
    }
    std::printf("two --into: %d trials, both added in turn %d, one refused %d\n", both + one_refused, both,
                one_refused);
}

TEST_F(ImportRaceTest, OfTwoNewAccountsOfOneNameOneWinsAndTheOtherIsRefused) {
    WriteInput("a.csv", "A", kEach);
    WriteInput("b.csv", "B", kEach);
    int a_won = 0, b_won = 0;
    for (int trial = 0; trial < Trials(8); ++trial) {
        fs::remove("NEW.BLF");
        const pid_t a = Start({"--new", "NEW.BLF", "a.csv"}, "a");
        const pid_t b = Start({"--new", "NEW.BLF", "b.csv"}, "b");
        const int ra = WaitChild(a), rb = WaitChild(b);
        ASSERT_TRUE((ra == 0) != (rb == 0)) << "trial " << trial << ": " << ra << " and " << rb << "\n"
                                            << Said("a") << Said("b");
        const std::string loser = ra == 0 ? "b" : "a";
        EXPECT_TRUE(Said(loser).find("the file exists") != std::string::npos ||
                    Said(loser).find("is being imported into by process") != std::string::npos)
            << Said(loser);
        const std::multiset<std::string> in = Descriptions("NEW.BLF");
        EXPECT_EQ(CountTagged(in, ra == 0 ? "A" : "B"), kEach);
        EXPECT_EQ(CountTagged(in, ra == 0 ? "B" : "A"), 0);
        (ra == 0 ? a_won : b_won) += 1;
    }
    std::printf("two --new: %d trials, the first won %d, the second %d, never both\n", a_won + b_won, a_won, b_won);
}

// Killed at any moment, an import leaves the account as it was or as the import made it, byte
// for byte, and the next writer clears the temporary it left.
TEST_F(ImportRaceTest, AnImportKilledAnywhereLeavesTheOldAccountOrTheNew) {
    WriteInput("big.csv", "K", kKilledImport);
    const std::string before = AccountBytes(MakeHeader(), {MakeRecord("20251231", 0, 100, true, "OPENING BALANCE")});
    WriteBytes("ACCT.BLF", before);
    ASSERT_EQ(WaitChild(Start({"--into", "ACCT.BLF", "big.csv"}, "whole")), 0) << Said("whole");
    const std::string after = ReadBytes("ACCT.BLF");
    ASSERT_NE(after, before);
    // How long a whole import takes here, so the kills fall throughout it.
    const auto start = std::chrono::steady_clock::now();
    WriteBytes("ACCT.BLF", before);
    ASSERT_EQ(WaitChild(Start({"--into", "ACCT.BLF", "big.csv"}, "timed")), 0);
    const auto whole_us =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    std::mt19937 random(7);
    int old_seen = 0, new_seen = 0;
    for (int k = 0; k < Trials(kKills); ++k) {
        WriteBytes("ACCT.BLF", before);
        const pid_t child = Start({"--into", "ACCT.BLF", "big.csv"}, "killed");
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<long>(0, whole_us)(random)));
        ::kill(child, SIGKILL);
        WaitChild(child);
        const std::string on_disk = ReadBytes("ACCT.BLF");
        ASSERT_TRUE(on_disk == before || on_disk == after) << "kill " << k << ": " << on_disk.size() << " bytes";
        (on_disk == before ? old_seen : new_seen) += 1;
        // The next import finds the lock free and the dead writer's temporary gone.
        ASSERT_EQ(WaitChild(Start({"--into", "ACCT.BLF", "big.csv"}, "next")), 0) << Said("next");
        EXPECT_EQ(ReadBytes("ACCT.BLF"), after);
        int temporaries = 0;
        for (const auto& entry : fs::directory_iterator("."))
            if (entry.path().extension() == ".tmp") ++temporaries;
        EXPECT_EQ(temporaries, 0) << "kill " << k;
    }
    std::printf("kills during --into: %d, the old account left %d, the new %d, never anything else\n",
                old_seen + new_seen, old_seen, new_seen);
}

}  // namespace
