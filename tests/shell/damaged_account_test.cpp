// An account whose ending balance is too large to display, because of an amount only a damaged
// file holds: Exit and the close box still close the program, saving the changes, and Delete
// Transaction takes the damaged row away.
#include <tuple>

#include "resources/command_ids.h"
#include "tests/register/damaged_amounts.h"

namespace {

using namespace platform;

enum class Way { Exit, CloseBox };
// GoogleTest finds this overload through the enum's namespace and prints the name in failure
// messages instead of a bare value.
void PrintTo(Way way, std::ostream* out) { *out << (way == Way::Exit ? "Exit" : "close box"); }

// The tuple pairs a damaged amount with a way to close, so each amount is tried with both.
class DamagedAccountCloseTest : public RegisterTest,
                                public ::testing::WithParamInterface<std::tuple<DamagedAmount, Way>> {};

TEST_P(DamagedAccountCloseTest, ClosesAndSavesTheChanges) {
    const auto& [damage, way] = GetParam();
    Open(damage.Records());
    // The focus starts in the last of three rows. Up reaches row 1, the damaged one, and two Tabs
    // pass from Date over Num to Description.
    Key(VK_UP);
    Key(VK_TAB);
    Key(VK_TAB);
    ASSERT_EQ(Focus(), std::make_pair(1, COL_DESC));
    Retype("Damaged, renamed");
    // Exit asks before it quits, so its Yes is queued before the command is sent; the close box
    // asks nothing.
    if (way == Way::Exit) {
        messages.Answer(IDYES);
        SendMessage(mainWindow, WM_COMMAND, IDM_EXIT, 0);
    } else {
        SendMessage(mainWindow, WM_CLOSE, 0, 0);
    }
    test::ProcessEvents();
    EXPECT_FALSE(IsWindow(mainWindow));
    // Exit's own question is the single box expected, and none for the close box: the oversized
    // balance must not raise a message that holds up the close.
    EXPECT_EQ(Captions(), way == Way::Exit ? std::vector<std::string>{"Quit"} : std::vector<std::string>{});
    const std::vector<AcctRecord> file = FileRecords();
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(Descriptions(file)[1], "Damaged, renamed");
    // Renaming the row must not alter the amount that was damaged.
    EXPECT_TRUE(damage.Kept(file[1]));
}

// The suffix is built from both parameters, since GoogleTest needs a different name for each
// combination.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedAccountCloseTest,
                         ::testing::Combine(::testing::ValuesIn(kDamagedAmounts),
                                            ::testing::Values(Way::Exit, Way::CloseBox)),
                         [](const auto& info) {
                             return std::string("Amount") + std::get<0>(info.param).what +
                                    (std::get<1>(info.param) == Way::Exit ? "Exit" : "CloseBox");
                         });

class DamagedAccountTest : public RegisterTest, public ::testing::WithParamInterface<DamagedAmount> {};

TEST_P(DamagedAccountTest, DeleteTransactionTakesTheDamagedRowAway) {
    Open(GetParam().Records());
    Key(VK_UP);
    ASSERT_EQ(Focus(), std::make_pair(1, COL_DATE));
    // The command does not return until its question is answered, so the answer has to be waiting.
    messages.Answer(IDYES);
    SendMessage(mainWindow, WM_COMMAND, IDM_DELETE_TRANSACTION, 0);
    EXPECT_EQ(Captions(), std::vector<std::string>{"Delete Transaction"});
    // The file is read while the account is still open, so the deletion itself must have saved it.
    EXPECT_EQ(Descriptions(FileRecords()), (std::vector<std::string>{"Pay in", "After"}));
    // Control ids run on from FIRST_FIELD_ID, so the difference is the field's index. Without the
    // damaged row the balance can be displayed again.
    EXPECT_EQ(GetWindowText(fieldWindows[ENDING_BALANCE_ID - FIRST_FIELD_ID]), "95.00");
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedAccountTest, ::testing::ValuesIn(kDamagedAmounts),
                         [](const auto& info) { return std::string("Amount") + info.param.what; });

}  // namespace
