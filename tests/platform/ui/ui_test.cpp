// The platform's windows as the program uses them: a subclass sees every input first, the
// class procedure does the ordinary work only for what is passed on.
#include "platform/ui.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/test_seam.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_window.h"

namespace {

using namespace platform;

struct Seen {
    UINT message;
    WPARAM wparam;
};
std::vector<Seen> g_seen;
WNDPROC g_base = nullptr;
std::vector<UINT> g_consume;  // messages the subclass keeps from the control

LRESULT Subclass(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_KEYDOWN || m == WM_CHAR || m == WM_CUT || m == WM_COPY || m == WM_PASTE || m == WM_UNDO ||
        m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MOUSEWHEEL)
        g_seen.push_back({m, wp});
    for (UINT c : g_consume)
        if (c == m) return 0;
    return CallWindowProc(g_base, w, m, wp, lp);
}

std::vector<Seen> g_parent_seen;
LRESULT ParentProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_COMMAND || m == WM_VSCROLL || m == WM_MOUSEWHEEL) g_parent_seen.push_back({m, wp});
    return DefWindowProc(w, m, wp, lp);
}

// Paints a black line across the top, a frame of level and upright lines in every direction and
// a slanting line, each drawn without its end point as frames of touching lines need; the outer
// window paints the inner one from inside its own paint first, as a dialog shown from a paint
// would.
HWND g_inner = nullptr;
constexpr POINT kFrame[] = {{10, 10}, {30, 10}, {30, 25}, {15, 25}, {15, 40}};
LRESULT PaintingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m != WM_PAINT) return DefWindowProc(w, m, wp, lp);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(w, &paint);
    if (w != g_inner && g_inner != nullptr) UpdateWindow(g_inner);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, 0, 2);
    LineTo(dc, 50, 2);
    Polyline(dc, kFrame, 5);
    MoveToEx(dc, 50, 10);
    LineTo(dc, 60, 15);
    SelectObject(dc, previous);
    DeleteObject(pen);
    EndPaint(w, &paint);
    return 0;
}

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WNDCLASS cls{};
        cls.lpfnWndProc = ParentProc;
        cls.background = RGB(192, 192, 192);
        cls.lpszClassName = "UiTestClass";
        top = ShowTestWindow(cls, "test", 0, 0, 400, 300);
        ASSERT_NE(top, nullptr);
        g_seen.clear();
        g_parent_seen.clear();
        g_consume.clear();
        test::ProcessEvents();
    }
    void TearDown() override {
        DestroyWindow(top);
        test::ProcessEvents();
    }
    HWND Edit(uint32_t style, int width = 120) {
        HWND e = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, 10, width, 22, top, 1030);
        g_base = SetWindowProc(e, Subclass);
        SetFocus(e);
        test::ProcessEvents();
        EXPECT_EQ(GetFocus(), e);  // typed input goes to the focus, as the user's does
        return e;
    }
    HWND top = nullptr;
};

TEST_F(UiTest, SubclassSeesKeysAndCharactersBeforeTheControl) {
    HWND e = Edit(ES_LEFT);
    test::TypeText("ab");
    test::PressKey(VK_LEFT);
    test::PressKey(VK_BACK);
    test::PressKey(VK_TAB);
    EXPECT_EQ(GetWindowText(e), "b");
    ASSERT_GE(g_seen.size(), 6u);
    EXPECT_EQ(g_seen[0].message, WM_KEYDOWN);
    EXPECT_EQ(g_seen[0].wparam, static_cast<WPARAM>('A'));
    EXPECT_EQ(g_seen[1].message, WM_CHAR);
    EXPECT_EQ(g_seen[1].wparam, static_cast<WPARAM>('a'));
    bool tab_key = false, tab_char = false;
    for (const Seen& s : g_seen) {
        tab_key |= s.message == WM_KEYDOWN && s.wparam == VK_TAB;
        tab_char |= s.message == WM_CHAR && s.wparam == 9;
    }
    EXPECT_TRUE(tab_key);  // Tab reaches the field as a key, not as a focus move
    EXPECT_TRUE(tab_char);
    EXPECT_EQ(GetFocus(), e);
}

TEST_F(UiTest, ConsumedMessagesNeverReachTheControl) {
    HWND e = Edit(ES_LEFT);
    SetWindowText(e, "keep");
    SendMessage(e, EM_SETSEL, 4, 4);
    g_consume = {WM_CHAR, WM_PASTE};
    test::TypeText("xyz");
    QApplication::clipboard()->setText("pasted");
    test::PressKey('V', false, true);
    EXPECT_EQ(GetWindowText(e), "keep");
    bool paste_seen = false;
    for (const Seen& s : g_seen) paste_seen |= s.message == WM_PASTE;
    EXPECT_TRUE(paste_seen);
    g_consume.clear();
    test::PressKey('V', false, true);
    EXPECT_EQ(GetWindowText(e), "keeppasted");
}

TEST_F(UiTest, CutCopyAndPasteArriveAsMessages) {
    HWND e = Edit(ES_LEFT);
    SetWindowText(e, "money");
    SendMessage(e, EM_SETSEL, 0, -1);
    test::PressKey('X', false, true);
    EXPECT_EQ(GetWindowText(e), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "money");
    test::PressKey('V', false, true);
    test::PressKey('V', false, true);
    EXPECT_EQ(GetWindowText(e), "moneymoney");
    std::vector<UINT> clipboard;
    for (const Seen& s : g_seen)
        if (s.message == WM_CUT || s.message == WM_PASTE) clipboard.push_back(s.message);
    EXPECT_EQ(clipboard, (std::vector<UINT>{WM_CUT, WM_PASTE, WM_PASTE}));
}

bool Saw(UINT message) {
    for (const Seen& s : g_seen)
        if (s.message == message) return true;
    return false;
}

TEST_F(UiTest, UndoAndSelectAllArriveAsMessagesAndWorkWhenPassedOn) {
    HWND e = Edit(ES_LEFT, 300);
    SetWindowText(e, "base");
    SendMessage(e, EM_SETSEL, 4, 4);
    test::TypeText("xy");
    test::PressKey(VK_BACK);
    test::PressKey('Z', false, true);  // the Backspace taken back
    EXPECT_EQ(GetWindowText(e), "basexy");
    EXPECT_TRUE(Saw(WM_UNDO));
    test::PressKey('Z', false, true);  // and the typing before it
    EXPECT_EQ(GetWindowText(e), "base");
    // Nothing before the program's own text: it is the first the field can go back to.
    test::PressKey('Z', false, true);
    EXPECT_EQ(GetWindowText(e), "base");

    g_seen.clear();
    test::PressKey('A', false, true);
    ASSERT_EQ(g_seen.size(), 3u);  // the Ctrl key's own first
    EXPECT_EQ(g_seen[0].wparam, static_cast<WPARAM>(VK_CONTROL));
    EXPECT_EQ(g_seen[1].message, WM_KEYDOWN);
    EXPECT_EQ(g_seen[1].wparam, static_cast<WPARAM>('A'));
    EXPECT_EQ(g_seen[2].message, WM_CHAR);
    EXPECT_EQ(g_seen[2].wparam, 1u);
    EXPECT_EQ(SendMessage(e, EM_GETSEL, 0, 0), static_cast<LRESULT>(MAKELONG(0, 4)));
    EXPECT_EQ(GetWindowText(e), "base");

    // Kept by the subclass, neither reaches the control.
    SendMessage(e, EM_SETSEL, 4, 4);
    test::TypeText("q");
    g_consume = {WM_UNDO, WM_CHAR};
    test::PressKey('Z', false, true);
    test::PressKey('A', false, true);
    EXPECT_EQ(GetWindowText(e), "baseq");
    EXPECT_EQ(SendMessage(e, EM_GETSEL, 0, 0), static_cast<LRESULT>(MAKELONG(5, 5)));
}

TEST_F(UiTest, AReplacedSelectionGoesInAsTypingWouldOrNotAtAll) {
    HWND e = Edit(ES_LEFT, 60);
    SetWindowText(e, "ab");
    SendMessage(e, EM_SETSEL, 1, 2);
    SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("XY"));
    EXPECT_EQ(GetWindowText(e), "aXY");
    EXPECT_EQ(SendMessage(e, EM_GETSEL, 0, 0), static_cast<LRESULT>(MAKELONG(3, 3)));
    // Wider than the field: refused whole, as typing stops at the right edge.
    SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("a text far wider than sixty pixels"));
    EXPECT_EQ(GetWindowText(e), "aXY");
    // Past the field's limit, only what the limit leaves room for.
    SendMessage(e, EM_LIMITTEXT, 4, 0);
    SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("12"));
    EXPECT_EQ(GetWindowText(e), "aXY1");
}

// Over a control or the window's own client area, a turn reaches the control's procedure first
// and then the window, with its distance; a scroll bar moves for none of it.
TEST_F(UiTest, WheelTurnsReachTheControlThenItsWindow) {
    HWND e = Edit(ES_LEFT);
    HWND bar = CreateWindow("scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 300, 10, 20, 200, top, -1);
    SetScrollRange(bar, SB_CTL, 0, 99, false);
    SetScrollPos(bar, SB_CTL, 40, true);
    test::Wheel(e, 5, 5, WHEEL_DELTA);
    test::Wheel(bar, 5, 100, -WHEEL_DELTA);
    test::Wheel(top, 200, 150, 40);  // a touchpad's part of a notch, over the client area
    std::vector<int> control_deltas, window_deltas;
    for (const Seen& s : g_seen)
        if (s.message == WM_MOUSEWHEEL) control_deltas.push_back(static_cast<int16_t>(HIWORD(s.wparam)));
    for (const Seen& s : g_parent_seen) {
        EXPECT_EQ(s.message, WM_MOUSEWHEEL);
        window_deltas.push_back(static_cast<int16_t>(HIWORD(s.wparam)));
    }
    EXPECT_EQ(control_deltas, (std::vector<int>{WHEEL_DELTA}));
    EXPECT_EQ(window_deltas, (std::vector<int>{WHEEL_DELTA, -WHEEL_DELTA, 40}));
    EXPECT_EQ(test::ShownScrollBar(bar).position, 40);

    g_parent_seen.clear();
    g_consume = {WM_MOUSEWHEEL};
    test::Wheel(e, 5, 5, WHEEL_DELTA);
    EXPECT_TRUE(g_parent_seen.empty());  // kept by the subclass
    EXPECT_GE(GetWheelScrollLines(), 1);
}

TEST_F(UiTest, UpperCaseLimitAndTypingStopsAtTheRightEdge) {
    HWND upper = Edit(ES_CENTER | ES_UPPERCASE, 22);
    test::TypeText("r");
    EXPECT_EQ(GetWindowText(upper), "R");
    test::TypeText("rrrrrrrr");  // a 22-pixel field holds very little
    EXPECT_LT(GetWindowText(upper).size(), 4u);

    HWND limited = Edit(ES_LEFT, 300);
    SendMessage(limited, EM_LIMITTEXT, 4, 0);
    test::TypeText("123456");
    EXPECT_EQ(GetWindowText(limited), "1234");
}

// A field is white; one with a border is framed in black inside its rectangle, its text kept
// off the frame, and the frame takes nothing of the room typing has.
TEST_F(UiTest, AFieldIsWhiteAndABorderFramesItWithoutTakingItsRoom) {
    const Rect kBordered{10, 10, 130, 32}, kBare{10, 40, 130, 62};
    HWND bordered = Edit(ES_LEFT);  // at kBordered
    HWND bare = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | ES_LEFT, kBare.left, kBare.top,
                             kBare.right - kBare.left, kBare.bottom - kBare.top, top, 1031);
    ASSERT_NE(bare, nullptr);
    test::ProcessEvents();
    constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kGrey = RGB(192, 192, 192);
    struct Pixel {
        int x, y;
        COLORREF colour;
    } pixels[] = {
        {kBordered.left - 1, kBordered.top, kGrey},
        {kBordered.left, kBordered.top, kBlack},
        {kBordered.right - 1, kBordered.bottom - 1, kBlack},
        {70, kBordered.top, kBlack},
        {kBordered.left + 1, kBordered.top + 1, kWhite},
        {kBordered.right - 2, kBordered.bottom - 2, kWhite},
        {kBare.left, kBare.top, kWhite},
        {kBare.right - 1, kBare.bottom - 1, kWhite},
        {kBare.left - 1, kBare.top, kGrey},
    };
    for (const Pixel& p : pixels) EXPECT_EQ(test::PixelAt(top, p.x, p.y), p.colour) << p.x << "," << p.y;

    // The same text, as far as it goes, in each: the frame moves it by its own width.
    const auto first_ink = [&](const Rect& r) {
        for (int x = r.left + 1; x < r.left + 20; ++x) {
            for (int y = r.top + 1; y < r.bottom - 1; ++y)
                if (test::PixelAt(top, x, y) != kWhite) return x - r.left;
        }
        return -1;
    };
    for (HWND field : {bordered, bare}) {
        SetFocus(field);
        test::ProcessEvents();
        test::TypeText("l");
    }
    EXPECT_EQ(first_ink(kBordered), first_ink(kBare) + 1);

    // Over widths a character's advance and more, so that a pixel less room shows at some.
    for (int width = 40; width < 52; ++width) {
        for (HWND field : {bordered, bare}) {
            const Rect at = field == bare ? kBare : kBordered;
            MoveWindow(field, at.left, at.top, width, at.bottom - at.top, true);
            SetWindowText(field, "");
            SetFocus(field);
            test::ProcessEvents();
            test::TypeText(std::string(20, 'r'));
        }
        EXPECT_LT(GetWindowText(bare).size(), 20u) << width;
        EXPECT_EQ(GetWindowText(bordered), GetWindowText(bare)) << width;
    }
}

TEST_F(UiTest, CharactersOutsideWindows1252AreNotInserted) {
    HWND e = Edit(ES_LEFT, 300);
    ASSERT_EQ(GetFocus(), e);
    test::CommitText("\u4e2d\u00e9");
    EXPECT_EQ(GetWindowText(e), "\xE9");
}

TEST_F(UiTest, ClicksReachTheSubclassAndPassedOnTakeTheFocus) {
    HWND a = Edit(ES_LEFT);
    HWND b = CreateWindow("edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 40, 120, 22, top, 1031);
    SetWindowProc(b, Subclass);
    g_consume = {WM_LBUTTONDOWN};
    test::Click(b, 5, 5);
    EXPECT_EQ(GetFocus(), a);  // consumed: the focus stays
    g_consume.clear();
    test::Click(b, 5, 5);
    EXPECT_EQ(GetFocus(), b);
    int clicks = 0;
    for (const Seen& s : g_seen) clicks += s.message == WM_LBUTTONDOWN;
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, TypingGoesToTheFocusedFieldAndAClickMovesIt) {
    HWND a = Edit(ES_LEFT);
    HWND b = CreateWindow("edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 40, 120, 22, top, 1031);
    SetWindowProc(b, Subclass);
    test::TypeText("x");
    EXPECT_EQ(GetWindowText(a), "x");
    EXPECT_EQ(GetWindowText(b), "");
    test::Click(b, 5, 5);
    ASSERT_EQ(GetFocus(), b);
    test::TypeText("y");
    test::PressKey(VK_BACK);
    test::TypeText("z");
    EXPECT_EQ(GetWindowText(a), "x");
    EXPECT_EQ(GetWindowText(b), "z");
}

// A top-level window of a white class of its own, painted by `proc`.
HWND WhiteWindow(WNDPROC proc, const char* class_name, int left, int width, int height) {
    WNDCLASS cls{};
    cls.lpfnWndProc = proc;
    cls.background = RGB(255, 255, 255);
    cls.lpszClassName = class_name;
    RegisterClass(cls);
    return CreateWindow(class_name, class_name, WS_OVERLAPPEDWINDOW, left, 0, width, height, nullptr, 0);
}

TEST_F(UiTest, APaintInsideAPaintKeepsTheOuterOnesContext) {
    HWND outer = WhiteWindow(PaintingProc, "UiPaintClass", 0, 200, 100);
    g_inner = WhiteWindow(PaintingProc, "UiPaintClass", 300, 200, 100);
    ShowWindow(g_inner, SW_SHOWNORMAL);
    ShowWindow(outer, SW_SHOWNORMAL);
    test::ProcessEvents();
    EXPECT_EQ(test::PixelAt(outer, 10, 2), RGB(0, 0, 0));
    EXPECT_EQ(test::PixelAt(g_inner, 10, 2), RGB(0, 0, 0));
    EXPECT_EQ(test::PixelAt(outer, 10, 20), RGB(255, 255, 255));
    // Outside every paint there is no context to be had.
    PAINTSTRUCT none{};
    EXPECT_EQ(BeginPaint(outer, &none), nullptr);
    DestroyWindow(outer);
    DestroyWindow(g_inner);
    g_inner = nullptr;
}

TEST_F(UiTest, LinesLeaveOutTheirEndPoints) {
    HWND w = WhiteWindow(PaintingProc, "UiLinesClass", 0, 100, 60);
    ShowWindow(w, SW_SHOWNORMAL);
    test::ProcessEvents();
    const auto black = [&](int x, int y) { return test::PixelAt(w, x, y) == RGB(0, 0, 0); };
    // Every pixel of the frame's path but its very last point, and nothing beside it.
    for (int i = 0; i + 1 < 5; ++i) {
        const POINT a = kFrame[i], b = kFrame[i + 1];
        const int sx = (b.x > a.x) - (b.x < a.x), sy = (b.y > a.y) - (b.y < a.y);
        for (POINT p = a; p.x != b.x || p.y != b.y; p.x += sx, p.y += sy) {
            EXPECT_TRUE(black(p.x, p.y)) << p.x << "," << p.y;
            // Beside it (where the segment before ends next to its first point, from the second on).
            if (p.x != a.x || p.y != a.y) {
                EXPECT_FALSE(black(p.x + sy, p.y + sx)) << "beside " << p.x << "," << p.y;
            }
        }
    }
    EXPECT_FALSE(black(15, 40));
    // The slanting line: one pixel a column from its start, its end left out.
    int drawn = 0;
    for (int x = 50; x <= 60; ++x) {
        int in_column = 0;
        for (int y = 9; y <= 16; ++y) in_column += black(x, y) ? 1 : 0;
        EXPECT_EQ(in_column, x < 60 ? 1 : 0) << "column " << x;
        drawn += in_column;
    }
    EXPECT_EQ(drawn, 10);
    EXPECT_TRUE(black(50, 10));
    DestroyWindow(w);
}

TEST_F(UiTest, ScrollbarReportsAndLeavesItsPositionToTheProgram) {
    HWND bar = CreateWindow("scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 300, 10, 20, 200, top, -1);
    SetScrollRange(bar, SB_CTL, 0, 99, false);
    SetScrollPos(bar, SB_CTL, 40, true);
    test::ScrollByUser(bar, SB_LINEDOWN);
    test::ScrollByUser(bar, SB_PAGEUP);
    ASSERT_EQ(g_parent_seen.size(), 2u);
    EXPECT_EQ(LOWORD(g_parent_seen[0].wparam), SB_LINEDOWN);
    EXPECT_EQ(LOWORD(g_parent_seen[1].wparam), SB_PAGEUP);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 40);
    const test::ScrollBarShown shown = test::ShownScrollBar(bar);
    EXPECT_EQ(shown.position, 40);
    EXPECT_EQ(shown.minimum, 0);
    EXPECT_EQ(shown.maximum, 99);
    int lo = -1, hi = -1;
    GetScrollRange(bar, SB_CTL, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 99);
}

TEST_F(UiTest, MenuCommandsAndAcceleratorsReachTheWindow) {
    static const MenuItem menu[] = {
        {MF_POPUP | MF_END, 0, "&Edit"},
        {MF_STRING | MF_CHECKED, 1012, "&Current"},
        {MF_STRING | MF_END, 1011, "&All"},
    };
    WNDCLASS cls{};
    cls.lpfnWndProc = ParentProc;
    cls.menu = menu;
    cls.menu_items = 3;
    cls.lpszClassName = "UiMenuClass";
    RegisterClass(cls);
    HWND w = CreateWindow("UiMenuClass", "menu", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, 0);
    HWND field = CreateWindow("edit", "", WS_CHILD | WS_VISIBLE, 5, 5, 100, 22, w, 1030);
    ShowWindow(w, SW_SHOWNORMAL);
    SetFocus(field);
    HMENU m = GetMenu(w);
    EXPECT_EQ(GetMenuState(m, 1012, 0), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(m, 1012, MF_UNCHECKED), MF_CHECKED);
    CheckMenuItem(m, 1011, MF_CHECKED);
    EXPECT_EQ(GetMenuState(m, 1011, 0), MF_CHECKED);
    EXPECT_EQ(GetMenuState(m, 1012, 0), MF_UNCHECKED);
    // Only a ticked item shows a mark; an unticked one shows no empty box either.
    EXPECT_EQ(test::ShownMark(m, 1011), test::MenuMark::Tick);
    EXPECT_EQ(test::ShownMark(m, 1012), test::MenuMark::None);

    const Accelerator keys[] = {{VK_F1, false, 1016}, {'d', true, 1017}, {'F', false, 1018, true}};
    QTimer::singleShot(20, [field, w] {
        test::PressKey(VK_F1);
        test::PressKey('D', false, false, true);
        test::PressKey('F');                      // without Ctrl: a letter for the field
        test::PressKey('F', false, false, true);  // with Alt instead: no accelerator either
        test::PressKey('F', false, true);
        test::ProcessEvents();                                     // the menu's command is posted
        test::ChooseMenuItem(GetMenu(w), 1011);                    // as a click on the item
        EXPECT_EQ(GetMenuState(GetMenu(w), 1011, 0), MF_CHECKED);  // a click does not change a tick
        PostMessage(w, WM_CLOSE, 0, 0);
        PostQuitMessage(7);
    });
    g_parent_seen.clear();
    EXPECT_EQ(RunMessageLoop(w, keys, 3), 7);
    std::vector<int> commands;
    for (const Seen& s : g_parent_seen)
        if (s.message == WM_COMMAND) commands.push_back(LOWORD(s.wparam));
    EXPECT_EQ(commands, (std::vector<int>{1016, 1017, 1018, 1011}));
    EXPECT_EQ(GetWindowText(field), "");  // the accelerators never reached the field
    EXPECT_EQ(GetMenu(w), nullptr);       // closed: the window and its menu are gone
}

TEST_F(UiTest, MessageBoxSinkShowsAndAnswers) {
    int answer = 0;
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Quit");
        EXPECT_EQ(box->text(), "Are you sure?");
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        box->button(QMessageBox::No)->click();
    });
    answer = WindowMessageSink({top, "Are you sure?", "Quit", MB_YESNO | MB_ICONQUESTION});
    EXPECT_EQ(answer, IDNO);
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(WindowMessageSink({top, "Done.", "Info", MB_OK | MB_ICONINFORMATION}), IDOK);
}

TEST_F(UiTest, StartsTheFirstProgramFoundAndShowsHelp) {
    EXPECT_FALSE(StartProgram({"no-such-calculator-here"}));
    EXPECT_TRUE(StartProgram({"no-such-calculator-here", "true"}));

    const std::string doc = std::string(BRASSLEAF_SOURCE_DIR) + "/resources/BRASSWIN.HLP";
    ASSERT_TRUE(WinHelp(top, doc, HELP_CONTENTS));
    QTextBrowser* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QTextBrowser*>(w); b && b->isVisible()) help = b;
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->toPlainText().contains("Balancing against your bank statement"));
    WinHelp(top, "", HELP_QUIT);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<QTextBrowser*>(w) && w->isVisible());
}

// The help window as it first opens on `path`, once shown; nullptr when none is.
QTextBrowser* OpenHelp(HWND owner, const std::string& path) {
    WinHelp(owner, "", HELP_QUIT);  // a window of its own, at its default size
    if (!WinHelp(owner, path, HELP_CONTENTS)) return nullptr;
    QTextBrowser* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QTextBrowser*>(w); b && b->isVisible()) help = b;
    test::ProcessEvents();
    return help;
}

// Wholly on the screen's available area, frame included, and no wider than it needs: the guide,
// and a page with a line that cannot wrap, fit without a horizontal scrollbar; a page wider than
// the screen gets the whole width and stays on it.
TEST_F(UiTest, TheHelpWindowOpensOnTheScreenWithoutAHorizontalScrollbar) {
    TempFolder folder;
    const std::string guide = std::string(BRASSLEAF_SOURCE_DIR) + "/resources/BRASSWIN.HLP";
    const std::string wide_line = std::string(110, 'x');  // wider than 640 pixels, narrower than the screen
    const std::string too_wide = std::string(400, 'x');   // wider than any screen here
    WriteBytes("wide.html", "<html><body><p>Some text that wraps.</p><pre>" + wide_line + "</pre></body></html>");
    WriteBytes("too_wide.html", "<html><body><pre>" + too_wide + "</pre></body></html>");
    struct Case {
        std::string path;
        bool fits;
    } cases[] = {{guide, true}, {"wide.html", true}, {"too_wide.html", false}};
    for (const Case& c : cases) {
        QTextBrowser* help = OpenHelp(top, c.path);
        ASSERT_NE(help, nullptr) << c.path;
        const QRect area = help->screen()->availableGeometry();
        EXPECT_TRUE(area.contains(help->frameGeometry()))
            << c.path << ": " << help->frameGeometry().x() << "," << help->frameGeometry().y() << " "
            << help->frameGeometry().width() << "x" << help->frameGeometry().height();
        EXPECT_GE(help->height(), 300) << c.path;  // a window to read in, not a strip
        if (c.fits) {
            EXPECT_EQ(help->horizontalScrollBar()->maximum(), 0) << c.path << " is " << help->width() << " wide";
        } else {
            EXPECT_GE(help->frameGeometry().width(), area.width() - 20) << c.path;
        }
    }
    WinHelp(top, "", HELP_QUIT);
}

// Whatever ends the test, the claim is given up before the next one.
struct ClaimedInstance {
    ~ClaimedInstance() { ReleaseFirstInstance(); }
};

TEST_F(UiTest, ALaterStartRestoresTheFirstInstancesWindow) {
    const std::string name = "BrassleafUiTest" + std::to_string(QCoreApplication::applicationPid());
    ClaimedInstance claimed;
    ASSERT_TRUE(ClaimFirstInstance(name));
    ShowWindow(top, SW_SHOWMINIMIZED);
    test::MinimiseByWindowManager(top);
    test::ProcessEvents();
    ASSERT_TRUE(IsIconic(top));
    SetInstanceWindow(top);
    EXPECT_TRUE(ActivateFirstInstance(name));  // what a second start does
    EXPECT_TRUE(test::WaitFor([&] { return !IsIconic(top); }));
    EXPECT_TRUE(test::IsShown(top));
}

// A start connected at `socket` that says `words` (none when empty) and hangs up; false when
// it could not connect. In a child with `uid` when given (as root only), so that the peer the
// first instance sees is another user.
bool SayToInstance(const std::string& socket, const std::string& words, uid_t uid = ::getuid()) {
    // Reached through the open folder, as a deep runtime folder is: the path stays short.
    const std::string folder = socket.substr(0, socket.find_last_of('/'));
    const int opened = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = "/proc/self/fd/" + std::to_string(opened) + socket.substr(folder.size());
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const auto talk = [&] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        const bool said = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                          (words.empty() ||
                           ::send(fd, words.data(), words.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(words.size()));
        ::close(fd);
        return said;
    };
    bool said = false;
    if (uid == ::getuid()) {
        said = talk();
    } else if (const pid_t child = ::fork(); child == 0) {
        ::_exit(::setgid(uid) == 0 && ::setuid(uid) == 0 && talk() ? 0 : 1);
    } else if (child > 0) {
        int status = 0;
        said = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    ::close(opened);
    return said;
}

// Only a raise from this same user brings the window forward; a start that hangs up without a
// word, says something else or is another user's changes nothing, and the next raise still works.
TEST_F(UiTest, OnlyThisUsersRaiseBringsTheFirstInstanceForward) {
    TempFolder runtime;
    ScopedEnvironment environment;
    environment.Set("XDG_RUNTIME_DIR", runtime.path().string());
    // Searchable by others (never writable), so that another user's start can reach the socket.
    ASSERT_EQ(::chmod(runtime.path().c_str(), 0711), 0);
    const std::string name = "BrassleafUiTest" + std::to_string(QCoreApplication::applicationPid());
    const std::string socket = (runtime.path() / (name + ".socket")).string();
    ClaimedInstance claimed;
    ASSERT_TRUE(ClaimFirstInstance(name));
    ASSERT_EQ(::chmod(socket.c_str(), 0777), 0);
    ShowWindow(top, SW_SHOWMINIMIZED);
    test::MinimiseByWindowManager(top);
    test::ProcessEvents();
    ASSERT_TRUE(IsIconic(top));
    SetInstanceWindow(top);

    struct Peer {
        const char* what;
        std::string words;
        uid_t uid;
    };
    std::vector<Peer> peers = {{"silent", "", ::getuid()}, {"other words", "hello\n", ::getuid()}};
    constexpr uid_t kOtherUser = 65534;
    if (::geteuid() == 0) peers.push_back({"another user", "raise\n", kOtherUser});
    for (const Peer& peer : peers) {
        ASSERT_TRUE(SayToInstance(socket, peer.words, peer.uid)) << peer.what;
        EXPECT_FALSE(test::WaitFor([&] { return !IsIconic(top); }, 300)) << peer.what << " raised the window";
    }
    ASSERT_TRUE(SayToInstance(socket, "raise\n"));
    EXPECT_TRUE(test::WaitFor([&] { return !IsIconic(top); }));
}

// Released, the instance leaves its runtime folder as it found it, and nobody is there to ask.
TEST_F(UiTest, AReleasedInstanceLeavesNothingInItsFolder) {
    TempFolder runtime;
    ScopedEnvironment environment;
    environment.Set("XDG_RUNTIME_DIR", runtime.path().string());
    ASSERT_EQ(::chmod(runtime.path().c_str(), 0700), 0);
    const std::string name = "BrassleafUiTest" + std::to_string(QCoreApplication::applicationPid());
    ClaimedInstance claimed;
    ASSERT_TRUE(ClaimFirstInstance(name));
    ASSERT_EQ(runtime.Entries(), (std::vector<std::string>{name + ".lock", name + ".socket"}));
    ReleaseFirstInstance();
    EXPECT_TRUE(runtime.Entries().empty()) << runtime.Entries().front();
    EXPECT_FALSE(ActivateFirstInstance(name));
    // Claimed again, as a later start would after this one ended.
    ASSERT_TRUE(ClaimFirstInstance(name));
    EXPECT_TRUE(ActivateFirstInstance(name));
}

// A runtime folder deep in a long home or build folder gives a socket path longer than a
// socket's address holds: the two starts meet there all the same.
TEST_F(UiTest, StartsMeetInARuntimeFolderOfAnyLength) {
    TempFolder base;
    const std::filesystem::path deep = base.path() / std::string(120, 'd');
    ASSERT_TRUE(std::filesystem::create_directory(deep));
    ASSERT_EQ(::chmod(deep.c_str(), 0700), 0);
    ScopedEnvironment environment;
    environment.Set("XDG_RUNTIME_DIR", deep.string());
    const std::string name = "BrassleafUiTest" + std::to_string(QCoreApplication::applicationPid());
    ClaimedInstance claimed;
    ASSERT_TRUE(ClaimFirstInstance(name));
    EXPECT_TRUE(std::filesystem::exists(deep / (name + ".socket")));
    EXPECT_TRUE(ActivateFirstInstance(name));
    ReleaseFirstInstance();
    EXPECT_FALSE(std::filesystem::exists(deep / (name + ".socket")));
}

TEST_F(UiTest, TheInstanceSocketLivesInAPrivateFolderEvenWhenTheDesktopsIsShared) {
    TempFolder home;
    ScopedEnvironment environment;
    environment.Set("HOME", home.path().string());
    // A runtime folder anyone may write into, where another user could squat the name.
    const std::string shared = (home.path() / "shared").string();
    ::mkdir(shared.c_str(), 0777);
    ::chmod(shared.c_str(), 0777);
    environment.Set("XDG_RUNTIME_DIR", shared);
    const std::string folder = GetPrivateRuntimeFolder();
    EXPECT_EQ(folder, (home.path() / ".brassleaf-runtime").string());
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A private runtime folder is used as it is.
    ::chmod(shared.c_str(), 0700);
    EXPECT_EQ(GetPrivateRuntimeFolder(), shared);
}

// The menu's height is the one a menu bar gives itself, found without building one.
TEST_F(UiTest, TheMenuHeightIsAMenuBarsOwn) {
    const int height = GetSystemMetrics(SM_CYMENU);
    QMenuBar one;
    one.addMenu("&File");
    EXPECT_EQ(height, one.sizeHint().height());
    QMainWindow window;
    window.resize(800, 600);
    for (const char* title : {"&File", "&Edit", "&View", "&Options", "&Help"}) window.menuBar()->addMenu(title);
    EXPECT_EQ(height, window.menuBar()->sizeHint().height());
    EXPECT_GT(height, 10);
}

// Paints the picture selected into g_picture, when there is one, at the window's top left.
HDC g_picture = nullptr;
LRESULT PictureProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m != WM_PAINT) return DefWindowProc(w, m, wp, lp);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(w, &paint);
    if (g_picture != nullptr) BitBlt(dc, 0, 0, 50, 50, g_picture, 0, 0, SRCCOPY);
    EndPaint(w, &paint);
    return 0;
}

// The program's pictures are PNG files, read without loading any image plugin: neither they nor
// the window's menu bar (whose overflow button takes a standard icon) bring one in.
TEST_F(UiTest, PicturesAndAMenuBarLoadNoImagePlugin) {
    const auto plugin_loaded = [] {
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);)
            if (line.find("/imageformats/") != std::string::npos) return true;
        return false;
    };
    if (plugin_loaded()) GTEST_SKIP() << "an earlier test in this process loaded an image plugin";
    static const MenuItem menu[] = {{MF_POPUP | MF_END, 0, "&File"}, {MF_STRING | MF_END, 1001, "&New"}};
    WNDCLASS cls{};
    cls.lpfnWndProc = PictureProc;
    cls.icon = "BrassIcon";
    cls.background = RGB(192, 192, 192);
    cls.menu = menu;
    cls.menu_items = 2;
    cls.lpszClassName = "UiPictureClass";
    RegisterClass(cls);
    HWND w = CreateWindow("UiPictureClass", "pictures", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, 0);
    ASSERT_NE(w, nullptr);
    ShowWindow(w, SW_SHOWNORMAL);
    test::ProcessEvents();
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == "pictures") {
            EXPECT_FALSE(window->windowIcon().isNull());
        }
    }
    HBITMAP intro = LoadBitmap("IntroScr");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(LoadBitmap("NoSuchPicture"), nullptr);
    // Drawn, the picture shows its own pixels: its top left corner is not the window's grey.
    HDC memory = CreateCompatibleDC(nullptr);
    SelectObject(memory, intro);
    g_picture = memory;
    EXPECT_NE(test::PixelAt(w, 10, 10), RGB(192, 192, 192));
    g_picture = nullptr;
    DeleteDC(memory);
    DeleteObject(intro);
    EXPECT_FALSE(plugin_loaded());
    DestroyWindow(w);
}

TEST_F(UiTest, StaleHandlesAreNotWindows) {
    HWND e = Edit(ES_LEFT);
    SetWindowText(e, "held");
    EXPECT_TRUE(IsWindow(e));
    EXPECT_EQ(GetDlgItem(top, 1030), e);
    EXPECT_EQ(GetParent(e), top);
    EXPECT_EQ(SendMessage(e, WM_GETTEXTLENGTH, 0, 0), 4);
    DestroyWindow(top);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(e));
    // A destroyed window answers 0 and its procedure is not called, text or not.
    g_seen.clear();
    EXPECT_EQ(SendMessage(e, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_EQ(SendMessage(e, WM_CHAR, 'x', 0), 0);
    EXPECT_TRUE(g_seen.empty());
    top = CreateWindow("UiTestClass", "again", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, 0);
}

// A destroyed window is freed once its widget goes, and its handle stays dead: its slot comes
// back to a new window only after many others have been freed in between.
TEST_F(UiTest, ADestroyedWindowIsFreedAndItsHandleStaysDeadForLong) {
    constexpr int kOthersFreedFirst = 256;
    // DestroyWindow leaves the widget to Qt's deferred deletion; carrying it out at once frees the
    // window now, and a widget still there says so rather than showing as a slot never reused.
    HWND gone = Edit(ES_LEFT);
    ASSERT_TRUE(test::DestroyWindowNow(gone)) << "the destroyed window's widget was not deleted";
    EXPECT_FALSE(IsWindow(gone));
    // Slots freed by earlier tests wait ahead of this one, so it may come back later than the
    // 256th, never sooner; the bound keeps a table that never reuses from running on.
    int made_before_reuse = -1;
    for (int i = 0; i < 2000 && made_before_reuse < 0; ++i) {
        HWND w = CreateWindow("EDIT", "", WS_CHILD, 0, 0, 10, 10, top, 2000 + i);
        ASSERT_NE(w, nullptr);
        if (w == gone) {
            made_before_reuse = i;
        } else {
            ASSERT_FALSE(IsWindow(gone)) << "after " << i << " windows";
        }
        ASSERT_TRUE(test::DestroyWindowNow(w)) << "window " << i << "'s widget was not deleted";
    }
    ASSERT_NE(made_before_reuse, -1) << "a freed window's slot was never handed out again";
    EXPECT_GE(made_before_reuse, kOthersFreedFirst);
}

}  // namespace
