// Which accounts the program finds in its working folder: the count and the free name the
// start-up choice goes by, the lists of the Open and Delete commands, and what is said when
// there is nothing to list or no name left for a new account.
#include "accounts/account_files.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "storage/account_names.h"
#include "tests/accounts/lifecycle_fixture.h"
#include "tests/support/child_process.h"

namespace {

using namespace platform;
using namespace lifecycle_test;

// What the start-up choice shows first.
enum class First { Creation, Intro, OpenList };

struct Folder {
    const char* what;
    std::vector<std::string> accounts;  // account files, each holding the account "Account of FILE"
    std::vector<std::string> others;    // entries that are no account: see MakeOther
    // What the program makes of it.
    int count;
    const char* free;  // the name a new account takes; nullptr when none is left
    First first;
    std::vector<std::string> listed;  // the files the lists show, in their order
};

std::vector<std::string> Slots(int from, int to) {
    std::vector<std::string> names;
    for (int n = from; n <= to; ++n) names.push_back("BRASS" + std::to_string(n) + ".BLF");
    return names;
}

std::vector<std::string> Plus(std::vector<std::string> names, std::initializer_list<const char*> more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

std::string AccountOf(const std::string& file) { return "Account of " + file; }

// "NOTES.BLF" is a file that is not an account (its third byte on reads as the header's name);
// marked as ls -F marks them, a name ending in "/" is a folder, one ending in "@" a link to
// nothing; anything else an empty file.
void MakeOther(const std::string& name) {
    if (name == "NOTES.BLF") return WriteBytes(name, "--Not an account, a shopping list");
    const std::string bare = name.substr(0, name.size() - 1);
    if (name.back() == '/') {
        std::filesystem::create_directory(bare);
    } else if (name.back() == '@') {
        std::filesystem::create_symlink("nowhere", bare);
    } else {
        WriteBytes(name, "");
    }
}

const std::vector<Folder>& Folders() {
    static const std::vector<Folder> folders = {
        {"nothing", {}, {}, 0, "BRASS1.BLF", First::Creation, {}},
        {"the sample alone", {"SAMPLE.BLF"}, {}, 1, "BRASS1.BLF", First::Intro, {"SAMPLE.BLF"}},
        {"an account and the sample",
         {"BRASS1.BLF", "SAMPLE.BLF"},
         {},
         2,
         "BRASS2.BLF",
         First::Intro,
         {"BRASS1.BLF", "SAMPLE.BLF"}},
        {"gaps", {"BRASS5.BLF", "BRASS2.BLF"}, {}, 2, "BRASS1.BLF", First::Intro, {"BRASS2.BLF", "BRASS5.BLF"}},
        {"eight and the sample",
         Plus(Slots(1, 8), {"SAMPLE.BLF"}),
         {},
         9,
         "BRASS9.BLF",
         First::Intro,
         Plus(Slots(1, 8), {"SAMPLE.BLF"})},
        {"all nine", Slots(1, 9), {}, 9, nullptr, First::OpenList, Slots(1, 9)},
        {"all nine and the sample",
         Plus(Slots(1, 9), {"SAMPLE.BLF"}),
         {},
         10,
         nullptr,
         First::OpenList,
         Plus(Slots(1, 9), {"SAMPLE.BLF"})},
        {"ten without the sample",
         Plus(Slots(1, 9), {"EXTRA.BLF"}),
         {},
         10,
         nullptr,
         First::OpenList,
         Plus(Slots(1, 9), {"EXTRA.BLF"})},
        {"twelve",
         Plus(Slots(1, 9), {"Savings.blf", "SAMPLE.BLF", "JOINT.BLF"}),
         {},
         12,
         nullptr,
         First::OpenList,
         Plus(Slots(1, 9), {"SAMPLE.BLF", "JOINT.BLF", "Savings.blf"})},
        // After the slots, in name order: any case of .BLF, and brass1.blf is not BRASS1.BLF.
        {"imported names alone",
         {"Savings.blf", "brass1.blf", "JOINT.BLF", "a.BlF", "EVERYDAY-CHECKING.BLF"},
         {"notes.txt", "Old.BLF/", "gone.BLF@", "JOINT.BLF.bak", ".BRASS1.BLF.lock"},
         5,
         "BRASS1.BLF",
         First::Intro,
         {"EVERYDAY-CHECKING.BLF", "JOINT.BLF", "Savings.blf", "a.BlF", "brass1.blf"}},
        // A name a new account cannot take, though no account opens there.
        {"a link to nothing in the first name's place", {}, {"BRASS1.BLF@"}, 0, "BRASS2.BLF", First::Creation, {}},
        {"a file that is not an account",
         {"BRASS1.BLF"},
         {"NOTES.BLF"},
         2,
         "BRASS2.BLF",
         First::Intro,
         {"BRASS1.BLF", "NOTES.BLF"}},
    };
    return folders;
}

class AccountFilesTest : public AccountLifecycleTest {
  protected:
    void Make(const Folder& f) {
        for (const std::string& file : f.accounts) WriteAccount(file.c_str(), AccountOf(file).c_str(), Daily(2));
        for (const std::string& other : f.others) MakeOther(other);
    }
    void Clear() {
        FreshProgramState();
        for (const std::string& entry : folder.Entries()) std::filesystem::remove_all(entry);
        messages.Clear();
    }
    static std::string NameListed(const std::string& file) {
        return file == "NOTES.BLF" ? "Not an account, a shopping list" : AccountOf(file);
    }
    // What a list dialog shows, entry by entry as the user walks down it: the name and the
    // file-name line beside it.
    static std::vector<std::pair<std::string, std::string>> Walk(HWND list_dialog) {
        HWND list = GetDlgItem(list_dialog, 2110);
        const std::vector<std::string> names = test::ListEntries(list);
        std::vector<std::pair<std::string, std::string>> shown;
        SetFocus(list);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i > 0) test::PressKey(VK_DOWN);
            shown.emplace_back(names[i], GetDlgItemText(list_dialog, 2113, 512));
        }
        return shown;
    }
    static std::vector<std::pair<std::string, std::string>> Expected(const Folder& f) {
        std::vector<std::pair<std::string, std::string>> shown;
        for (const std::string& file : f.listed) shown.emplace_back(NameListed(file), file);
        return shown;
    }
};

TEST_F(AccountFilesTest, CountAndFreeNameFollowTheFilesFound) {
    for (const Folder& f : Folders()) {
        Make(f);
        EXPECT_EQ(CountAccounts(), f.count) << f.what;
        file_name.clear();
        EXPECT_EQ(FindFreeName(), f.free ? 1 : 0) << f.what;
        EXPECT_EQ(file_name, f.free ? f.free : "") << f.what;
        // Every file the lists show is one the import's note calls listed.
        for (const std::string& file : f.listed) EXPECT_TRUE(ProgramListsAccount(file)) << f.what << ": " << file;
        Clear();
    }
}

TEST_F(AccountFilesTest, TheListsShowEverySlotThenTheOtherBlfFilesByName) {
    for (const Folder& f : Folders()) {
        Make(f);
        std::vector<std::pair<std::string, std::string>> shown;
        DialogAnswers& a = Answers();  // no list at all when there is nothing to list
        if (!f.listed.empty()) {
            a.Then(kDeleteList, [&](HWND d) {
                shown = Walk(d);
                test::ClickButton(d, IDCANCEL);
            });
        }
        DeleteAccount();
        ExpectAllAnswered();
        EXPECT_EQ(shown, Expected(f)) << f.what;
        if (f.listed.empty()) {
            ASSERT_EQ(messages.boxes().size(), 1u) << f.what;
            EXPECT_EQ(messages.boxes()[0].text, "There are no accounts to select. Create an account first.");
            EXPECT_EQ(messages.boxes()[0].caption, "No Accounts Found");
        } else {
            EXPECT_TRUE(messages.boxes().empty()) << f.what;
        }
        answers.reset();
        Clear();
    }
}

// The start-up choice keeps its form: nothing found, the questions of a new account; every
// name for one taken, the open list; otherwise the intro screen, where a new account can still
// be made under the first free name.
TEST_F(AccountFilesTest, TheStartUpChoiceFollowsTheFilesFound) {
    for (const Folder& f : Folders()) {
        Make(f);
        const std::string last = f.listed.empty() ? "" : f.listed.back();
        std::vector<std::pair<std::string, std::string>> shown;
        DialogAnswers& a = Answers();
        if (f.first == First::Intro) a.IntroCreate();
        if (f.first == First::OpenList) {
            // The last entry, picked as a user picks it.
            a.Then(DialogAnswers::OPEN_LIST, [&](HWND d) {
                shown = Walk(d);
                test::ClickButton(d, IDOK);
            });
        } else {
            a.Creation("New One");
        }
        StartupChoice();
        ExpectAllAnswered();
        ASSERT_EQ(account_open, 1) << f.what;
        if (f.first == First::OpenList) {
            EXPECT_EQ(shown, Expected(f)) << f.what;
            EXPECT_EQ(file_name, last) << f.what;
            EXPECT_EQ(GetWindowText(mainWindow), "Brassleaf - [" + AccountOf(last) + "]") << f.what;
        } else {
            EXPECT_EQ(file_name, f.free) << f.what;
            EXPECT_EQ(ReadBytes(f.free).size(), 256u) << f.what;
            EXPECT_EQ(GetWindowText(mainWindow), "Brassleaf - [New One]") << f.what;
        }
        Clear();
    }
}

// With BRASS1.BLF to BRASS9.BLF taken a creation says so, naming them, makes nothing and gives
// the open account back.
TEST_F(AccountFilesTest, NoNameLeftForANewAccountIsSaidAndTheAccountComesBack) {
    for (const Folder& f : Folders()) {
        if (f.free != nullptr) continue;
        Make(f);
        Open(Daily(3), AccountOf("BRASS4.BLF").c_str(), "BRASS4.BLF");
        const std::vector<std::string> before = folder.Entries();
        Answers();  // no question of a new account
        CreateAccount();
        ExpectAllAnswered();
        ASSERT_EQ(messages.boxes().size(), 1u) << f.what;
        EXPECT_EQ(messages.boxes()[0].text,
                  "A new account is kept in one of the nine files BRASS1.BLF to BRASS9.BLF, and all nine are "
                  "taken.\nDelete one of those accounts first if you want to create a new one.");
        EXPECT_EQ(messages.boxes()[0].caption, "Create New Account");
        EXPECT_EQ(folder.Entries(), before) << f.what;
        EXPECT_EQ(account_open, 1) << f.what;
        EXPECT_EQ(file_name, "BRASS4.BLF") << f.what;
        EXPECT_EQ(GetWindowText(mainWindow), "Brassleaf - [" + AccountOf("BRASS4.BLF") + "]") << f.what;
        Clear();
    }
}

// An account brassleaf-import made under a name of its own is listed, opens by its whole name
// and is saved there like any other; the Delete list removes it.
TEST_F(AccountFilesTest, AnAccountImportedUnderItsOwnNameOpensAndSaves) {
    WriteAccount("BRASS1.BLF", "First Bank");
    WriteBytes("bank.csv", "Date,Description,Amount\n2026-02-01,From the bank,-5\n2026-02-03,Rent,-700\n");
    const pid_t import =
        StartChild({BRASSLEAF_IMPORT, "--new", "EVERYDAY-CHECKING.BLF", "--name", "Everyday Checking", "bank.csv"},
                   {{}, {}, "import.err"});
    ASSERT_EQ(WaitChild(import), 0) << ReadBytes("import.err");
    std::vector<std::string> listed;
    Answers().IntroOpen().Then(DialogAnswers::OPEN_LIST, [&](HWND d) {
        listed = test::ListEntries(GetDlgItem(d, 2110));
        PickListed(VK_DOWN)(d);
    });
    StartupChoice();
    ExpectAllAnswered();
    EXPECT_EQ(listed, (std::vector<std::string>{"First Bank", "Everyday Checking"}));
    ASSERT_EQ(account_open, 1);
    EXPECT_EQ(file_name, "EVERYDAY-CHECKING.BLF");
    EXPECT_EQ(GetWindowText(mainWindow), "Brassleaf - [Everyday Checking]");
    // The opening balance is reconciled and hidden; the two imported transactions show.
    EXPECT_EQ(T(0, COL_DESC), "From the bank");
    multiRecords.setFocus(1, COL_DESC);
    Retype("Rent for March");
    Key(VK_DOWN);
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_EQ(Descriptions(FileRecords("EVERYDAY-CHECKING.BLF")),
              (std::vector<std::string>{"OPENING BALANCE", "From the bank", "Rent for March"}));

    // Deleted from another account, through the Delete list's second entry.
    Answers().OpenFirstListed();
    prev_file_name.clear();
    OpenAccount();
    ExpectAllAnswered();
    ASSERT_EQ(file_name, "BRASS1.BLF");
    Answers().Then(kDeleteList, PickListed(VK_DOWN)).Then(kDeleteVerify, [](HWND d) {
        EXPECT_EQ(GetDlgItemText(d, 2113, 512), "EVERYDAY-CHECKING.BLF");
        test::ClickButton(d, IDOK);
    });
    DeleteAccount();
    ExpectAllAnswered();
    EXPECT_FALSE(std::filesystem::exists("EVERYDAY-CHECKING.BLF"));
    EXPECT_TRUE(std::filesystem::exists("BRASS1.BLF"));
}

TEST(AccountNames, TheListsShowEveryNameEndingInBlf) {
    struct Case {
        const char* path;
        bool listed;
    } cases[] = {
        {"BRASS1.BLF", true},
        {"./SAMPLE.BLF", true},
        {"/home/me/Brassleaf/Joint.blf", true},
        {"savings.BlF", true},
        {"EVERYDAY-CHECKING.BLF", true},
        {"notes.txt", false},
        {"BLF", false},
        {"x.BLF.lock", false},
        {".BRASS1.BLF.12-34.1.tmp", false},
        {"Old.BLF/", false},
        {"", false},
        {"x.BLFX", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgramListsAccount(c.path), c.listed) << c.path;
    EXPECT_EQ(std::vector<std::string>(NewAccountNames().begin(), NewAccountNames().end()), Slots(1, 9));
}

}  // namespace
