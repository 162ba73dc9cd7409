// The dialog procedures, driven through their controls.
#include "dialogs/dialog_procs.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "dialogs/account_list_block.h"
#include "dialogs/dialog_templates.h"
#include "dialogs/print_dialogs.h"
#include "platform/dialog_template.h"
#include "platform/test_seam.h"
#include "program/program_state.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using namespace platform;

// The list block of two accounts, as the account lists fill it.
struct TwoAccounts {
    // The arrays are zero-filled by their member initialisers before this body runs, so each
    // copied name ends in a null. Entries lie at fixed strides: the second name starts at
    // ACCOUNT_NAME_STRIDE, the second file name at byte 512.
    TwoAccounts() {
        std::strcpy(names, "First Bank");
        std::strcpy(names + ACCOUNT_NAME_STRIDE, "Second Bank");
        std::strcpy(files, "BRASS1.BLF");
        std::strcpy(files + 512, "SAMPLE.BLF");
    }
    char names[2 * ACCOUNT_NAME_STRIDE] = {};
    char files[2 * 512] = {};
    // The block points into this object's own arrays, so a copied TwoAccounts would still refer to
    // the original's text. Keep it in place for as long as a dialog uses the block.
    AccountListBlock block{89, 512, 2, 0, names, files};
};

// The seam must turn a script that never ends its dialog into one reported failure and a result of
// -1, rather than a test that hangs.
TEST_F(DialogTest, AScriptThatLeavesItsDialogUpFailsAndEndsIt) {
    std::vector<std::string> failures;
    test::SetFailureReporter([&](const std::string& what) { failures.push_back(what); });
    std::string answer;
    const intptr_t result = Show(kAccountNameParam, AccountNameProc, answer, [](HWND) {});  // answers nothing
    // The first reporter holds a reference to the local `failures`, so it must be replaced before
    // this test returns. From here on, a script that leaves its dialog up counts as a test failure
    // again.
    test::SetFailureReporter([](const std::string& what) { ADD_FAILURE() << what; });
    EXPECT_EQ(result, -1);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("still up"), std::string::npos);
}

// A template whose last control is cut off is refused whole: no dialog with the controls before
// the cut, and its procedure never hears of it.
TEST_F(DialogTest, ATemplateCutShortIsNotShown) {
    TemplateBlock block = BuildDialogTemplate(DLG_START_PROMPT);
    ASSERT_TRUE(block);
    const std::optional<DialogTemplate> whole = ReadDialogTemplate(block->data(), block->size());
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->items.size(), 3u);
    // The cut is measured from the length the reader worked out, not from the block's size, so
    // that it falls inside the last control even if spare bytes follow the template.
    const std::vector<unsigned char> cut(block->begin(),
                                         block->begin() + static_cast<std::ptrdiff_t>(whole->length - 6));
    // A lambda must capture nothing to convert to a plain function pointer, and a static local can
    // be used without capture. It is set to zero separately because a static keeps its count if
    // the test is repeated in one process.
    static int messages_seen;
    messages_seen = 0;
    const DLGPROC counting = [](HWND, UINT, WPARAM, LPARAM) -> intptr_t { return ++messages_seen, 0; };
    // If the cut template were shown after all, this script would end it with IDOK. The checks
    // below would then fail instead of the dialog waiting for an answer, and `shown` would hold
    // its handle.
    Answer([](HWND d) { EndDialog(d, IDOK); });
    EXPECT_EQ(DialogBoxIndirectParam(cut.data(), cut.size(), mainWindow, counting, 0), -1);
    EXPECT_EQ(shown, nullptr);
    EXPECT_EQ(messages_seen, 0);
}

TEST_F(DialogTest, AccountNameMustNotBeEmptyAndKeepsEightyEightCharacters) {
    std::string answer;
    const std::string long_name(90, 'n');
    intptr_t result = Show(kAccountNameParam, AccountNameProc, answer, [&](HWND d) {
        test::ClickButton(d, IDOK);
        // A failed ASSERT here returns from the script only, not from the test. The dialog is then
        // left up, which the seam reports as a second failure.
        ASSERT_EQ(messages.boxes().size(), 1u);
        EXPECT_EQ(messages.boxes()[0].text, "Account must have a name.");
        EXPECT_EQ(messages.boxes()[0].caption, "Name Error");
        EXPECT_EQ(messages.beeps(), 1);
        // The refusal keeps the dialog up and puts the focus back in the name entry, so the same
        // script can go on to give a proper name.
        EXPECT_EQ(GetFocus(), GetDlgItem(d, 2120));
        SetDlgItemText(d, 2120, long_name);  // the field holds 88 characters at most
        test::ClickButton(d, IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(answer, std::string(88, 'n'));
}

// Only the first eleven characters count, and the commas are dropped after that cut.
// "-9,999,999.99" is cut to "-9,999,999." and answers "-9999999.", losing its cents.
// "1,000,000.00" is cut to "1,000,000.0" and refused.
TEST_F(DialogTest, EndingBalanceReadsElevenCharactersAndDropsCommas) {
    struct Case {
        const char* typed;
        bool accepted;
        const char* answer;
    } cases[] = {
        {"1,234.56", true, "1234.56"},
        {"1,000,000.00", false, ""},
        {"-9,999,999.99", true, "-9999999."},
        {"5-", false, ""},
    };
    for (const Case& c : cases) {
        std::string answer = "0.00";
        // The recorder lasts for the whole test, so without this a refusal from one case would be
        // counted in the next.
        messages.Clear();
        intptr_t result = Show(kEndingBalanceParam, EndingBalanceProc, answer, [&](HWND d) {
            EXPECT_EQ(GetDlgItemText(d, 2120, 20), "0.00");
            SetDlgItemText(d, 2120, c.typed);
            test::ClickButton(d, IDOK);
            // An accepted amount has already closed the dialog. A refused one leaves it up, and
            // Cancel then ends it with result 2. IsWindow keeps the script from clicking in a
            // dialog that closed when it should have refused.
            if (IsWindow(d) && !c.accepted) test::ClickButton(d, IDCANCEL);
        });
        EXPECT_EQ(result, c.accepted ? 1 : 2) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(answer, c.answer) << c.typed;
            EXPECT_TRUE(messages.boxes().empty());
        } else {
            ASSERT_EQ(messages.boxes().size(), 1u) << c.typed;
            EXPECT_EQ(messages.boxes()[0].text, "Enter a valid amount in the following\nformat 000,000.00.");
            EXPECT_EQ(messages.boxes()[0].caption, "Amount Error");
        }
    }
}

// At fourteen characters "-9,999,999.99", which has thirteen, is read whole, so its cents are not
// cut off as they are for the ending balance. "10,000,000" also fits but is refused for its size.
TEST_F(DialogTest, CurrentBalanceTakesFourteenCharacters) {
    for (auto [typed, ok] : {std::pair{"9,999,999.99", true}, {"-9,999,999.99", true}, {"10,000,000", false}}) {
        std::string answer = "0.00";
        messages.Clear();
        intptr_t result = Show(kCurrentBalanceParam, CurrentBalanceProc, answer, [&](HWND d) {
            SetDlgItemText(d, 2120, typed);
            // The key presses that follow go to whatever has the focus, so the entry must have it
            // for Enter to reach this dialog.
            EXPECT_EQ(GetFocus(), GetDlgItem(d, 2120));
            test::PressKey(VK_RETURN);  // Enter presses OK
            // A recorded message means the amount was refused and the dialog is still up; Escape
            // closes it with 2, the result expected below.
            if (!messages.boxes().empty()) test::PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(result, ok ? 1 : 2) << typed;
        if (!ok) {
            ASSERT_EQ(messages.boxes().size(), 1u);
            EXPECT_EQ(messages.boxes()[0].text, "Enter a valid amount in the following\nformat 0,000,000.00.");
        }
    }
}

TEST_F(DialogTest, StatementDateParsesEightCharactersInTheCurrentFormat) {
    std::string answer = "12/20/26";
    intptr_t result = Show(kStatementDateParam, StatementDateProc, answer, [&](HWND d) {
        EXPECT_EQ(GetDlgItemText(d, 2501, 200),
                  "Enter the date from your last statement for this checking account.  Format:  MM/DD/YY");
        EXPECT_EQ(GetDlgItemText(d, 2502, 200), "(i.e. 12/31/04).");
        SetDlgItemText(d, 2120, "13/45/04");
        test::ClickButton(d, IDOK);
        ASSERT_EQ(messages.boxes().size(), 1u);
        EXPECT_EQ(messages.boxes()[0].caption, "Incorrect Date Format");
        EXPECT_EQ(messages.boxes()[0].text, "Enter a valid date in the following format MM/DD/YY (i.e. 12/31/04).");
        EXPECT_EQ(messages.beeps(), 1);
        // Ten characters are put in but eight are read: "12/31/2004" becomes "12/31/20", so the
        // year is 20 and the parsed date is 31 December 2020, not 2004.
        SetDlgItemText(d, 2120, "12/31/2004");
        test::ClickButton(d, IDOK);
    });
    EXPECT_EQ(result, 1);
    // The parsed date is left in the shared `theDate`, in sortable year-month-day form, as well as
    // the typed text going to the answer.
    EXPECT_STREQ(theDate.szSortDate, "20201231");
    EXPECT_EQ(theDate.iYear, 2020);
}

// A value its check refuses is selected when the dialog comes back to it, so that what the user
// types next replaces it: "13/45/26" and a "1" typed after it would make "13/45/261".
TEST_F(DialogTest, ARefusedValueIsReplacedByWhatIsTypedNext) {
    struct Case {
        const char* what;
        const DialogParam<std::string>& param;
        DLGPROC proc;
        const char* refused;
        const char* retyped;
    } cases[] = {
        {"statement date", kStatementDateParam, StatementDateProc, "13/45/26", "01/05/26"},
        {"ending balance", kEndingBalanceParam, EndingBalanceProc, "1,000,000", "5"},
        {"current balance", kCurrentBalanceParam, CurrentBalanceProc, "10,000,000", "7.5"},
    };
    for (const Case& c : cases) {
        std::string answer;
        messages.Clear();
        const intptr_t result = Show(c.param, c.proc, answer, [&](HWND d) {
            HWND entry = GetDlgItem(d, 2120);
            SetFocus(entry);
            // Selects whatever the dialog started with, so that the refused value is typed over it
            // and not added to it.
            SendMessage(entry, EM_SETSEL, 0, -1);
            test::TypeText(c.refused);
            test::ClickButton(d, IDOK);
            EXPECT_EQ(messages.boxes().size(), 1u) << c.what;
            EXPECT_EQ(GetFocus(), entry) << c.what;
            // Typed key by key, with no selection made by the script. Setting the text directly
            // would replace the old value whether or not the dialog had selected it, and the test
            // would prove nothing.
            test::TypeText(c.retyped);
            EXPECT_EQ(GetDlgItemText(d, 2120, 20), c.retyped) << c.what;
            test::ClickButton(d, IDOK);
        });
        EXPECT_EQ(result, 1) << c.what;
        EXPECT_EQ(answer, c.retyped) << c.what;
    }
}

// Three refusals: an impossible start date returns to 2100, an unfinished end date to 2101, and an
// end before its start also to 2101. In the last case 01/03/26 to 01/01/26 is refused, and
// retyping only the end as 01/05/26 gives 20260103-20260105.
TEST_F(DialogTest, ARefusedRangeDateIsReplacedByWhatIsTypedNext) {
    struct Case {
        const char* from;
        const char* to;
        int refused;  // the entry the dialog comes back to
        const char* retyped;
        const char* range;  // what the dialog answers then, from and to
    } cases[] = {{"13/40/26", "01/02/26", 2100, "01/01/26", "20260101-20260102"},
                 {"01/01/26", "1/1/", 2101, "01/02/26", "20260101-20260102"},
                 {"01/03/26", "01/01/26", 2101, "01/05/26", "20260103-20260105"}};
    for (const Case& c : cases) {
        // A new block for each case, so that no range answered earlier can stand in for one the
        // dialog failed to write.
        PrintRangeBlock block;
        const intptr_t result = Show(kPrintRangeParam, PrintRangeProc, block, [&](HWND d) {
            test::ClickButton(d, 1001);
            SetDlgItemText(d, 2100, c.from);
            SetDlgItemText(d, 2101, c.to);
            test::ClickButton(d, IDOK);
            EXPECT_EQ(GetFocus(), GetDlgItem(d, c.refused)) << c.from << " " << c.to;
            test::TypeText(c.retyped);
            test::ClickButton(d, IDOK);
        });
        EXPECT_EQ(result, 1) << c.from << " " << c.to;
        EXPECT_EQ(block.from + "-" + block.to, c.range) << c.from << " " << c.to;
    }
}

TEST_F(DialogTest, FindStartsFromTheLastTextSelectedAndAnswersAWholeDescription) {
    std::string answer = "Grocer";
    const intptr_t result = Show(kFindParam, FindProc, answer, [&](HWND d) {
        EXPECT_EQ(GetWindowText(d), "Find");
        EXPECT_EQ(GetDlgItemText(d, 2120, 100), "Grocer");
        EXPECT_EQ(GetFocus(), GetDlgItem(d, 2120));
        // EM_GETSEL packs the start of the selection in the low word and its end in the high word.
        // From 0 to 6 is the whole of "Grocer", so typing replaces the last search.
        EXPECT_EQ(SendDlgItemMessage(d, 2120, EM_GETSEL, 0, 0), static_cast<LRESULT>(MAKELONG(0, 6)));
        // The turn is sent to the entry, which has nothing to scroll. If it were passed up to the
        // owner, DialogOwnerProc would count it, and the check after the dialog closes would fail.
        test::Wheel(GetDlgItem(d, 2120), 4, 4, -WHEEL_DELTA);
        SetDlgItemText(d, 2120, std::string(95, 'x'));
        test::ClickButton(d, IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(answer, std::string(FIND_TEXT_CHARS, 'x'));
    EXPECT_EQ(OwnerWheelTurns(), 0);  // the window behind a dialog never scrolls
    answer = "Grocer";
    EXPECT_EQ(Show(kFindParam, FindProc, answer, [](HWND) { test::PressKey(VK_ESCAPE); }), 2);
}

TEST_F(DialogTest, StatementDatePromptFollowsTheFormat) {
    // This changes the shared `theDate`, but SetUp puts format 0 back before each test of this
    // fixture. In format 3 the sample date 12/31/04 is shown as 04/31/12: year, day, month.
    theDate.SetDateFormat(3);
    std::string answer;
    Show(kStatementDateParam, StatementDateProc, answer, [&](HWND d) {
        EXPECT_EQ(GetDlgItemText(d, 2502, 200), "(i.e. 04/31/12).");
        test::ClickButton(d, IDCANCEL);
    });
}

TEST_F(DialogTest, AccountListSelectsAndAnswersTheChosenEntry) {
    TwoAccounts accounts;
    AccountListBlock& block = accounts.block;
    intptr_t result = Show(kOpenAccountParam, AccountListProc, block, [&](HWND d) {
        // The block came in with no entry chosen; the dialog selects the first itself. Selections
        // count from one, so 1 is list row 0.
        EXPECT_EQ(block.selection, 1);
        EXPECT_EQ(SendDlgItemMessage(d, 2110, LB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(GetDlgItemText(d, 2113, 20), "BRASS1.BLF");
        EXPECT_EQ(GetFocus(), GetDlgItem(d, 2110));
        test::PressKey(VK_DOWN);  // the user moves the selection
        // The block follows the selection as it moves, before OK is pressed. The file-name line
        // must change with it, or the user would confirm one account while reading the file of
        // another.
        EXPECT_EQ(block.selection, 2);
        EXPECT_EQ(GetDlgItemText(d, 2113, 20), "SAMPLE.BLF");
        test::ClickButton(d, IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(block.selection, 2);
}

// More accounts than the list has room for: every one is there, the list scrolls to the
// selection wherever the user takes it, and the file-name line follows.
TEST_F(DialogTest, AccountListsScrollThroughMoreEntriesThanFit) {
    constexpr int kCount = 12;
    // The block built below keeps bare pointers into these vectors, so they must not be resized
    // while a dialog uses it.
    std::vector<char> names(kCount * ACCOUNT_NAME_STRIDE), files(kCount * 512);
    std::vector<std::string> listed, file_names;
    for (int i = 0; i < kCount; ++i) {
        listed.push_back("Account " + std::to_string(i + 1));
        // The first nine entries take the slot names BRASS1 to BRASS9; the other three have names
        // of their own, so the list is also tried with files outside the slots.
        file_names.push_back(i < 9 ? "BRASS" + std::to_string(i + 1) + ".BLF"
                                   : "IMPORTED-" + std::to_string(i) + ".BLF");
        std::strcpy(names.data() + i * ACCOUNT_NAME_STRIDE, listed.back().c_str());
        std::strcpy(files.data() + i * 512, file_names.back().c_str());
    }
    for (const auto* param : {&kOpenAccountParam, &kDeleteAccountParam}) {
        AccountListBlock block{89, 512, kCount, 0, names.data(), files.data()};
        const intptr_t result = Show(*param, AccountListProc, block, [&](HWND d) {
            HWND list = GetDlgItem(d, 2110);
            const Rect room = GetClientRect(list);
            // True only when the whole entry lies inside the list's client area; one cut off at
            // the top or bottom edge does not count as shown.
            const auto in_view = [&](int row) {
                const Rect r = test::ListEntryRect(list, row);
                return r.top >= room.top && r.bottom <= room.bottom;
            };
            EXPECT_EQ(test::ListEntries(list), listed);
            ASSERT_TRUE(in_view(0));
            // The test needs a list too short for its entries. If all twelve fitted, every later
            // check that a row is in view would pass without any scrolling.
            ASSERT_FALSE(in_view(kCount - 1)) << "the list has room for every entry";
            // The keys move the selection and the list with it (a page down goes a page down,
            // however long the page; -1 stands for it).
            struct Move {
                int key;
                int row;
            } moves[] = {{VK_END, kCount - 1}, {VK_UP, kCount - 2}, {VK_HOME, 0}, {VK_NEXT, -1}, {VK_END, kCount - 1}};
            for (const Move& m : moves) {
                test::PressKey(m.key);
                const int row = test::ListCurrentRow(list);
                // For the page down, marked -1, any row strictly between the first and the last
                // will do, so the check does not depend on how many entries a page holds.
                EXPECT_TRUE(m.row < 0 ? row > 0 && row < kCount - 1 : row == m.row) << m.key << ": " << row;
                EXPECT_TRUE(in_view(row)) << m.key;
                EXPECT_EQ(block.selection, row + 1) << m.key;
                EXPECT_EQ(GetDlgItemText(d, 2113, 512), file_names[static_cast<std::size_t>(row)]) << m.key;
            }
            // A click on an entry scrolled into view chooses it.
            const Rect r = test::ListEntryRect(list, kCount - 3);
            ASSERT_TRUE(in_view(kCount - 3));
            test::Click(list, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
            EXPECT_EQ(block.selection, kCount - 2);
            EXPECT_EQ(GetDlgItemText(d, 2113, 512), file_names[kCount - 3]);
            test::ClickButton(d, IDOK);
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(block.selection, kCount - 2);
    }
}

TEST_F(DialogTest, DeleteListAnswersADoubleClickedEntry) {
    TwoAccounts accounts;
    AccountListBlock& block = accounts.block;
    intptr_t result = Show(kDeleteAccountParam, AccountListProc, block, [&](HWND d) {
        HWND list_window = GetDlgItem(d, 2110);
        ASSERT_EQ(test::ListCurrentRow(list_window), 0);
        const Rect second = test::ListEntryRect(list_window, 1);
        // An empty rectangle would mean that the second entry is not laid out, and the double
        // click would land somewhere else.
        ASSERT_LT(second.top, second.bottom);
        test::DoubleClick(list_window, (second.left + second.right) / 2, (second.top + second.bottom) / 2);
    });
    // The script never presses OK: the double click alone both chooses the entry and ends the
    // dialog with OK's result.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(block.selection, 2);
    EXPECT_EQ(GetWindowText(shown), "");  // the dialog is gone
}

TEST_F(DialogTest, DeleteVerificationRemovesTheFileOnlyOnOk) {
    WriteBytes("SAMPLE.BLF", "x");
    char name[89] = "Second Bank";
    char file[512] = "SAMPLE.BLF";
    // The verification takes the same block as the lists, here with a single entry. The same block
    // serves both dialogs below, so Cancel must leave it fit to use again.
    AccountListBlock block{89, 512, 1, 0, name, file};
    EXPECT_EQ(Show(kDeleteVerifyParam, DeleteVerifyProc, block,
                   [&](HWND d) {
                       EXPECT_EQ(GetDlgItemText(d, 2110, 100), "Second Bank");
                       EXPECT_EQ(GetDlgItemText(d, 2113, 100), "SAMPLE.BLF");
                       test::ClickButton(d, IDCANCEL);
                   }),
              2);
    EXPECT_TRUE(std::filesystem::exists("SAMPLE.BLF"));
    // The dialog procedure removes the file itself; nothing else in this test does. The relative
    // name is looked up in the working folder, where WriteBytes put the file.
    EXPECT_EQ(Show(kDeleteVerifyParam, DeleteVerifyProc, block, [](HWND d) { test::ClickButton(d, IDOK); }), 1);
    EXPECT_FALSE(std::filesystem::exists("SAMPLE.BLF"));
}

// Results differ by dialog and callers depend on them: the intro answers 0 to both Cancel and
// Escape, while the start prompt's Cancel and the About box's Escape answer 2.
TEST_F(DialogTest, ButtonDialogsAnswerTheirResults) {
    struct Case {
        int k;
        DLGPROC proc;
        int button;  // 0: Escape
        intptr_t result;
    } cases[] = {
        {DLG_INTRO, IntroProc, IDOK, 1},
        {DLG_INTRO, IntroProc, IDCANCEL, 0},
        {DLG_INTRO, IntroProc, 0, 0},
        {DLG_START_PROMPT, StartPromptProc, IDOK, 1},
        {DLG_START_PROMPT, StartPromptProc, IDCANCEL, 2},
        {DLG_ABOUT, AboutProc, IDOK, 1},
        {DLG_ABOUT, AboutProc, 0, 2},
    };
    for (const Case& c : cases) {
        intptr_t result = Show(c.k, c.proc, [&](HWND d) {
            if (c.button)
                test::ClickButton(d, c.button);
            else
                test::PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(result, c.result) << c.k << " " << c.button;
    }
}

TEST_F(DialogTest, DialogsCentreOverTheMainWindow) {
    const Rect m = GetWindowRect(mainWindow);
    Show(DLG_ABOUT, AboutProc, [&](HWND d) {
        const Rect r = GetWindowRect(d);
        const int w = r.right - r.left, h = r.bottom - r.top;
        EXPECT_EQ(w, 278);  // two pixels per table unit
        EXPECT_EQ(h, 350);
        // Half the spare room goes on each side, with the owner's size taken from `mainRect` as
        // SetUp stored it. For an owner of 800 by 600 at (40, 30), the dialog stands at 40 + (800
        // - 278) / 2 = 301 and 30 + (600 - 350) / 2 = 155.
        EXPECT_EQ(r.left, m.left + ((mainRect.right - mainRect.left) - w) / 2);
        EXPECT_EQ(r.top, m.top + ((mainRect.bottom - mainRect.top) - h) / 2);
        test::ClickButton(d, IDOK);
    });
}

TEST_F(DialogTest, AboutShowsTheIcon) {
    const QImage icon(":/resources/BrassIcon.png");
    // Without the resource there is no colour to compare, so the test stops here.
    ASSERT_FALSE(icon.isNull());
    Show(DLG_ABOUT, AboutProc, [&](HWND d) {
        // The icon's control stands at table (60, 17): pixels (120, 34); its middle is leaf.
        const QColor c = icon.pixelColor(16, 20);
        EXPECT_EQ(test::PixelAt(d, 120 + 16, 34 + 20), RGB(c.red(), c.green(), c.blue()));
        // If the sampled pixel of the icon were white, the comparison above could pass on a bare
        // white dialog with no icon drawn. This rules that out.
        EXPECT_NE(test::PixelAt(d, 120 + 16, 34 + 20), RGB(255, 255, 255));
        test::ClickButton(d, IDOK);
    });
}

TEST_F(DialogTest, IntroPaintsItsPicturesUnscaledOnWhite) {
    const QImage intro(":/resources/IntroScr.png");
    const QImage notice(":/resources/CopyRight.png");
    // The sizes are fixed first because the sample points rely on them: (290, 161) and (319, 49)
    // are the far corners of the two pictures. A stretched or shrunken picture would put other
    // colours there.
    ASSERT_EQ(intro.size(), QSize(291, 162));
    ASSERT_EQ(notice.size(), QSize(320, 50));
    Show(DLG_INTRO, IntroProc, [&](HWND d) {
        for (QPoint p : {QPoint(0, 0), QPoint(2, 2), QPoint(150, 80), QPoint(290, 161)}) {
            const QColor c = intro.pixelColor(p);
            EXPECT_EQ(test::PixelAt(d, 24 + p.x(), 16 + p.y()), RGB(c.red(), c.green(), c.blue())) << p.x();
        }
        for (QPoint p : {QPoint(0, 0), QPoint(319, 49), QPoint(15, 15)}) {
            // The notice starts right below the intro picture: 16 + 162 = 178.
            const QColor c = notice.pixelColor(p);
            EXPECT_EQ(test::PixelAt(d, 10 + p.x(), 178 + p.y()), RGB(c.red(), c.green(), c.blue())) << p.x();
        }
        // Row 300 is below both pictures, the notice ending at 178 + 50 = 228, so only the
        // dialog's own background and border are sampled.
        EXPECT_EQ(test::PixelAt(d, 5, 300), RGB(255, 255, 255));  // the dialog's white
        EXPECT_EQ(test::PixelAt(d, 0, 300), RGB(0, 0, 0));        // its border
        test::ClickButton(d, IDOK);
    });
    // The pixel checks run inside the script, so a dialog that never appeared would skip them all.
    // A handle in `shown` proves that the script ran.
    EXPECT_NE(shown, nullptr);
}

}  // namespace
