// The main window: layout, sizes, the stored place, painting.
#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/test_seam.h"
#include "program/main_title.h"
#include "program/program_state.h"
#include "program/typed_messages.h"
#include "resources/command_ids.h"
#include "shell/main_wnd_proc.h"
#include "shell/painting.h"
#include "tests/support/account_bytes.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/fresh_program.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace platform;

// The real main window, in a folder of its own, on a 1024 x 768 offscreen screen.
class MainWindowTest : public ::testing::Test {
  protected:
    // Started in the empty folder, the program asks for a new account: "Household" is made;
    // started again, that account is opened through the intro screen.
    void Start() {
        // These globals outlive a test and an earlier Start, so they go back to their defaults;
        // what differs afterwards was read from Options.dta.
        theDate.SetDateFormat(0);
        programOptions = ProgramOptions();
        // A window class is registered once per process, while Start runs many times, so the flag
        // is static.
        static bool registered = false;
        if (!registered) RegisterMainClass();
        registered = true;
        FreshProgramState();
        firstPaint = 1;
        // The answers are queued before the program starts, because its first dialogs come up
        // during the start. A new object also drops what an earlier Start left.
        answers.emplace();
        if (std::filesystem::exists("BRASS1.BLF"))
            answers->IntroOpen().OpenFirstListed();
        else
            answers->Creation("Household");
        ASSERT_EQ(InitInstance(SW_SHOWNORMAL), 1);
        // A successful InitInstance does not yet mean an open account, so the test waits for one
        // before it looks at anything.
        ASSERT_TRUE(test::WaitFor([] { return account_open == 1; }));
        EXPECT_TRUE(answers->done());
        test::ProcessEvents();
    }
    void Close() {
        // Tests may close the window themselves, and TearDown calls this again, so a window
        // already gone is left alone.
        if (!IsWindow(mainWindow)) return;
        SendMessage(mainWindow, WM_CLOSE, 0, 0);
        test::ProcessEvents();
    }
    // TearDown runs before the members are destroyed, so the window closes while the folder, the
    // message sink and the answers still exist.
    void TearDown() override { Close(); }
    // A field's rectangle in client coordinates, as the window places it.
    static Rect ClientRectOf(HWND control) {
        // GetWindowRect gives screen coordinates. Field 0 has a known client place, FieldRect(0),
        // so the gap between its two positions is the offset taken off every other control. Field
        // 0 itself therefore comes back as FieldRect(0).
        const Rect r = GetWindowRect(control);
        const Rect origin = GetWindowRect(fieldWindows[0]);
        const Rect first = FieldRect(0);
        const int dx = origin.left - first.left, dy = origin.top - first.top;
        return Rect{r.left - dx, r.top - dy, r.right - dx, r.bottom - dy};
    }

    // Members are destroyed in reverse order, so the folder goes last, after the objects used
    // inside it.
    TempFolder folder;
    RecordingSink messages;
    std::optional<DialogAnswers> answers;
};

TEST_F(MainWindowTest, FirstStartWritesDefaultsAndOpensRestoredAtTheTopLeft) {
    Start();
    // Six 32-bit numbers: date format, show state (1 normal, 3 maximised), left, top, width and
    // height.
    EXPECT_EQ(ReadBytes("Options.dta"), OptionsBytes({0, 1, 0, 0, 800, 600}));
    const Rect r = GetWindowRect(mainWindow);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right - r.left, 800);
    EXPECT_EQ(r.bottom - r.top, 600);
    EXPECT_FALSE(IsZoomed(mainWindow));
    EXPECT_EQ(GetWindowText(mainWindow), "Brassleaf - [Household]");
    EXPECT_EQ(ReadBytes("BRASS1.BLF").size(), 256u);
    // At the default width the client area is exactly as wide as the panel, so nothing is left
    // over to centre it in.
    EXPECT_EQ(gridLeft, 0);
    EXPECT_EQ(GetClientRect(mainWindow).right, gridWidth);
}

TEST_F(MainWindowTest, StoredRectanglesThatDoNotFitAreBroughtOntoTheScreen) {
    // The offscreen screen is 1024 x 768; the window is at least 790 wide and 546 + menu high.
    const int32_t big = 2147483647;
    // The stored values reach both ends of int32_t, where adding a width to a left edge would
    // overflow. In the third case the size fits and the place does not: left 50000 is pulled back
    // to 1024 - 800 = 224 and top -50000 up to 0.
    struct Case {
        std::vector<int32_t> stored;
        Rect expected;
    } cases[] = {
        {{0, 1, big, big, big, big}, {0, 0, 1024, 768}},
        {{0, 1, 0, 0, 100000, 100000}, {0, 0, 1024, 768}},
        {{0, 1, 50000, -50000, 800, 600}, {224, 0, 1024, 600}},
        {{0, 1, -big - 1, -big - 1, -big - 1, 0}, {0, 0, 790, -1}},  // -1: the minimum height
        {{0, 1, 10, 20, 800, 600}, {10, 20, 810, 620}},              // a rectangle that fits is kept
    };
    for (const Case& c : cases) {
        WriteBytes("Options.dta", OptionsBytes(c.stored));
        // The first round creates the account; later rounds find its file and open it, so only the
        // stored rectangle differs between them.
        Start();
        const Rect r = GetWindowRect(mainWindow);
        EXPECT_EQ(r.left, c.expected.left) << c.stored[2];
        EXPECT_EQ(r.top, c.expected.top) << c.stored[3];
        EXPECT_EQ(r.right - r.left, c.expected.right - c.expected.left) << c.stored[4];
        // The minimum height includes the menu bar and is known only at run time, so the table
        // marks it with -1.
        const int height = c.expected.bottom < 0 ? minTrackHeight : c.expected.bottom - c.expected.top;
        EXPECT_EQ(r.bottom - r.top, height) << c.stored[5];
        Close();
        // What is stored at exit is the rectangle the window had, on the screen.
        const std::string saved = ReadBytes("Options.dta");
        ASSERT_EQ(saved.size(), 24u);
        int32_t x, y;
        // Left and top are the third and fourth numbers, hence bytes 8 and 12 of the 24.
        std::memcpy(&x, saved.data() + 8, 4);
        std::memcpy(&y, saved.data() + 12, 4);
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        // A window of the minimum width 790 can stand no further right than 234 and still be
        // wholly on the screen.
        EXPECT_LE(x, 1024 - 790);
    }
}

TEST_F(MainWindowTest, FieldsAndScrollbarStandAtTheirPixels) {
    Start();
    // Grid fields are numbered row by row, seven to a row, and rows are 24 pixels apart: row 18
    // begins at 27 + 18 * 24 = 459, and its last field is 7 * 18 + 6 = 132. Fields 133 and 134
    // stand below the grid.
    struct Case {
        int index;
        Rect rect;
    } cases[] = {
        {0, {3, 27, 25, 49}},
        {1, {24, 27, 91, 49}},
        {3, {128, 27, 513, 49}},
        {6, {672, 27, 763, 49}},
        {7 * 18 + 6, {672, 459, 763, 481}},
        {133, {125, 507, 217, 527}},
        {134, {550, 507, 642, 527}},
    };
    for (const Case& c : cases) {
        HWND field = fieldWindows[static_cast<std::size_t>(c.index)];
        ASSERT_NE(field, nullptr);
        const Rect r = ClientRectOf(field);
        EXPECT_EQ(r.left, c.rect.left) << c.index;
        EXPECT_EQ(r.top, c.rect.top) << c.index;
        EXPECT_EQ(r.right, c.rect.right) << c.index;
        EXPECT_EQ(r.bottom, c.rect.bottom) << c.index;
        EXPECT_EQ(GetDlgCtrlID(field), FIRST_FIELD_ID + c.index);
    }
    const Rect bar = ClientRectOf(scrollBar);
    EXPECT_EQ(bar.left, 764);
    EXPECT_EQ(bar.top, 27);
    EXPECT_EQ(bar.bottom, 484);
    // Index 70 is 10 * 7 + 0. With its id fixed at 1100, the numbering has to start at 1030.
    EXPECT_EQ(GetDlgCtrlID(fieldWindows[70]), 1100);  // row 10, column 0
}

TEST_F(MainWindowTest, MenuTicksTheViewAndTheStoredDateFormat) {
    WriteBytes("Options.dta", OptionsBytes({2, 1, 0, 0, 800, 600}));
    Start();
    HMENU menu = GetMenu(mainWindow);
    // MF_UNCHECKED is zero, so these comparisons also fail if an item is greyed or disabled.
    EXPECT_EQ(GetMenuState(menu, IDM_VIEW_CURRENT, 0), MF_CHECKED);
    EXPECT_EQ(GetMenuState(menu, IDM_VIEW_ALL, 0), MF_UNCHECKED);
    for (int format = 0; format < 4; ++format)
        EXPECT_EQ(GetMenuState(menu, IDM_DATE_FORMAT_FIRST + format, 0), format == 2 ? MF_CHECKED : MF_UNCHECKED);
    // GetMenuState answers 0xFFFFFFFF for an id the menu does not have, so this checks just that
    // each command is present.
    for (int id : {IDM_ABOUT, IDM_CREATE_ACCOUNT, IDM_OPEN_ACCOUNT, IDM_DELETE_ACCOUNT, IDM_PRINT, IDM_EXIT,
                   IDM_NEW_TRANSACTION, IDM_DELETE_TRANSACTION, IDM_INSERT_DATE, IDM_CALCULATOR, IDM_BALANCE, IDM_HELP})
        EXPECT_NE(GetMenuState(menu, id, 0), 0xFFFFFFFFu) << id;
}

TEST_F(MainWindowTest, MaximisingCentresThePanelAndRestoringReturnsIt) {
    Start();
    ShowWindow(mainWindow, SW_SHOWMAXIMIZED);
    test::ProcessEvents();
    // The spare width is halved: (1024 - 800) / 2 = 112. The next line pins the number, so an
    // error shared by the formula and the program would still show.
    EXPECT_EQ(gridLeft, (GetSystemMetrics(SM_CXSCREEN) - gridWidth) / 2);
    EXPECT_EQ(gridLeft, 112);
    EXPECT_EQ(ClientRectOf(fieldWindows[0]).left, 112 + 3);
    EXPECT_EQ(ClientRectOf(scrollBar).left, 112 + 764);
    // The panel's outline has moved with it to x = 112, and x = 50 now lies outside the panel.
    EXPECT_EQ(test::PixelAt(mainWindow, 112, 100), RGB(0, 0, 0));       // the outline
    EXPECT_EQ(test::PixelAt(mainWindow, 50, 100), RGB(192, 192, 192));  // background beside it
    ShowWindow(mainWindow, SW_RESTORE);
    test::ProcessEvents();
    EXPECT_EQ(gridLeft, 0);
    EXPECT_EQ(ClientRectOf(fieldWindows[0]).left, 3);
}

TEST_F(MainWindowTest, ClosingStoresPlacementAndFormatForTheNextStart) {
    Start();
    theDate.SetDateFormat(1);
    // The maximised state must be stored without its size: the file keeps 800 x 600, the rectangle
    // to restore to.
    ShowWindow(mainWindow, SW_SHOWMAXIMIZED);
    test::ProcessEvents();
    Close();
    EXPECT_FALSE(IsWindow(mainWindow));
    EXPECT_EQ(ReadBytes("Options.dta"), OptionsBytes({1, 3, 0, 0, 800, 600}));

    // Start sets the date format to 0 first, so the 1 found below can only have come from the
    // file.
    Start();
    test::ProcessEvents();
    EXPECT_TRUE(IsZoomed(mainWindow));
    EXPECT_EQ(theDate.DateFormat(), 1);
    EXPECT_EQ(GetMenuState(GetMenu(mainWindow), IDM_DATE_FORMAT_FIRST + 1, 0), MF_CHECKED);
}

TEST_F(MainWindowTest, MovingIsRecordedAndDraggingTheBorderIsUndone) {
    Start();
    // The same 800 x 600 at a new place. A move is recorded in the options at once, not first at
    // exit.
    Rect moved{100, 50, 900, 650};
    kMovingRect.Send(mainWindow, moved);
    EXPECT_EQ(programOptions.data().windowX, 100);
    EXPECT_EQ(programOptions.data().windowY, 50);
    // The border is pulled out to 900 x 650. The handler corrects the rectangle it is given: right
    // returns to 100 + 800 = 900 and bottom to 50 + 600 = 650.
    Rect dragged{100, 50, 1000, 700};
    kSizingRect.Send(mainWindow, dragged);
    EXPECT_EQ(dragged.right, 900);
    EXPECT_EQ(dragged.bottom, 650);
    MINMAXINFO info{};
    kMinMaxInfo.Send(mainWindow, info);
    EXPECT_EQ(info.ptMinTrackSize.x, 790);
    EXPECT_EQ(info.ptMinTrackSize.y, minTrackHeight);
    EXPECT_GT(minTrackHeight, 546);  // the menu bar is added
}

// Where the test above hands the messages over itself, this one moves and resizes through the
// window manager, so the handlers must be reached the way a user's drag reaches them.
TEST_F(MainWindowTest, TheUsersMovesAndBorderDragsTakeTheWindowsOwnPath) {
    Start();
    test::MoveByWindowManager(mainWindow, 120, 40);
    test::ProcessEvents();
    EXPECT_EQ(programOptions.data().windowX, 120);
    EXPECT_EQ(programOptions.data().windowY, 40);
    test::ResizeByWindowManager(mainWindow, 900, 700);  // as a drag of the border
    // The size rule gives the dragged size back once the drag's events have run.
    test::WaitFor([&] {
        const Rect now = GetWindowRect(mainWindow);
        return now.right - now.left == 800 && now.bottom - now.top == 600;
    });
    // The wait's result is not checked; the size is read again here, so a failure shows the width
    // and height that were left.
    const Rect r = GetWindowRect(mainWindow);
    EXPECT_EQ(r.right - r.left, 800);
    EXPECT_EQ(r.bottom - r.top, 600);
    EXPECT_EQ(programOptions.data().windowWidth, 800);
    Close();
    EXPECT_EQ(ReadBytes("Options.dta"), OptionsBytes({0, 1, 120, 40, 800, 600}));
}

TEST_F(MainWindowTest, PanelFrameAndSeparatorsArePaintedAtTheirPixels) {
    Start();
    // Read across at y = 300, the frame goes black, grey, white from the left and ends dark grey,
    // black at 799. The separator at y = 26 lies just above the first row of fields; the one at y
    // = 484 runs from x = 3 to 796, and 797 is background again.
    struct Case {
        int x, y;
        COLORREF colour;
    } cases[] = {
        {0, 0, RGB(0, 0, 0)},           {400, 0, RGB(0, 0, 0)},         {0, 300, RGB(0, 0, 0)},
        {1, 300, RGB(192, 192, 192)},   {400, 1, RGB(192, 192, 192)},   {2, 300, RGB(255, 255, 255)},
        {400, 2, RGB(255, 255, 255)},   {798, 300, RGB(128, 128, 128)}, {799, 300, RGB(0, 0, 0)},
        {400, 544, RGB(128, 128, 128)}, {400, 545, RGB(0, 0, 0)},       {400, 546, RGB(0, 0, 0)},
        {400, 26, RGB(128, 128, 128)},  {400, 484, RGB(128, 128, 128)}, {3, 484, RGB(128, 128, 128)},
        {796, 484, RGB(128, 128, 128)}, {797, 484, RGB(192, 192, 192)}, {400, 500, RGB(192, 192, 192)},
    };
    for (const Case& c : cases) EXPECT_EQ(test::PixelAt(mainWindow, c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(MainWindowTest, CaptionsAreDrawnInBlackOnGrey) {
    Start();
    // Somewhere inside "Transaction Description" a glyph pixel is dark.
    bool dark = false;
    // Where the strokes fall depends on the font, so one black pixel anywhere in the caption's
    // area is enough, and both loops stop at the first.
    for (int x = 240; x < 400 && !dark; ++x)
        for (int y = 8; y < 22 && !dark; ++y) dark = test::PixelAt(mainWindow, x, y) == RGB(0, 0, 0);
    EXPECT_TRUE(dark);
}

TEST(MainTitle, NamesTheAccountInFull) {
    acct_header = AccountHeader{};
    SetFieldText(acct_header.szAcctName, "Household");
    EXPECT_EQ(MainTitle(1), "Brassleaf - [Household]");
    EXPECT_EQ(MainTitle(0), "Brassleaf");
    // With every byte filled there is no end mark, so the title must stop at the field's size of
    // 88 characters and not read on into what follows.
    std::memset(acct_header.szAcctName, 'x', sizeof acct_header.szAcctName);  // no terminator
    EXPECT_EQ(MainTitle(1), "Brassleaf - [" + std::string(88, 'x') + "]");
}

// The second argument is the thumb's position and the third a number passed along. Arrows and
// pages carry the third, 25, in n; releasing the thumb carries the position, 40.
TEST(ScrollEvents, ArrowsAndPagesActAsKeysAndTheThumbAsAClick) {
    struct Case {
        int code;
        int type, phase, key, n;
    } cases[] = {
        {SB_LINEUP, KEYBD, 0, 2, 25},   {SB_LINEDOWN, KEYBD, 0, 10, 25},       {SB_PAGEUP, KEYBD, 0, 3, 25},
        {SB_PAGEDOWN, KEYBD, 0, 1, 25}, {SB_THUMBPOSITION, MBUTTON, 4, 0, 40},
    };
    for (const Case& c : cases) {
        auto e = ScrollEventFor(c.code, 40, 25);
        // The result may be empty, so it is checked before it is dereferenced.
        ASSERT_TRUE(e) << c.code;
        EXPECT_EQ(e->type, c.type);
        EXPECT_EQ(e->phase, c.phase);
        EXPECT_EQ(e->key, c.key);
        EXPECT_EQ(e->n, c.n);
        // The OR is zero only if all three reserved values are zero.
        EXPECT_EQ(e->reserved[0] | e->reserved[1] | e->reserved[2], 0);
    }
    // While the thumb is being dragged, and when scrolling ends, there is no event: the register
    // moves once the thumb is let go.
    EXPECT_FALSE(ScrollEventFor(SB_THUMBTRACK, 3, 0));
    EXPECT_FALSE(ScrollEventFor(SB_ENDSCROLL, 0, 0));
}

}  // namespace
