// An account whose ending balance is too large to display is told so once when it opens, and
// the commands still work: the next account opened is told of afresh.
#include "resources/command_ids.h"
#include "tests/register/damaged_amounts.h"

namespace {

using namespace platform;

class DamagedAccountOpenTest : public RegisterTest, public ::testing::WithParamInterface<DamagedAmount> {};

TEST_P(DamagedAccountOpenTest, ToldOnceAtEachOpen) {
    WriteBytes("BRASS1.BLF", AccountBytes(MakeHeader("Household"), GetParam().Records()));
    prev_file_name = "BRASS1.BLF";
    OpenAccount();
    test::ProcessEvents();
    ASSERT_EQ(account_open, 1);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text, kEndingTooLarge);
    EXPECT_EQ(messages.boxes()[0].caption, "Data Entry Error");

    answers.emplace().OpenFirstListed();
    SendMessage(mainWindow, WM_COMMAND, IDM_OPEN_ACCOUNT, 0);
    test::ProcessEvents();
    EXPECT_TRUE(answers->done());
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Data Entry Error", "Data Entry Error"}));
    EXPECT_EQ(account_open, 1);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedAccountOpenTest, ::testing::ValuesIn(kDamagedAmounts),
                         [](const auto& info) { return std::string("Amount") + info.param.what; });

}  // namespace
