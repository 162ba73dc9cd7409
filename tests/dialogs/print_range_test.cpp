// The Print Range dialog as the user works it, with clicks at the controls' places and keys
// where the focus is: its group box lets the clicks through to what it frames, and typing a date
// into From or To chooses Range.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/print_dialogs.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using namespace platform;

constexpr int kAll = 1000;
constexpr int kRange = 1001;
constexpr int kFrom = 2100;
constexpr int kTo = 2101;

bool Checked(HWND dialog, int id) {
    return SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0) == static_cast<LRESULT>(BST_CHECKED);
}

// Clicks the middle of a control placed at (x, y) with size (cx, cy) in table units, two pixels
// each, as the pointer would: the click goes to whatever lies uppermost there.
void ClickAt(HWND dialog, int x, int y, int cx, int cy) { test::Click(dialog, 2 * x + cx, 2 * y + cy); }
void ClickAll(HWND d) { ClickAt(d, 15, 31, 23, 12); }
void ClickRange(HWND d) { ClickAt(d, 15, 49, 32, 12); }
void ClickFrom(HWND d) { ClickAt(d, 79, 48, 33, 12); }
void ClickTo(HWND d) { ClickAt(d, 79, 63, 33, 12); }

using PrintRangeTest = DialogTest;

TEST_F(PrintRangeTest, ClicksInsideTheGroupBoxReachItsButtonsAndFields) {
    PrintRangeBlock range{true, "20260101", "20260131"};
    const intptr_t result = Show(kPrintRangeParam, PrintRangeProc, range, [&](HWND d) {
        EXPECT_TRUE(Checked(d, kAll));
        ClickRange(d);
        EXPECT_TRUE(Checked(d, kRange));
        EXPECT_FALSE(Checked(d, kAll));
        ClickFrom(d);
        EXPECT_EQ(GetFocus(), GetDlgItem(d, kFrom));
        ClickTo(d);
        EXPECT_EQ(GetFocus(), GetDlgItem(d, kTo));
        ClickAll(d);
        EXPECT_TRUE(Checked(d, kAll));
        EXPECT_FALSE(Checked(d, kRange));
        test::ClickButton(d, IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(range.all);
}

TEST_F(PrintRangeTest, TypingIntoFromOrToChoosesRange) {
    struct Case {
        int field;
        void (*click)(HWND);
        const char* typed;
        const char* from;
        const char* to;
    } cases[] = {
        {kFrom, ClickFrom, "01/05/26", "20260105", "20260131"},
        {kTo, ClickTo, "01/20/26", "20260101", "20260120"},
    };
    for (const Case& c : cases) {
        PrintRangeBlock range{true, "20260101", "20260131"};
        const intptr_t result = Show(kPrintRangeParam, PrintRangeProc, range, [&](HWND d) {
            EXPECT_TRUE(Checked(d, kAll)) << "the dates the dialog shows choose nothing";
            c.click(d);
            ASSERT_EQ(GetFocus(), GetDlgItem(d, c.field));
            SendMessage(GetFocus(), EM_SETSEL, 0, -1);
            test::TypeText(c.typed);
            EXPECT_TRUE(Checked(d, kRange)) << c.typed;
            EXPECT_FALSE(Checked(d, kAll)) << c.typed;
            test::PressKey(VK_RETURN);  // OK
        });
        EXPECT_EQ(result, 1) << c.typed;
        EXPECT_FALSE(range.all) << c.typed;
        EXPECT_EQ(range.from, c.from);
        EXPECT_EQ(range.to, c.to);
        EXPECT_TRUE(messages.boxes().empty());
    }
}

// A key that changes no text (the cursor's keys) leaves the choice as it is; Backspace changes it.
TEST_F(PrintRangeTest, OnlyAChangedDateChoosesRange) {
    PrintRangeBlock range{true, "20260101", "20260131"};
    Show(kPrintRangeParam, PrintRangeProc, range, [&](HWND d) {
        ClickFrom(d);
        test::PressKey(VK_END);
        test::PressKey(VK_LEFT);
        EXPECT_TRUE(Checked(d, kAll));
        test::PressKey(VK_BACK);
        EXPECT_TRUE(Checked(d, kRange));
        test::ClickButton(d, IDCANCEL);
    });
}

}  // namespace
