#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(Attributes, ReadOnlyIsTheOwnersWriteBit) {
    TempFolder folder;
    WriteBytes("a", "x");
    fs::permissions("a", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(platform::GetFileAttributes("a"), platform::FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(platform::SetFileAttributes("a", platform::FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(fs::status("a").permissions(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(platform::GetFileAttributes("a"), platform::FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(platform::SetFileAttributes("a", platform::FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(fs::status("a").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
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

TEST(HandleFiles, ExclusiveOpenExcludesASecond) {
    TempFolder folder;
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
    EXPECT_EQ(platform::llseek(h, 0, 2), 5);
    EXPECT_EQ(platform::llseek(h, 1, 0), 1);
    char buffer[8] = {};
    EXPECT_EQ(platform::lread(h, buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "ello");
    platform::lclose(h);
    EXPECT_EQ(platform::lopen("missing", platform::OF_READ), platform::HFILE_ERROR);
}

TEST(AtomicReplace, TempFileSitsBesideTheTargetAndReplacesIt) {
    TempFolder folder;
    fs::create_directory("sub");
    WriteBytes("sub/acct", "old");
    std::string temp;
    platform::FileHandle h = platform::CreateTempBeside("sub/acct", &temp);
    ASSERT_NE(h, platform::INVALID_HANDLE_VALUE);
    EXPECT_EQ(fs::path(temp).parent_path(), "sub");
    platform::lwrite(h, "new", 3);
    EXPECT_TRUE(platform::FlushFileBuffers(h));
    platform::lclose(h);
    EXPECT_TRUE(platform::ReplaceFile(temp, "sub/acct"));
    EXPECT_EQ(ReadBytes("sub/acct"), "new");
    EXPECT_FALSE(fs::exists(temp));
}

}  // namespace
