// The folder where the single instance's lock and socket live is this user's alone: one that
// another user made first, or that anyone may write into, is passed over and left untouched.
#include "platform/runtime_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534;  // nobody

struct RuntimeFolderTest : ::testing::Test {
    TempFolder root;
    ScopedEnvironment environment;
    std::string home = (root.path() / "home").string();
    std::string temp = (root.path() / "tmp").string();
    std::string own = home + "/.brassleaf-runtime";
    std::string fallback = temp + "/brassleaf-" + std::to_string(::getuid());

    void SetUp() override {
        fs::create_directories(home);
        fs::create_directories(temp);
        environment.Set("HOME", home);
        environment.Set("TMPDIR", temp);
        environment.Set("XDG_RUNTIME_DIR", std::nullopt);
    }
};

struct stat Examine(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

void MakeFolder(const std::string& path, mode_t mode) {
    ASSERT_EQ(::mkdir(path.c_str(), mode), 0) << path;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;  // past the umask
}

TEST_F(RuntimeFolderTest, AMissingFolderIsMadeForThisUserAlone) {
    EXPECT_EQ(platform::GetPrivateRuntimeFolder(), own);
    const struct stat st = Examine(own);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
    // Found again as it is by the next start.
    EXPECT_EQ(platform::GetPrivateRuntimeFolder(), own);
}

// What another user (or a careless one) may have left at the home folder's name first: none is
// used, none is changed, and the fixed per-user folder under the temporary folder is used.
TEST_F(RuntimeFolderTest, AHostileFolderInTheHomeIsPassedOverAndLeftAsItIs) {
    const std::string elsewhere = (root.path() / "elsewhere").string();
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* said;
    };
    const Case cases[] = {
        {"a folder anyone may write into", [&] { MakeFolder(own, 0777); }, "may be written by others"},
        {"a folder its group may write into", [&] { MakeFolder(own, 0770); }, "may be written by others"},
        {"a symbolic link to a private folder",
         [&] {
             MakeFolder(elsewhere, 0700);
             fs::create_directory_symlink(elsewhere, own);
         },
         "is a symbolic link"},
        {"a file", [&] { WriteBytes(own, "x"); }, "is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(own);
        fs::remove_all(elsewhere);
        fs::remove_all(fallback);
        c.make();
        const struct stat before = Examine(own);
        EXPECT_EQ(platform::GetPrivateRuntimeFolder(), fallback);
        const struct stat after = Examine(own);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(Examine(fallback).st_mode & 0777, 0700u);
        EXPECT_NE(platform::WhyNotPrivateFolder(own).find(c.said), std::string::npos)
            << platform::WhyNotPrivateFolder(own);
    }
}

TEST_F(RuntimeFolderTest, AFolderOfAnotherUserIsPassedOver) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a folder that another user owns";
    MakeFolder(own, 0700);
    ASSERT_EQ(::chown(own.c_str(), kOtherUser, kOtherUser), 0);
    EXPECT_EQ(platform::GetPrivateRuntimeFolder(), fallback);
    EXPECT_EQ(Examine(own).st_uid, kOtherUser);
    EXPECT_EQ(platform::WhyNotPrivateFolder(own), "belongs to another user");
}

TEST_F(RuntimeFolderTest, TheDesktopsRuntimeFolderOnlyWhenItIsPrivate) {
    const std::string runtime = (root.path() / "run").string();
    environment.Set("XDG_RUNTIME_DIR", runtime);
    MakeFolder(runtime, 0777);
    EXPECT_EQ(platform::GetPrivateRuntimeFolder(), own);
    EXPECT_EQ(Examine(runtime).st_mode & 0777, 0777u);
    ASSERT_EQ(::chmod(runtime.c_str(), 0700), 0);
    EXPECT_EQ(platform::GetPrivateRuntimeFolder(), runtime);

    // A link to a private folder is still a name someone else could have placed.
    const std::string link = (root.path() / "run-link").string();
    fs::create_directory_symlink(runtime, link);
    environment.Set("XDG_RUNTIME_DIR", link);
    EXPECT_EQ(platform::GetPrivateRuntimeFolder(), own);
}

TEST_F(RuntimeFolderTest, WhenEveryPlaceIsTakenThereIsNoneAndEachIsNamed) {
    MakeFolder(own, 0777);
    MakeFolder(fallback, 0777);
    std::string why;
    EXPECT_EQ(platform::GetPrivateRuntimeFolder(&why), "");
    EXPECT_NE(why.find(own + " may be written by others"), std::string::npos) << why;
    EXPECT_NE(why.find(fallback + " may be written by others"), std::string::npos) << why;

    // A home folder where nothing can be made counts as taken too.
    environment.Set("HOME", (root.path() / "missing" / "home").string());
    why.clear();
    EXPECT_EQ(platform::GetPrivateRuntimeFolder(&why), "");
    EXPECT_NE(why.find("cannot be made"), std::string::npos) << why;
}

}  // namespace
