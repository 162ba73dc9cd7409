// The typed message helpers: what one half packs, the other half reads back, through the
// platform's real controls, windows and dialogs.
#include "program/typed_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "dialogs/dialog_templates.h"
#include "platform/test_seam.h"
#include "tests/support/test_window.h"

using namespace platform;

namespace {

// What the edit control's subclass saw of the last WM_SETFONT.
HFONT g_font_seen = nullptr;
// Starts at a value that neither redraw flag gives, so a message that never came cannot pass for
// one.
LPARAM g_redraw_seen = -1;
// The edit control's own procedure, kept when RecordingEdit takes its place; it must be set before
// RecordingEdit can pass messages on.
WNDPROC g_base_edit = nullptr;

// Only looks at WM_SETFONT and hands each message on unchanged, so the control goes on working as
// an edit control.
LRESULT RecordingEdit(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_SETFONT) {
        g_font_seen = FontFrom(wparam);
        g_redraw_seen = lparam;
    }
    return CallWindowProc(g_base_edit, window, message, wparam, lparam);
}

// Reads and answers the structures the typed messages carry.
LRESULT TopProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_SIZING) {
        // The pointer leads to the sender's own rectangle, so the change below is what the sender
        // finds after the call.
        Rect* r = kSizingRect.From(lparam);
        r->right = r->left + 100;  // a size rule: 100 wide, whatever was dragged
        return 0;
    }
    if (message == WM_GETMINMAXINFO) {
        // From may give null, in which case there is nothing to fill in but the message still
        // counts as handled.
        if (MINMAXINFO* info = kMinMaxInfo.From(lparam)) info->ptMinTrackSize = POINT{321, 123};
        return 0;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

struct Answer {
    std::string text;
    int initialised = 0;
};
// Ties the dialog to the type of its value, so that ShowDialog and AnswerProc cannot disagree
// about what the lparam points to.
inline constexpr DialogParam<Answer> kAnswerParam{DLG_ABOUT};

// Fills in the caller's Answer through the same declaration the caller showed it with.
intptr_t AnswerProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    // Only WM_INITDIALOG carries the value, so the pointer is kept here for the later WM_COMMAND.
    // Each showing overwrites it, with null when there is no value, and the caller's Answer must
    // last until the dialog ends.
    static Answer* answer = nullptr;
    if (message == WM_CTLCOLORDLG) return BrushAnswer(GetStockObject(LTGRAY_BRUSH));
    if (message == WM_INITDIALOG) {
        answer = kAnswerParam.From(lparam);
        if (answer) ++answer->initialised;
        return 1;
    }
    if (message == WM_COMMAND && LOWORD(wparam) == IDOK) {
        if (answer) answer->text = "answered";
        EndDialog(dialog, 1);
        return 1;
    }
    return 0;
}

class TypedMessagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WNDCLASS cls{};
        cls.lpfnWndProc = TopProc;
        cls.lpszClassName = "TypedMessagesTop";
        top = ShowTestWindow(cls, "typed", 0, 0, 400, 300);
        ASSERT_NE(top, nullptr);
        test::ProcessEvents();
    }
    void TearDown() override {
        // Dropped first, since a script may hold references to locals of a test that has already
        // returned.
        test::SetDialogScript(nullptr);
        DestroyWindow(top);
        test::ProcessEvents();
    }
    HWND top = nullptr;
};

// The byte 0xE9 lies outside ASCII and must count as one character both ways: "Caf\xE9 Brass" is
// 10 long.
TEST_F(TypedMessagesTest, TextSetIsTextReadCutToTheBuffer) {
    HWND edit = CreateWindow("edit", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 22, top, 1030);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(SetControlText(edit, "Caf\xE9 Brass"), 1);
    char whole[32] = {};
    EXPECT_EQ(GetControlText(edit, whole), 10);
    EXPECT_STREQ(whole, "Caf\xE9 Brass");
    char cut[5];
    // Filled with 'x' so that the terminator found at the end can only have been written by
    // GetControlText.
    std::fill(std::begin(cut), std::end(cut), 'x');
    EXPECT_EQ(GetControlText(edit, cut), 4);  // room for four and the terminator
    EXPECT_STREQ(cut, "Caf\xE9");
}

TEST_F(TypedMessagesTest, TheFontAndItsRedrawFlagReachTheControl) {
    HWND edit = CreateWindow("edit", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 22, top, 1030);
    ASSERT_NE(edit, nullptr);
    g_base_edit = SetWindowProc(edit, RecordingEdit);
    HFONT font = CreateFont(-20, "Arial");
    for (const bool redraw : {true, false}) {
        // Both passes use the same font, so without this reset the second could pass on what the
        // first left behind.
        g_font_seen = nullptr;
        g_redraw_seen = -1;
        SetControlFont(edit, font, redraw);
        EXPECT_EQ(g_font_seen, font);
        EXPECT_EQ(g_redraw_seen, redraw ? 1 : 0);
    }
    // The control goes before the font it was given, so it never holds a deleted one.
    DestroyWindow(edit);
    DeleteObject(font);
}

TEST_F(TypedMessagesTest, ListStringsArriveInOrder) {
    HWND list = CreateWindow("listbox", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 100, top, 2110);
    ASSERT_NE(list, nullptr);
    // The result is the new entry's index, counted from zero.
    EXPECT_EQ(AddListString(list, "First Bank"), 0);
    EXPECT_EQ(AddListString(list, "Second \xA3"), 1);
    EXPECT_EQ(test::ListEntries(list), (std::vector<std::string>{"First Bank", "Second \xA3"}));
}

TEST_F(TypedMessagesTest, StructuresSentAreTheOnesTheProcedureFillsIn) {
    Rect dragged{10, 20, 500, 400};
    // TopProc sets right to left + 100, so 500 becomes 110 while the other edges keep their
    // values.
    kSizingRect.Send(top, dragged);
    EXPECT_EQ(dragged.left, 10);
    EXPECT_EQ(dragged.right, 110);
    EXPECT_EQ(dragged.bottom, 400);
    MINMAXINFO info{};
    kMinMaxInfo.Send(top, info);
    EXPECT_EQ(info.ptMinTrackSize.x, 321);
    EXPECT_EQ(info.ptMinTrackSize.y, 123);
}

TEST_F(TypedMessagesTest, ADialogReadsAndAnswersTheValueItWasShownWith) {
    BindDialogTables();
    Answer answer;
    COLORREF background = 0;
    test::SetDialogScript([&](HWND dialog) {
        // Read before the click, because OK ends the dialog and its window with it.
        background = test::BackgroundColour(dialog);
        test::ClickButton(dialog, IDOK);
    });
    // Returns only once the dialog has ended, with the 1 given to EndDialog, so the script's
    // results can be checked straight after.
    EXPECT_EQ(ShowDialog(top, kAnswerParam, AnswerProc, answer), 1);
    EXPECT_EQ(answer.initialised, 1);
    EXPECT_EQ(answer.text, "answered");
    EXPECT_EQ(background, RGB(192, 192, 192));  // the brush the procedure answered

    // Shown with nothing, the procedure reads no value and fills none in.
    test::SetDialogScript([](HWND dialog) { test::ClickButton(dialog, IDOK); });
    EXPECT_EQ(ShowDialog(top, kAnswerParam.dialog, AnswerProc, 0), 1);
    // Still 1: the second WM_INITDIALOG replaced the kept pointer with null, so the first Answer
    // was not touched again.
    EXPECT_EQ(answer.initialised, 1);
}

}  // namespace
