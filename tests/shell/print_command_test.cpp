// File > Print through the real dialogs, with the seam standing in for the desktop's print
// dialog by a PDF file: the range, the pages read back, Cancel while printing, and failures.
#include <filesystem>

#include "dialogs/print_dialogs.h"
#include "resources/command_ids.h"
#include "shell/print_account.h"
#include "tests/register/register_fixture.h"

namespace {

using namespace platform;

// Runs the print command from the range dialog to a finished PDF, then turns the PDF back into
// text to see what was printed. Each test chooses the printer's target and scripts the dialogs
// first, because the command is sent synchronously and returns when the dialogs are done with. The
// Printing dialog is either watched until it closes by itself or cancelled under way. The
// remaining checks look at the message boxes and at which files exist afterwards.
constexpr const char* kRange = "Print Range / From:";
constexpr const char* kPrinting = "Printing / Sending";

// Reads the output of the pdftotext tool. The name goes into a shell command as it is, so callers
// pass plain names without spaces. If the tool cannot run the result is empty, so a check that
// some text is absent means something only beside one that finds text.
std::string PdfText(const std::string& pdf) {
    std::string text;
    FILE* pipe = ::popen(("pdftotext -layout " + pdf + " - 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    ::pclose(pipe);
    return text;
}

class PrintCommandTest : public RegisterTest {
  protected:
    // The chosen printer is held outside the fixture, so it is cleared here; otherwise the next
    // test would inherit this one's target.
    void TearDown() override {
        test::ChoosePdfPrinter(nullptr);
        RegisterTest::TearDown();
    }
    void PrintTo(const std::string& path) { test::ChoosePdfPrinter(&path); }
    DialogAnswers& Answers() {
        // Replaces the former script, so each call starts with no steps left over and done()
        // speaks of the latest script alone.
        answers.emplace();
        return *answers;
    }
    // The Printing dialog runs by itself: the script waits for it to end.
    static void LetItPrint(HWND dialog) {
        EXPECT_TRUE(test::WaitFor([dialog] { return !IsWindow(dialog); }, 20000));
    }
    static void Command(int id) { SendMessage(mainWindow, WM_COMMAND, static_cast<WPARAM>(id), 0); }
    // Range: selects "&Range" and types both dates, then OK.
    static DialogAnswers::Action TypeRange(const std::string& from, const std::string& to) {
        // The dates are captured by value because the action runs later, when the dialog appears
        // and the arguments may be gone.
        return [from, to](HWND d) {
            test::ClickButton(d, 1001);
            for (auto [id, text] : {std::pair{2100, from}, std::pair{2101, to}}) {
                SetFocus(GetDlgItem(d, id));
                // Selects what the field holds, so that typing replaces it instead of adding to
                // it.
                SendMessage(GetDlgItem(d, id), EM_SETSEL, 0, -1);
                test::TypeText(text);
            }
            test::ClickButton(d, IDOK);
        };
    }
};

TEST_F(PrintCommandTest, AllTransactionsArePrintedWithTheirBalances) {
    std::vector<AcctRecord> records = Daily(5);
    // One reconciled payment of 1.00 makes the opening balance -1.00; with the other four the
    // ending balance is -5.00.
    records[0].szAcctR[0] = 'R';
    Open(records);
    PrintTo("all.pdf");
    Answers().Click(kRange, IDOK).Meanwhile(kPrinting, LetItPrint);
    Command(IDM_PRINT);
    EXPECT_TRUE(answers->done());
    EXPECT_TRUE(messages.boxes().empty());
    const std::string text = PdfText("all.pdf");
    for (const char* expected :
         {"Household", "t0", "t4", "-5.00", "Opening Balance (reconciled)", "-1.00", "Ending Balance", "Page 1 of 1"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    test::ProcessEvents();                    // the main window active again
    EXPECT_EQ(Focus().first, rec_displayed);  // the register drawn again
}

TEST_F(PrintCommandTest, ARangePrintsItsTransactionsAfterTheBalanceCarriedIntoIt) {
    Open(Daily(10));
    PrintTo("range.pdf");
    // Daily gives t0 the date 01/01/26, so this range holds t3 to t5. The three payments of 1.00
    // before it are carried in as -3.00.
    Answers().Then(kRange, TypeRange("01/04/26", "01/06/26")).Meanwhile(kPrinting, LetItPrint);
    Command(IDM_PRINT);
    EXPECT_TRUE(answers->done());
    const std::string text = PdfText("range.pdf");
    EXPECT_NE(text.find("Balance carried forward"), std::string::npos);
    EXPECT_NE(text.find("-3.00"), std::string::npos);  // t0 to t2 before it
    EXPECT_NE(text.find("t3"), std::string::npos);
    EXPECT_NE(text.find("t5"), std::string::npos);
    EXPECT_EQ(text.find("t6"), std::string::npos);
    EXPECT_EQ(text.find("t2 "), std::string::npos);
}

TEST_F(PrintCommandTest, RangeDatesThatDoNotPassKeepTheDialogOpen) {
    Open(Daily(3));
    PrintTo("never.pdf");
    // A bad From, a bad To after a good From, and two good dates in the wrong order, which is
    // blamed on To.
    struct Case {
        const char* from;
        const char* to;
        int kind;
    } cases[] = {{"13/40/26", "01/02/26", ERR_RANGE_FROM},
                 {"01/01/26", "xx", ERR_RANGE_TO},
                 {"01/03/26", "01/01/26", ERR_RANGE_TO}};
    for (const Case& c : cases) {
        messages.Clear();
        std::string told;
        Answers().Then(kRange, [&](HWND d) {
            // The action ends by clicking OK, so a dialog still there afterwards has refused the
            // dates.
            TypeRange(c.from, c.to)(d);
            EXPECT_TRUE(IsWindow(d)) << c.from;  // still up
            if (!messages.boxes().empty()) told = messages.boxes().back().text;
            test::ClickButton(d, IDCANCEL);
        });
        Command(IDM_PRINT);
        EXPECT_TRUE(answers->done());
        EXPECT_EQ(told, theDate.DateErrorText(c.kind)) << c.from << " " << c.to;
        EXPECT_FALSE(std::filesystem::exists("never.pdf"));
    }
}

TEST_F(PrintCommandTest, CancelWhilePrintingLeavesNoFileAndSaysSo) {
    Open(Daily(3000));  // many pages: the Cancel comes while they are sent
    PrintTo("cancelled.pdf");
    bool shown = false;
    Answers().Click(kRange, IDOK).Meanwhile(kPrinting, [&](HWND d) {
        // Records that the Printing dialog came up at all; without it the missing files below
        // would prove nothing about cancelling.
        shown = true;
        test::ClickButton(d, IDCANCEL);
    });
    Command(IDM_PRINT);
    EXPECT_TRUE(answers->done());
    ASSERT_TRUE(shown);
    EXPECT_FALSE(std::filesystem::exists("cancelled.pdf"));
    // Neither the finished name nor the partial one may be left behind.
    EXPECT_FALSE(std::filesystem::exists("cancelled.pdf.part"));
    ASSERT_FALSE(messages.boxes().empty());
    EXPECT_EQ(messages.boxes().back().text, PRINT_CANCELLED_TEXT);
}

TEST_F(PrintCommandTest, APrinterThatFailsIsReportedNotPrinted) {
    Open(Daily(3));
    PrintTo("no-such-folder/out.pdf");
    Answers().Click(kRange, IDOK).Meanwhile(kPrinting, LetItPrint);
    Command(IDM_PRINT);
    EXPECT_TRUE(answers->done());
    ASSERT_FALSE(messages.boxes().empty());
    // Tests that the text begins with the failure message, leaving room for a reason after it.
    EXPECT_EQ(messages.boxes().back().text.rfind(PRINT_FAILED_TEXT, 0), 0u) << messages.boxes().back().text;
    EXPECT_EQ(messages.boxes().back().caption, "Print");
}

TEST_F(PrintCommandTest, CancellingTheRangeOrThePrinterPrintsNothing) {
    Open(Daily(3));
    Answers().Click(kRange, IDCANCEL);
    Command(IDM_PRINT);
    EXPECT_TRUE(answers->done());
    const std::string none;
    test::ChoosePdfPrinter(&none);  // the desktop's dialog cancelled
    Answers().Click(kRange, IDOK);
    Command(IDM_PRINT);
    EXPECT_TRUE(answers->done());
    EXPECT_TRUE(messages.boxes().empty());
}

}  // namespace
