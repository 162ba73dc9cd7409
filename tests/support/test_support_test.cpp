// The tests' own helpers: a folder that cannot be made fails the test that wanted it, and
// changed variables come back as they were, in whatever order they were changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(TempFolder, AFolderThatCannotBeMadeFailsTheTestAndLeavesTheWorkingFolder) {
    ScopedEnvironment environment;
    // A folder, but one where nobody (root neither) may make anything.
    environment.Set("TMPDIR", "/proc");
    const std::filesystem::path before = std::filesystem::current_path();
    EXPECT_THROW(TempFolder{}, std::system_error);
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(ScopedEnvironment, PutsBackWhatWasSetAndRemovesWhatWasNot) {
    ScopedEnvironment outer;
    outer.Set("BRASSLEAF_TEST_SET", "before");
    outer.Set("BRASSLEAF_TEST_UNSET", std::nullopt);
    {
        ScopedEnvironment inner;
        inner.Set("BRASSLEAF_TEST_SET", "first");
        inner.Set("BRASSLEAF_TEST_SET", std::nullopt);  // changed twice: the first value saved wins
        inner.Set("BRASSLEAF_TEST_UNSET", "now set");
        EXPECT_EQ(std::getenv("BRASSLEAF_TEST_SET"), nullptr);
        EXPECT_STREQ(std::getenv("BRASSLEAF_TEST_UNSET"), "now set");
    }
    EXPECT_STREQ(std::getenv("BRASSLEAF_TEST_SET"), "before");
    EXPECT_EQ(std::getenv("BRASSLEAF_TEST_UNSET"), nullptr);
}

}  // namespace
