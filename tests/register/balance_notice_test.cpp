// A balance too large to display is told once, when it appears: a damaged amount read from a
// file never holds the focus, and an entry that overflows is refused once, then taken.
#include "tests/register/damaged_amounts.h"

namespace {

using namespace platform;

std::string EndingShown() { return GetWindowText(fieldWindows[ENDING_BALANCE_ID - FIRST_FIELD_ID]); }

class DamagedAmountTest : public RegisterTest, public ::testing::WithParamInterface<DamagedAmount> {
  protected:
    // The account opened, and the focus taken by keys into the damaged field.
    void OpenAtTheDamagedField() {
        Open(GetParam().Records());
        Key(VK_UP);
        for (int i = 0; i < 5 && Focus().second != GetParam().column; ++i) Key(VK_TAB);
        ASSERT_EQ(Focus(), std::make_pair(1, GetParam().column));
    }
};

TEST_P(DamagedAmountTest, KeysMoveAndSaveWithoutTheMessage) {
    const DamagedAmount& damage = GetParam();
    Open(damage.Records());
    ASSERT_EQ(Focus(), std::make_pair(2, COL_DATE));
    EXPECT_NE(EndingShown().find('*'), std::string::npos);
    Key(VK_TAB);
    Key(VK_TAB);
    EXPECT_EQ(Focus(), std::make_pair(2, COL_DESC));
    Retype("After, edited");
    Key(VK_UP);  // saves, and lands on the damaged row
    EXPECT_EQ(Focus(), std::make_pair(1, COL_DESC));
    Key(VK_UP);  // the damaged row left as it is
    EXPECT_EQ(Focus(), std::make_pair(0, COL_DESC));
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(Focus(), std::make_pair(2, COL_DESC));
    EXPECT_EQ(Captions(), std::vector<std::string>{});
    const std::vector<AcctRecord> file = FileRecords();
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(Descriptions(file), (std::vector<std::string>{"Pay in", "Damaged", "After, edited"}));
    EXPECT_TRUE(damage.Kept(file[1]));
    EXPECT_TRUE(damage.Kept(*list_dd[1]->pPAR));
}

TEST_P(DamagedAmountTest, TheDamagedFieldLeftUntouchedKeepsItsAmount) {
    const DamagedAmount& damage = GetParam();
    OpenAtTheDamagedField();
    if (HasFatalFailure()) return;
    Key(VK_TAB);
    EXPECT_EQ(Focus().first, 1);
    EXPECT_NE(Focus().second, damage.column);
    Key(VK_DOWN);
    EXPECT_EQ(Focus().first, 2);
    EXPECT_EQ(Captions(), std::vector<std::string>{});
    EXPECT_TRUE(damage.Kept(*list_dd[1]->pPAR));
}

TEST_P(DamagedAmountTest, TypingOverTheDamagedAmountMendsTheBalances) {
    const DamagedAmount& damage = GetParam();
    OpenAtTheDamagedField();
    if (HasFatalFailure()) return;
    Retype("5.00");
    Key(VK_DOWN);
    EXPECT_EQ(Focus(), std::make_pair(2, damage.column));
    EXPECT_EQ(Captions(), std::vector<std::string>{});
    const bool payment = damage.column == COL_PAYMENT;
    EXPECT_EQ(T(1, COL_BALANCE), payment ? "95.00" : "105.00");
    EXPECT_EQ(EndingShown(), payment ? "90.00" : "100.00");
    EXPECT_EQ(damage.stored(FileRecords().at(1)), 5.0);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedAmountTest, ::testing::ValuesIn(kDamagedAmounts),
                         [](const auto& info) { return std::string("Amount") + info.param.what; });

TEST_F(RegisterTest, AnEntryThatOverflowsIsToldAndRefusedOnceThenTaken) {
    Open({Tx("20260105", 0, 9999999.0, "Savings"), Tx("20260106", 0, 0, "Next")});
    multiRecords.setFocus(1, COL_DEPOSIT);
    Type("5.00");
    Key(VK_TAB);
    EXPECT_EQ(Captions(), std::vector<std::string>{"Data Entry Error"});
    EXPECT_EQ(Focus(), std::make_pair(1, COL_DEPOSIT));
    Key(VK_TAB);  // the user has been told: the entry stands
    EXPECT_EQ(Captions(), std::vector<std::string>{"Data Entry Error"});
    EXPECT_EQ(Focus(), std::make_pair(1, COL_R));
    Key(VK_DOWN);
    EXPECT_EQ(FileRecords().at(1).dAcctDepos, 5.0);

    // Back in range, then out of it again: news again.
    multiRecords.setFocus(1, COL_DEPOSIT);
    Retype("");
    Key(VK_TAB);
    EXPECT_EQ(messages.boxes().size(), 1u);
    multiRecords.setFocus(1, COL_DEPOSIT);
    Retype("6.00");
    Key(VK_TAB);
    ASSERT_EQ(messages.boxes().size(), 2u);
    EXPECT_EQ(messages.boxes()[1].text, kEndingTooLarge);
    EXPECT_EQ(Focus(), std::make_pair(1, COL_DEPOSIT));
}

}  // namespace
