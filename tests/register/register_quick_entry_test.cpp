// The quick entry of a new transaction: its description completed as it is typed from the most
// recent one that starts the same way, and that one's amount put in when the field is left by Tab.
#include "tests/register/register_fixture.h"

namespace {

using namespace platform;

class QuickEntryTest : public RegisterTest {
  protected:
    // The usual three, and the focus in the Description of a new transaction dated after them.
    void OpenAtANewDescription() {
        Open({Tx("20260105", 12.5, 0, "Grocer"), Tx("20260106", 0, 100, "Gift from Ann"),
              Tx("20260107", 30, 0, "Grocery store")});
        Key(VK_DOWN);
        ASSERT_EQ(Focus(), std::make_pair(3, COL_DATE));
        Type("01/10/26");
        Key(VK_TAB);
        Key(VK_TAB);
        ASSERT_EQ(Focus(), std::make_pair(3, COL_DESC));
    }
    static LRESULT Selection(int row, int column) { return SendMessage(F(row, column), EM_GETSEL, 0, 0); }
    static LRESULT Selected(int first, int end) {
        return static_cast<LRESULT>(MAKELONG(static_cast<uint16_t>(first), static_cast<uint16_t>(end)));
    }
};

TEST_F(QuickEntryTest, TheDescriptionCompletesFromTheMostRecentThatStartsTheSame) {
    OpenAtANewDescription();
    Type("g");
    EXPECT_EQ(T(3, COL_DESC), "grocery store");  // the newest of the three starting so, in any case
    EXPECT_EQ(Selection(3, COL_DESC), Selected(1, 13));
    Type("i");  // replaces the completed part, and completes again
    EXPECT_EQ(T(3, COL_DESC), "gift from Ann");
    EXPECT_EQ(Selection(3, COL_DESC), Selected(2, 13));
    Key(VK_BACK);  // takes the completed part away, and completes nothing
    EXPECT_EQ(T(3, COL_DESC), "gi");
    Type("z");
    EXPECT_EQ(T(3, COL_DESC), "giz");
    EXPECT_EQ(Focus(), std::make_pair(3, COL_DESC));
    EXPECT_TRUE(messages.boxes().empty());
}

// Left by Tab still completed, with no amount in the row: that transaction's amount, in its own
// column, selected so that typing replaces it.
TEST_F(QuickEntryTest, TabFillsTheAmountOfTheTransactionCompletedFrom) {
    OpenAtANewDescription();
    Type("Gi");
    Key(VK_TAB);
    EXPECT_EQ(Focus(), std::make_pair(3, COL_DEPOSIT));
    EXPECT_EQ(T(3, COL_DEPOSIT), "100.00");
    EXPECT_EQ(Selection(3, COL_DEPOSIT), Selected(0, 6));
    EXPECT_EQ(T(3, COL_PAYMENT), "");
    EXPECT_EQ(needs_saving, 1);
    Type("120");
    Key(VK_DOWN);
    const std::vector<AcctRecord> file = FileRecords();
    ASSERT_EQ(file.size(), 4u);
    EXPECT_STREQ(file[3].szAcctDesc, "Gift from Ann");
    EXPECT_EQ(file[3].dAcctDepos, 120.0);
    EXPECT_EQ(file[3].dAcctPaym, 0.0);

    // A payment goes into the Payment, and is kept when the user goes on.
    Key(VK_TAB);
    Key(VK_TAB);
    Type("01/11/26");
    Key(VK_TAB);
    Key(VK_TAB);
    ASSERT_EQ(Focus(), std::make_pair(4, COL_DESC));
    Type("GROCER");  // typed whole: the newest starting so is still the store
    Key(VK_BACK);
    Type("Y");
    EXPECT_EQ(T(4, COL_DESC), "GROCERY store");
    Key(VK_TAB);
    EXPECT_EQ(Focus(), std::make_pair(4, COL_PAYMENT));
    EXPECT_EQ(T(4, COL_PAYMENT), "30.00");
    Key(VK_TAB);
    EXPECT_EQ(FileRecords().size(), 4u);  // stored, saved with the next row move
    Key(VK_UP);
    EXPECT_EQ(FileRecords()[4].dAcctPaym, 30.0);
}

TEST_F(QuickEntryTest, NothingIsFilledButWhatTheRulesSay) {
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* desc;
        const char* payment;
        int focus;
    } cases[] = {
        {"the completion taken away", [] { Type("gro"), Key(VK_BACK), Key(VK_TAB); }, "gro", "", COL_PAYMENT},
        {"left by Return", [] { Type("gro"), Key(VK_RETURN); }, "grocery store", "", COL_PAYMENT},
        {"typed in the middle", [] { Type("Gf"), Key(VK_LEFT), Type("i"), Key(VK_TAB); }, "Gif", "", COL_PAYMENT},
        {"nothing starts so", [] { Type("Rent"), Key(VK_TAB); }, "Rent", "", COL_PAYMENT},
    };
    for (const Case& c : cases) {
        OpenAtANewDescription();
        c.act();
        EXPECT_EQ(T(3, COL_DESC), c.desc) << c.what;
        EXPECT_EQ(T(3, COL_PAYMENT), c.payment) << c.what;
        EXPECT_EQ(T(3, COL_DEPOSIT), "") << c.what;
        EXPECT_EQ(Focus(), std::make_pair(3, c.focus)) << c.what;
    }
}

// A transaction that had a description, or has an amount, is never completed.
TEST_F(QuickEntryTest, OnlyATransactionWithoutDescriptionOrAmountCompletes) {
    OpenAtANewDescription();
    multiRecords.setFocus(0, COL_DESC);
    Retype("Gi");
    EXPECT_EQ(T(0, COL_DESC), "Gi");
    OpenAtANewDescription();
    Click(3, COL_PAYMENT);
    Type("5");
    Click(3, COL_DESC);
    Type("Gi");
    EXPECT_EQ(T(3, COL_DESC), "Gi");
    // One whose description was stored empty and is typed again completes as a new one does.
    OpenAtANewDescription();
    Key(VK_TAB);
    Click(3, COL_DESC);
    Type("Gi");
    EXPECT_EQ(T(3, COL_DESC), "Gift from Ann");
}

TEST_F(QuickEntryTest, TheCompletionNeverPassesTheFieldsWidth) {
    Open({Tx("20260105", 7, 0, std::string(89, 'W').c_str())});
    Key(VK_DOWN);
    Type("01/10/26");
    Key(VK_TAB);
    Key(VK_TAB);
    Type("w");
    const std::string shown = T(1, COL_DESC);
    EXPECT_GT(shown.size(), 10u);
    EXPECT_LT(shown.size(), 89u);
    EXPECT_EQ(shown, "w" + std::string(shown.size() - 1, 'W'));
    Key(VK_TAB);  // what fitted is the completion all the same
    EXPECT_EQ(T(1, COL_PAYMENT), "7.00");
}

}  // namespace
