// The kernel file services, the safe save's steps and the writer's lock.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(Attributes, ReadOnlyIsTheOwnersWriteBit) {
    // Names without a folder land inside this temporary folder: later tests compare its Entries()
    // with files written under such plain names.
    TempFolder folder;
    WriteBytes("a", "x");
    // Mode 0640. The group's bit must survive both changes, which move only the owner's write bit:
    // 0640 to 0440 and back to 0640.
    fs::permissions("a", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(platform::GetFileAttributes("a"), platform::FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(platform::SetFileAttributes("a", platform::FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(fs::status("a").permissions(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(platform::GetFileAttributes("a"), platform::FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(platform::SetFileAttributes("a", platform::FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(fs::status("a").permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(platform::GetFileAttributes("missing"), platform::INVALID_FILE_ATTRIBUTES);
}

TEST(FolderSearch, AnyEntryAndExactNames) {
    TempFolder folder;
    platform::FindData found;
    platform::FindHandle any = platform::FindFirstFile("*.*", &found);
    ASSERT_NE(any, nullptr);  // even an empty folder lists "." and ".."
    EXPECT_TRUE(platform::FindClose(any));
    EXPECT_EQ(platform::FindFirstFile("BRASS1.BLF", &found), nullptr);
    WriteBytes("BRASS1.BLF", "");
    platform::FindHandle exact = platform::FindFirstFile("BRASS1.BLF", &found);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(found.name, "BRASS1.BLF");
    platform::FindClose(exact);
    EXPECT_EQ(platform::FindFirstFile("no-such-folder/*.*", &found), nullptr);
}

TEST(FolderSearch, GoesOnToEveryEntryOnce) {
    TempFolder folder;
    for (const char* name : {"BRASS1.BLF", "joint.blf", "notes.txt"}) WriteBytes(name, "");
    fs::create_directory("folder");
    platform::FindData found;
    platform::FindHandle any = platform::FindFirstFile("*.*", &found);
    ASSERT_NE(any, nullptr);
    // FindFirstFile has already filled in the first entry, so the list starts from it; a list
    // filled by the loop alone would miss one.
    std::vector<std::string> names{found.name};
    while (platform::FindNextFile(any, &found)) names.push_back(found.name);
    EXPECT_FALSE(platform::FindNextFile(any, &found));  // and stays at the end
    platform::FindClose(any);
    // A folder lists its entries in no promised order. Sorted by byte, the dots come first and
    // capitals before small letters, and a repeated entry would make the list longer than the six
    // expected.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "BRASS1.BLF", "folder", "joint.blf", "notes.txt"}));
    // An exact name has no further entries.
    platform::FindHandle exact = platform::FindFirstFile("notes.txt", &found);
    ASSERT_NE(exact, nullptr);
    EXPECT_FALSE(platform::FindNextFile(exact, &found));
    platform::FindClose(exact);
    EXPECT_FALSE(platform::FindNextFile(nullptr, &found));
}

TEST(HandleFiles, ExclusiveOpenExcludesASecond) {
    TempFolder folder;
    // The 0 is the share mode: it asks that no other open be let in while this handle lives.
    platform::FileHandle first = platform::CreateFile("f", platform::GENERIC_WRITE, 0, platform::CREATE_ALWAYS);
    ASSERT_NE(first, platform::INVALID_HANDLE_VALUE);
    uint32_t written = 0;
    ASSERT_TRUE(platform::WriteFile(first, "abc", 3, &written));
    EXPECT_EQ(platform::CreateFile("f", platform::GENERIC_WRITE, 0, platform::CREATE_ALWAYS),
              platform::INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadBytes("f"), "abc");  // the refused open did not truncate it
    EXPECT_EQ(platform::GetFileSize(first), 3u);
    platform::CloseHandle(first);
    platform::FileHandle again = platform::CreateFile("f", platform::GENERIC_READ, 0, platform::OPEN_EXISTING);
    EXPECT_NE(again, platform::INVALID_HANDLE_VALUE);
    platform::CloseHandle(again);
}

TEST(LevelOne, ReadWriteSeek) {
    TempFolder folder;
    platform::FileHandle h = platform::lcreat("g");
    ASSERT_NE(h, platform::HFILE_ERROR);
    EXPECT_EQ(platform::lwrite(h, "hello", 5), 5u);
    platform::lclose(h);
    h = platform::lopen("g", platform::OF_READ);
    ASSERT_NE(h, platform::HFILE_ERROR);
    // Origin 2 counts from the end and 0 from the start: 0 from the end of five bytes is 5, and
    // then 1 from the start leaves the four bytes read below.
    EXPECT_EQ(platform::llseek(h, 0, 2), 5);
    EXPECT_EQ(platform::llseek(h, 1, 0), 1);
    char buffer[8] = {};
    EXPECT_EQ(platform::lread(h, buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "ello");
    platform::lclose(h);
    EXPECT_EQ(platform::lopen("missing", platform::OF_READ), platform::HFILE_ERROR);
}

// The steps of a save, in the order they must keep. The contents are flushed before the rename, so
// that after a crash the name does not lead to a file whose data never reached the disk; the
// folder is flushed after it, because the rename is a change to the folder.
TEST(SafeReplace, TempFileSitsBesideTheTargetAndReplacesIt) {
    TempFolder folder;
    fs::create_directory("sub");
    WriteBytes("sub/acct", "old");
    std::string temp;
    platform::FileHandle h = platform::CreateTempBeside("sub/acct", &temp);
    ASSERT_NE(h, platform::INVALID_HANDLE_VALUE);
    // A rename works only within one file system, which is why the temporary belongs in the
    // target's own folder.
    EXPECT_EQ(fs::path(temp).parent_path(), "sub");
    platform::lwrite(h, "new", 3);
    EXPECT_TRUE(platform::FlushFileBuffers(h));
    platform::lclose(h);
    EXPECT_TRUE(platform::RenameFile(temp, "sub/acct"));
    EXPECT_TRUE(platform::FlushFolderOf("sub/acct"));
    EXPECT_EQ(ReadBytes("sub/acct"), "new");
    EXPECT_FALSE(fs::exists(temp));
}

TEST(SafeReplace, TempTakesTheTargetsModeAndANewOneTheUmask) {
    TempFolder folder;
    // The umask belongs to the whole process, so it is put back at the end for the tests that
    // follow.
    const mode_t previous = ::umask(022);
    std::string temp;
    // None of these is 0644, what this umask gives a new file, so a temporary that ignored its
    // target's mode would fail on each.
    for (mode_t mode : {0600, 0640, 0444}) {
        WriteBytes("acct", "old");
        ::chmod("acct", mode);
        platform::FileHandle h = platform::CreateTempBeside("acct", &temp);
        ASSERT_NE(h, platform::INVALID_HANDLE_VALUE);
        platform::lclose(h);
        struct stat st {};
        ASSERT_EQ(::stat(temp.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        fs::remove(temp);
    }
    platform::FileHandle h = platform::CreateTempBeside("fresh", &temp);
    platform::lclose(h);
    struct stat st {};
    ASSERT_EQ(::stat(temp.c_str(), &st), 0);
    // There is no target to copy a mode from, so the usual 0666 without the umask's 022 leaves
    // 0644.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    ::umask(previous);
}

// A save renames over its target, and a rename onto a link replaces the link itself, so the real
// file's name must be found first. Here far leads to near, and near to real/acct.
TEST(SafeReplace, SaveTargetFollowsLinksToTheirFile) {
    TempFolder folder;
    fs::create_directory("real");
    WriteBytes("real/acct", "x");
    fs::create_symlink("real/acct", "near");
    fs::create_symlink("near", "far");
    fs::create_symlink((folder.path() / "real/acct").string(), "absolute");
    EXPECT_EQ(platform::ResolveSaveTarget("far"), "real/acct");
    EXPECT_EQ(platform::ResolveSaveTarget("absolute"), (folder.path() / "real/acct").string());
    EXPECT_EQ(platform::ResolveSaveTarget("missing"), "missing");
    fs::create_symlink("loop", "loop");
    EXPECT_EQ(platform::ResolveSaveTarget("loop"), "loop");  // ends; the save then fails
}

TEST(SafeReplace, OnlyTemporariesOfDeadWritersAreRemoved) {
    TempFolder folder;
    // The child is also waited for, since an ended process keeps its id until it is reaped and
    // could still look alive.
    pid_t dead = ::fork();
    // _exit leaves without running the destructors of the copied test, TempFolder's among them.
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    pid_t alive = ::fork();
    if (alive == 0) {
        ::pause();
        ::_exit(0);
    }
    const std::string d = std::to_string(dead), a = std::to_string(alive);
    // The order matters: the three to be removed stand first, and the check at the end expects
    // everything from the fourth on.
    const std::vector<std::string> names = {
        ".acct." + d + ".1.tmp",     // dead writer: removed
        ".acct." + d + "-77.1.tmp",  // dead writer, named with its start: removed
        ".acct." + a + "-1.3.tmp",   // the running process's id, but not the process that wrote it: removed
        ".acct." + a + ".2.tmp",     // running writer: kept
        ".other." + d + ".1.tmp",    // another file's: kept
        ".acct." + d + ".x.tmp",     // not a name the save makes: kept
        ".acct." + d + "-.1.tmp",    // kept
        ".acct." + d + ".1.tmpx",    // kept
        "acct",
    };
    for (const std::string& name : names) WriteBytes(name, "t");
    EXPECT_EQ(platform::RemoveStaleTemps("acct"), 3);
    ::kill(alive, SIGKILL);
    ::waitpid(alive, nullptr, 0);
    std::vector<std::string> left(names.begin() + 3, names.end());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(folder.Entries(), left);
}

// A running writer's own temporary, as it names it, is never taken for a dead one's.
TEST(SafeReplace, ALiveWritersTemporaryIsKept) {
    TempFolder folder;
    // The child writes one byte once its temporary exists, and the parent's read waits for it;
    // without that the sweep could run before there was anything to keep.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t writer = ::fork();
    if (writer == 0) {
        std::string temp;
        platform::CreateTempBeside("acct", &temp);
        (void)!::write(ready[1], "k", 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(platform::RemoveStaleTemps("acct"), 0);
    EXPECT_EQ(folder.Entries().size(), 1u);
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    EXPECT_EQ(platform::RemoveStaleTemps("acct"), 1);
    ::close(ready[0]);
    ::close(ready[1]);
}

// Of two creations of one name the first takes it; the second, and one over a link (even one
// pointing nowhere), finds it taken and changes nothing.
TEST(SafeReplace, ACreationNeverReplacesAName) {
    TempFolder folder;
    WriteBytes("first", "1");
    WriteBytes("second", "2");
    // Starts as true, so that the successful rename below has to clear it.
    bool existed = true;
    ASSERT_TRUE(platform::RenameNoReplace("first", "acct", &existed));
    EXPECT_FALSE(existed);
    EXPECT_FALSE(platform::RenameNoReplace("second", "acct", &existed));
    EXPECT_TRUE(existed);
    EXPECT_EQ(ReadBytes("acct"), "1");
    std::filesystem::create_symlink("nowhere", "link");
    // The link's target does not exist, so a check that follows links would call the name free.
    EXPECT_TRUE(platform::NameTaken("link"));
    EXPECT_FALSE(platform::RenameNoReplace("second", "link", &existed));
    EXPECT_TRUE(existed);
    EXPECT_FALSE(std::filesystem::exists("nowhere"));
    EXPECT_EQ(ReadBytes("second"), "2");
}

TEST(FileLock, OneHolderAtATimeAndTheOthersAreToldWho) {
    TempFolder folder;
    WriteBytes("acct", "a");
    platform::FileLock first, second;
    ASSERT_EQ(first.Take("acct", "program"), platform::LockResult::Held);
    struct stat st {};
    ASSERT_EQ(::stat(".acct.lock", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Another open of the lock file, as another process's would be, is refused.
    EXPECT_EQ(second.Take("acct", "import"), platform::LockResult::HeldByOther);
    // Both locks live in this process, so the pid is our own, and the role is the one the first
    // lock gave. A POSIX record lock belongs to the process and would have let the second in.
    EXPECT_EQ(second.holder().pid, ::getpid());
    EXPECT_EQ(second.holder().role, "program");
    EXPECT_FALSE(second.held());
    // The lock outlives saves: the account's file replaced, the lock is still the one held.
    WriteBytes("new", "b");
    // The rename puts a different file under the name acct; the lock sits on .acct.lock, which it
    // does not touch.
    std::filesystem::rename("new", "acct");
    EXPECT_TRUE(first.Guards("acct"));
    EXPECT_EQ(second.Take("acct", "import"), platform::LockResult::HeldByOther);
    first.Release();
    EXPECT_EQ(second.Take("acct", "import"), platform::LockResult::Held);
    EXPECT_FALSE(first.Guards("acct"));
}

TEST(FileLock, ALinkInTheLocksPlaceIsNeverFollowed) {
    TempFolder folder;
    std::filesystem::create_symlink("elsewhere", ".acct.lock");
    platform::FileLock lock;
    // Unavailable rather than HeldByOther, as nobody holds a lock here. Creating the lock file
    // through the link would have made elsewhere.
    EXPECT_EQ(lock.Take("acct", "program"), platform::LockResult::Unavailable);
    EXPECT_FALSE(std::filesystem::exists("elsewhere"));
}

}  // namespace
