// The real program started as a user starts it: beside a running first instance, beside a
// squatter's lock and socket in a folder it must not trust, and with no private folder at all.
// A start that ends without a window says why on standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLockFile>
#include <QProcess>
#include <filesystem>
#include <regex>
#include <string>

#include "platform/test_seam.h"
#include "platform/ui.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kInstanceName = "BrassClass";  // the program's single-instance name
constexpr uid_t kOtherUser = 65534;                  // nobody

// One start of the program, ended (by its own process id) when the test is done with it.
class Start {
  public:
    explicit Start(const fs::path& working_folder, const QStringList& arguments = {}) {
        process_.setProgram(BRASSLEAF_PROGRAM);
        process_.setArguments(arguments);
        process_.setWorkingDirectory(QString::fromStdString(working_folder.string()));
        process_.start();
        EXPECT_TRUE(process_.waitForStarted(5000));
    }
    ~Start() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    Start(const Start&) = delete;
    Start& operator=(const Start&) = delete;

    // Lets this process's events run meanwhile, so that a first instance here can answer.
    bool Ended(int timeout_ms) {
        return platform::test::WaitFor([&] { return process_.state() == QProcess::NotRunning; }, timeout_ms);
    }
    int ExitCode() const { return process_.exitCode(); }
    std::string Output() { return process_.readAllStandardOutput().toStdString(); }
    std::string Errors() {
        errors_ += process_.readAllStandardError().toStdString();
        return errors_;
    }

  private:
    QProcess process_;
    std::string errors_;
};

class StartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(home);
        fs::create_directories(temp);
        fs::create_directories(work);
        environment.Set("HOME", home.string());
        environment.Set("TMPDIR", temp.string());
        environment.Set("XDG_RUNTIME_DIR", std::nullopt);  // a shared home and no desktop folder
    }
    // A test that was the first instance gives the claim up before its folders go.
    void TearDown() override { platform::ReleaseFirstInstance(); }

    TempFolder root;
    ScopedEnvironment environment;
    fs::path home = root.path() / "home";
    fs::path temp = root.path() / "tmp";
    fs::path work = root.path() / "work";
    fs::path own = home / ".brassleaf-runtime";
    fs::path fallback = temp / ("brassleaf-" + std::to_string(::getuid()));

    // A later start ends at once with -1, touching no file, and says `why`.
    void ExpectSecondStartSays(const std::string& why) {
        Start second(work);
        ASSERT_TRUE(second.Ended(15000));
        EXPECT_EQ(second.ExitCode(), 255);
        EXPECT_NE(second.Errors().find("brassleaf: " + why), std::string::npos) << second.Errors();
        EXPECT_TRUE(fs::is_empty(work));
    }
};

// Asked for its help or its version the program answers and ends before it needs a display, an
// instance's claim or any file.
TEST_F(StartTest, HelpAndVersionAnswerWithoutAWindow) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.Set(name, std::nullopt);
    Start help(work, {"--help"});
    ASSERT_TRUE(help.Ended(15000));
    EXPECT_EQ(help.ExitCode(), 0) << help.Errors();
    const std::string text = help.Output();
    for (const char* words : {"usage: brassleaf", "~/Brassleaf", "current folder", "BRASS1.BLF", "Options.dta"})
        EXPECT_NE(text.find(words), std::string::npos) << words << "\n" << text;
    Start version(work, {"--version"});
    ASSERT_TRUE(version.Ended(15000));
    EXPECT_EQ(version.ExitCode(), 0) << version.Errors();
    EXPECT_TRUE(std::regex_match(version.Output(), std::regex("brassleaf [0-9]+\\.[0-9]+[^\n]*\n")));
    EXPECT_TRUE(fs::is_empty(work));
    EXPECT_TRUE(fs::is_empty(home));
}

TEST_F(StartTest, ASecondStartBringsTheFirstForwardAndSaysSo) {
    ASSERT_TRUE(platform::ClaimFirstInstance(kInstanceName));  // this test is the first instance
    ExpectSecondStartSays("Brassleaf is already running; its window has been brought to the front.");
}

TEST_F(StartTest, ASecondStartThatCannotReachTheFirstSaysSo) {
    // A first instance that holds the lock but never listens.
    ASSERT_EQ(platform::GetPrivateRuntimeFolder(), own.string());
    QLockFile lock(QString::fromStdString((own / kInstanceName).string() + ".lock"));
    ASSERT_TRUE(lock.tryLock(0));
    ExpectSecondStartSays("Brassleaf is already running, but it did not answer");
}

// Another user made the home folder's runtime folder first, open to all, with a lock held by a
// live process and a socket listening in it: the program neither takes that lock for another
// instance's nor says anything to that socket; it starts in a folder of its own.
TEST_F(StartTest, ASquattersFolderIsNotUsed) {
    ASSERT_EQ(::mkdir(own.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(own.c_str(), 0777), 0);
    QLockFile lock(QString::fromStdString((own / kInstanceName).string() + ".lock"));
    ASSERT_TRUE(lock.tryLock(0));
    // Reached through the open folder, as the program reaches a socket whose path is longer than
    // a socket's address holds (a deep build folder).
    const int folder = ::open(own.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    QLocalServer squatter;
    ASSERT_TRUE(squatter.listen(
        QString::fromStdString("/proc/self/fd/" + std::to_string(folder) + "/" + kInstanceName + ".socket")));
    // As root the folder can belong to someone else, as it would; otherwise its mode alone
    // must be enough to refuse it.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(own.c_str(), kOtherUser, kOtherUser), 0);
    }

    Start start(work);
    const fs::path claimed = fallback / (std::string(kInstanceName) + ".lock");
    EXPECT_TRUE(platform::test::WaitFor([&] { return fs::exists(claimed); }, 10000)) << start.Errors();
    EXPECT_FALSE(start.Ended(500)) << "exit code " << start.ExitCode() << ": " << start.Errors();
    EXPECT_FALSE(squatter.hasPendingConnections());
    struct stat st {};
    ASSERT_EQ(::lstat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0777u);  // left as it was
    ::close(folder);
}

TEST_F(StartTest, WithNoPrivateFolderTheProgramRunsAloneAndSaysSo) {
    for (const fs::path& taken : {own, fallback}) {
        ASSERT_EQ(::mkdir(taken.c_str(), 0777), 0);
        ASSERT_EQ(::chmod(taken.c_str(), 0777), 0);
    }
    Start start(work);
    const std::string said = "going on without it, so a later start will not find this one";
    EXPECT_TRUE(platform::test::WaitFor([&] { return start.Errors().find(said) != std::string::npos; }, 10000))
        << start.Errors();
    EXPECT_NE(start.Errors().find(own.string() + " may be written by others"), std::string::npos);
    EXPECT_FALSE(start.Ended(500)) << "exit code " << start.ExitCode();
    EXPECT_TRUE(fs::is_empty(own));
    EXPECT_TRUE(fs::is_empty(fallback));
}

}  // namespace
