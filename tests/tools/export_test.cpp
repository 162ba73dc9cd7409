// The export tool's formats, views and refusals.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <regex>

#include "ledger/balance.h"
#include "ledger/list.h"
#include "platform/message.h"
#include "storage/acct_file.h"
#include "tests/support/account_bytes.h"
#include "tests/support/temp_folder.h"
#include "tools/export/account_stream.h"
#include "tools/export/export_balances.h"
#include "tools/export/export_command.h"
#include "tools/export/export_text.h"
#include "values/amount.h"

namespace {

namespace fs = std::filesystem;

// Runs the export tool over small account files built in a temporary working folder and compares
// its output with literal text or with the register's own functions. SetUp writes BRASS1.BLF, and
// tests that need other contents write their own files beside it. Most checks go through Export,
// which calls the tool's code in this process and collects its output, while refusals are read
// from the recorded message boxes. The last tests also start the built program, to check what only
// a separate process shows: its streams, exit status, loaded libraries and behaviour under a
// memory limit.
class ExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The name holds a single-byte accented letter and quotation marks, so the JSON export has
        // to convert the one and escape the other.
        AccountHeader header = MakeHeader("Caf\xE9 \"Main\"");
        AcctRecord opening = MakeRecord("20041012", 0, 100, true, "OPENING BALANCE");
        opening.iAcctDay = 286;
        AcctRecord check = MakeRecord("20041013", 12.5, 0, false, "Grocer, \"Fresh\"", "101");
        check.iAcctDay = 287;
        AcctRecord odd = MakeRecord("20041231", 0, 0.1, false, "", "");
        // As a double this sum is 0.30000000000000004, so an export that printed the stored value
        // unrounded would not give 0.3.
        odd.dAcctDepos = 0.1 + 0.2;
        odd.iAcctDay = 366;
        odd.iAcctNum = -1;                                      // shows as 65535: compared and printed unsigned
        std::memset(odd.szAcctNum, '7', sizeof odd.szAcctNum);  // no terminator
        WriteBytes("BRASS1.BLF", AccountBytes(header, {opening, check, odd}));
    }
    // Runs one export in this process, checks its status and returns all it wrote. A refused
    // export is run with expected_status 1, and its message is then found in `messages`.
    std::string Export(std::vector<std::string> args, int expected_status = 0) {
        std::string text;
        // A small piece size, so that every export crosses many pieces.
        ExportOutput out([&](std::string_view piece) { return text.append(piece), true; }, 61);
        // The arguments are the tool's without the program name. The flush after it must come
        // before `text` is returned, or the last piece, shorter than 61 bytes, could be missing.
        EXPECT_EQ(RunExport(args, out), expected_status);
        EXPECT_TRUE(out.Flush());
        return text;
    }

    // Made before SetUp runs, so BRASS1.BLF is written inside the folder and not in the folder the
    // tests were started from.
    TempFolder folder;
    platform::RecordingSink messages;
};

TEST_F(ExportTest, JsonShowsWhatTheRegisterComputes) {
    // The balances run 100, then 100 - 12.5 = 87.5, then 87.5 + 0.3 = 87.8. The third row's number
    // field is full of 7s without a terminator, yet only four are shown, and its stored -1 appears
    // as 65535.
    const std::string expected =
        "{\"account\": \"Caf\u00e9 \\\"Main\\\"\", \"statement\": {\"balance\": 100, \"date\": \"20041012\", "
        "\"year\": 2004, \"day\": 286},\n"
        "\"view\": \"all\", \"status\": 0, \"visible\": 3, \n"
        "\"opening_balance\": 100, \"opening_text\": \"100.00\", \"ending_balance\": 87.8, "
        "\"ending_text\": \"87.80\", \n"
        "\"transactions\": [\n"
        "  {\"r\": \"R\", \"date\": \"10/12/04\", \"sort_date\": \"20041012\", \"year\": 2004, \"day\": 286, "
        "\"num\": \"\", \"num_value\": 0, \"description\": \"OPENING BALANCE\", \"payment\": 0, "
        "\"deposit\": 100, \"payment_text\": \"\", \"deposit_text\": \"100.00\", \"balance\": 100, "
        "\"balance_text\": \"100.00\", \"visible\": true},\n"
        "  {\"r\": \"\", \"date\": \"10/13/04\", \"sort_date\": \"20041013\", \"year\": 2004, \"day\": 287, "
        "\"num\": \"101\", \"num_value\": 101, \"description\": \"Grocer, \\\"Fresh\\\"\", \"payment\": 12.5, "
        "\"deposit\": 0, \"payment_text\": \"12.50\", \"deposit_text\": \"\", \"balance\": 87.5, "
        "\"balance_text\": \"87.50\", \"visible\": true},\n"
        "  {\"r\": \"\", \"date\": \"12/31/04\", \"sort_date\": \"20041231\", \"year\": 2004, \"day\": 366, "
        "\"num\": \"7777\", \"num_value\": 65535, \"description\": \"\", \"payment\": 0, "
        "\"deposit\": 0.3, \"payment_text\": \"\", \"deposit_text\": \"0.30\", "
        "\"balance\": 87.8, \"balance_text\": \"87.80\", \"visible\": true}\n"
        "]}\n";
    EXPECT_EQ(Export({"BRASS1.BLF"}), expected);
}

// The numbers are the cents the register shows, whatever a double's sum carries past them.
TEST_F(ExportTest, JsonAmountsAreCents) {
    // Each deposit is paired with the exact JSON number expected: 12.345 rounds to 12.35, 0.004 to
    // 0, whole amounts have no decimals, and infinity becomes null because JSON has no number for
    // it.
    struct Case {
        double deposit;
        const char* number;
    } cases[] = {
        {84.56, "84.56"}, {0.1 + 0.2, "0.3"},     {100, "100"},      {12.345, "12.35"},
        {0.004, "0"},     {20000000, "20000000"}, {1e300, "1e+300"}, {HUGE_VAL, "null"},
    };
    for (const Case& c : cases) {
        AccountHeader header = MakeHeader();
        // Rounds to zero cents, and must be written as 0 and not as -0.
        header.dStmtBalance = -0.004;
        WriteBytes("SAMPLE.BLF", AccountBytes(header, {MakeRecord("20041013", 0, c.deposit)}));
        const std::string json = Export({"SAMPLE.BLF"});
        // The comma after the number makes the match exact: without it an expected 0.3 would also
        // be found in 0.30000000000000004.
        EXPECT_NE(json.find(std::string("\"deposit\": ") + c.number + ","), std::string::npos) << json;
        EXPECT_NE(json.find("\"statement\": {\"balance\": 0,"), std::string::npos) << json;
    }
    // 1,000.10 less 915.54 is 84.56000000000006 as a double's sum.
    WriteBytes("SAMPLE.BLF",
               AccountBytes(MakeHeader(), {MakeRecord("20041013", 0, 1000.10), MakeRecord("20041014", 915.54, 0)}));
    const std::string json = Export({"SAMPLE.BLF"});
    EXPECT_NE(json.find("\"ending_balance\": 84.56,"), std::string::npos) << json;
    // The opening quotation mark keeps this from matching ending_balance, so it checks the second
    // row's own balance.
    EXPECT_NE(json.find("\"balance\": 84.56,"), std::string::npos) << json;
}

TEST_F(ExportTest, CurrentViewAndDateFormat) {
    // The reconciled opening row is hidden in the current view, leaving 2 of 3 visible. JSON still
    // lists it, marked as not visible, and its 100 still counts as the opening balance. Format 1
    // puts the day first, so 12 October is 12/10/04.
    const std::string out = Export({"--view", "current", "--date-format", "1", "BRASS1.BLF"});
    EXPECT_NE(out.find("\"view\": \"current\", \"status\": 0, \"visible\": 2"), std::string::npos);
    EXPECT_NE(out.find("\"date\": \"12/10/04\""), std::string::npos);
    EXPECT_NE(out.find("\"visible\": false"), std::string::npos);
    EXPECT_NE(out.find("\"opening_balance\": 100"), std::string::npos);
}

// Without --date-format the dates are those the register shows for the account's folder.
TEST_F(ExportTest, DateFormatComesFromTheOptionsFileBesideTheAccount) {
    // Builds an options file of six 32-bit integers in the machine's own byte order; the first is
    // the date format, the one value that varies here.
    auto options = [](int32_t format) {
        const int32_t record[6] = {format, 1, 0, 0, 800, 600};
        return std::string(reinterpret_cast<const char*>(record), sizeof record);
    };
    fs::create_directory("other");
    fs::copy_file("BRASS1.BLF", "other/BRASS1.BLF");
    // The working folder gets format 2, which none of the files in other/ uses, so reading the
    // wrong file would show as 04/10/12.
    WriteBytes("Options.dta", options(2));
    struct Case {
        std::string options;  // in other/, beside the account exported
        std::vector<std::string> args;
        const char* date;
    } cases[] = {
        {options(1), {"other/BRASS1.BLF"}, "12/10/04"},
        {options(3), {"other/BRASS1.BLF"}, "04/12/10"},
        {options(1), {"--date-format", "0", "other/BRASS1.BLF"}, "10/12/04"},
        {options(7), {"other/BRASS1.BLF"}, "10/12/04"},  // no format of the four
        {"", {"other/BRASS1.BLF"}, "10/12/04"},
        {std::string("\x01", 1), {"other/BRASS1.BLF"}, "12/10/04"},  // short: the bytes it has
        {options(1), {"BRASS1.BLF"}, "04/10/12"},                    // the current folder's, not other/'s
    };
    // For 12 October 2004 the formats give 10/12/04 (0), 12/10/04 (1), 04/10/12 (2) and 04/12/10
    // (3), four different texts, so each result tells which format was used. An explicit
    // --date-format wins over the file.
    for (const Case& c : cases) {
        WriteBytes("other/Options.dta", c.options);
        const std::string json = Export(c.args);
        EXPECT_NE(json.find(std::string("\"date\": \"") + c.date + "\""), std::string::npos) << c.args.back();
        // Exporting must leave the options file byte for byte as it was, even when it is short or
        // holds a format out of range.
        EXPECT_EQ(ReadBytes("other/Options.dta"), c.options);
    }
    fs::remove("other/Options.dta");
    // With no file beside the account the format falls back to 0; the Options.dta still in the
    // working folder is not used in its place.
    EXPECT_NE(Export({"other/BRASS1.BLF"}).find("\"date\": \"10/12/04\""), std::string::npos);
    EXPECT_FALSE(fs::exists("other/Options.dta"));  // read, never made
}

TEST_F(ExportTest, CsvIsRfc4180WithIsoDatesAndTheRunningBalance) {
    // The reconciled row is left out, but the running balance still starts from its 100, so the
    // first line shows 87.50. Fields with a comma or quotation mark are quoted, with inner marks
    // doubled, and lines end in CR LF.
    EXPECT_EQ(Export({"--format", "csv", "--view", "current", "BRASS1.BLF"}),
              "Reconciled,Date,Num,Description,Payment,Deposit,Balance\r\n"
              ",2004-10-13,101,\"Grocer, \"\"Fresh\"\"\",12.50,0.00,87.50\r\n"
              ",2004-12-31,7777,,0.00,0.30,87.80\r\n");
}

TEST_F(ExportTest, QifIsABankRegister) {
    // One signed T amount replaces the two columns, so the payment of 12.50 becomes -12.50. A
    // reconciled row gets CX, and an empty number or description gives no N or P line at all.
    EXPECT_EQ(Export({"--format", "qif", "BRASS1.BLF"}),
              "!Type:Bank\n"
              "D10/12/2004\nT100.00\nCX\nPOPENING BALANCE\n^\n"
              "D10/13/2004\nT-12.50\nN101\nPGrocer, \"Fresh\"\n^\n"
              "D12/31/2004\nT0.30\nN7777\n^\n");
}

TEST_F(ExportTest, FailuresAreReportedWithTheSystemsMessages) {
    struct Case {
        std::vector<std::string> args;
        const char* text;
    } cases[] = {
        {{"missing.BLF"}, "Unable to open account for reading."},
        {{"--format", "xml", "BRASS1.BLF"}, "unknown format"},
        {{"--date-format", "4", "BRASS1.BLF"}, "the date format is 0, 1, 2 or 3"},
        {{}, "no account file given"},
        {{"--view"}, "--view needs a value"},
        {{"BRASS1.BLF", "--format"}, "--format needs a value"},
    };
    for (const Case& c : cases) {
        // The sink keeps its boxes between exports, so it is emptied for each case; otherwise the
        // count of one below would fail from the second case on.
        messages.Clear();
        // A refusal writes nothing to the output, not even the start of a document.
        EXPECT_EQ(Export(c.args, 1), "");
        // This has to be an ASSERT, because the next line reads the first box.
        ASSERT_EQ(messages.boxes().size(), 1u);
        EXPECT_NE(messages.boxes()[0].text.find(c.text), std::string::npos) << messages.boxes()[0].text;
    }
    // This message is compared whole, to show that the name of the file is added in parentheses.
    WriteBytes("SAMPLE.BLF", "not an account");
    messages.Clear();
    Export({"SAMPLE.BLF"}, 1);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text, "This is not a Brassleaf file or the file has been damaged! (SAMPLE.BLF)");
}

TEST_F(ExportTest, OptionsTakeTheirValueAfterAnEqualsSignAndHelpPrintsUsage) {
    EXPECT_EQ(Export({"--format=csv", "--view=current", "BRASS1.BLF"}),
              Export({"--format", "csv", "--view", "current", "BRASS1.BLF"}));
    EXPECT_EQ(Export({"--date-format=1", "BRASS1.BLF"}), Export({"--date-format", "1", "BRASS1.BLF"}));
    const std::string help = Export({"--help"});
    // A search from position 0 backwards can match only at the start, so this checks that the help
    // begins with the usage line.
    EXPECT_EQ(help.rfind("usage: brassleaf-export", 0), 0u);
    EXPECT_NE(help.find("--format=csv"), std::string::npos);
    EXPECT_NE(help.find("--format json|csv|qif|pdf"), std::string::npos);
    EXPECT_NE(help.find("Options.dta"), std::string::npos);
    // The whole output must match: one line with a version of at least two numbers, then a line
    // end and nothing more.
    EXPECT_TRUE(std::regex_match(Export({"--version"}), std::regex("brassleaf-export [0-9]+\\.[0-9]+[^\n]*\n")));
    EXPECT_TRUE(messages.boxes().empty());
    // An empty value is refused, and so is a value given to an option that takes none; both exit
    // with 1.
    Export({"--format=", "BRASS1.BLF"}, 1);
    Export({"--help=yes"}, 1);
}

TEST_F(ExportTest, UndatedRowsAreNoTransactionsInCsvOrQif) {
    // The empty new row at the end, and the only row of a header-only file.
    AcctRecord empty{};
    // The payment of 1 against no opening balance gives -1.00, and the undated second record must
    // add no line of its own.
    WriteBytes("SAMPLE.BLF", AccountBytes(MakeHeader(), {MakeRecord("20041013", 1, 0, false, "x"), empty}));
    WriteBytes("NEW.BLF", BytesOf(MakeHeader()));
    EXPECT_EQ(Export({"--format", "csv", "SAMPLE.BLF"}),
              "Reconciled,Date,Num,Description,Payment,Deposit,Balance\r\n,2004-10-13,,x,1.00,0.00,-1.00\r\n");
    EXPECT_EQ(Export({"--format", "csv", "NEW.BLF"}), "Reconciled,Date,Num,Description,Payment,Deposit,Balance\r\n");
    EXPECT_EQ(Export({"--format", "qif", "NEW.BLF"}), "!Type:Bank\n");
    // JSON does keep the undated row: a file with a header and no records is shown with one
    // visible row, while csv and qif give only their heading.
    EXPECT_NE(Export({"NEW.BLF"}).find("\"visible\": 1"), std::string::npos);
}

TEST_F(ExportTest, AmountsNoFieldCanShowAreRefusedByCsvAndQif) {
    // Values too large for an amount field, of either sign, as well as NaN and infinity, each
    // stored as a payment before a sound second row.
    for (double damaged : {1e300, -1e300, std::nan(""), HUGE_VAL, 9e88}) {
        WriteBytes("SAMPLE.BLF",
                   AccountBytes(MakeHeader(), {MakeRecord("20041013", damaged, 0), MakeRecord("20041014", 0, 5)}));
        for (const char* format : {"csv", "qif"}) {
            messages.Clear();
            // The output stays empty although the second row could be written, so a damaged amount
            // must be found before the first piece goes out.
            EXPECT_EQ(Export({"--format", format, "SAMPLE.BLF"}, 1), "") << damaged;
            ASSERT_EQ(messages.boxes().size(), 1u);
            EXPECT_EQ(messages.boxes()[0].caption, "File Error");
            EXPECT_NE(messages.boxes()[0].text.find("(SAMPLE.BLF)"), std::string::npos);
        }
        // JSON carries it as null or a number, its texts as the overflow text.
        const std::string json = Export({"SAMPLE.BLF"});
        EXPECT_NE(json.find("\"payment_text\": \"" + AmountDisplay(damaged) + "\""), std::string::npos);
        // The export itself succeeds, since Export expects 0 here; the trouble is told by the
        // status field inside the JSON.
        EXPECT_NE(json.find("\"status\": 2"), std::string::npos);
        if (!std::isnan(damaged)) {  // the sign of a NaN balance is the hardware's
            // The first row's balance is zero less the payment, hence the minus sign.
            EXPECT_NE(json.find("\"balance_text\": \"" + BalanceDisplay(-damaged) + "\""), std::string::npos);
        }
    }
    // 20,000,000.00 is a plain amount, however far past the register's limits.
    WriteBytes("SAMPLE.BLF", AccountBytes(MakeHeader(), {MakeRecord("20041013", 0, 20000000.0)}));
    EXPECT_EQ(
        Export({"--format", "csv", "SAMPLE.BLF"}),
        "Reconciled,Date,Num,Description,Payment,Deposit,Balance\r\n,2004-10-13,,,0.00,20000000.00,20000000.00\r\n");
}

TEST_F(ExportTest, TextsStopAtTheirWidthsWithoutTerminators) {
    AccountHeader header = MakeHeader();
    // These fields are filled to their last byte, so a reader that looked for a terminator would
    // run on into the bytes that follow.
    std::memset(header.szAcctName, 'a', sizeof header.szAcctName);
    AcctRecord record = MakeRecord("20041013", 1, 0);
    std::memset(record.szAcctR, 'R', sizeof record.szAcctR);
    std::memset(record.szAcctDesc, 'd', sizeof record.szAcctDesc);
    std::memset(record.szAcctDate, '9', sizeof record.szAcctDate);
    WriteBytes("SAMPLE.BLF", AccountBytes(header, {record}));
    const std::string out = Export({"SAMPLE.BLF"});
    // The closing quotation mark in the search makes the length exact: 88 characters for the name,
    // and 89 for the description below.
    EXPECT_NE(out.find("\"account\": \"" + std::string(88, 'a') + "\""), std::string::npos);
    EXPECT_NE(out.find("\"description\": \"" + std::string(89, 'd') + "\""), std::string::npos);
    EXPECT_NE(out.find("\"r\": \"R\""), std::string::npos);
    EXPECT_NE(out.find("\"sort_date\": \"99999999\""), std::string::npos);
    // The date is cut up by position and not checked against a calendar, so eight 9s come out as
    // 99/99/99.
    EXPECT_NE(out.find("\"date\": \"99/99/99\""), std::string::npos);
}

TEST_F(ExportTest, NeverTouchesTheAccountFile) {
    // Leaves the owner only the right to read, so the comparison of modes below would catch an
    // export that made the file writable and left it so.
    fs::permissions("BRASS1.BLF", fs::perms::owner_read);
    const std::string before = ReadBytes("BRASS1.BLF");
    struct stat st_before {
    }, st_after{};
    ::stat("BRASS1.BLF", &st_before);
    for (const char* format : {"json", "csv", "qif"}) Export({"--format", format, "BRASS1.BLF"});
    ::stat("BRASS1.BLF", &st_after);
    EXPECT_EQ(ReadBytes("BRASS1.BLF"), before);
    EXPECT_EQ(st_after.st_mode, st_before.st_mode);
    EXPECT_EQ(st_after.st_mtim.tv_nsec, st_before.st_mtim.tv_nsec);
    // Any lock, backup or temporary file left behind would appear here as a second name.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"BRASS1.BLF"});
}

// The installed program: its standard output is the export, its status 0 or 1.
TEST_F(ExportTest, ProgramPrintsToStandardOutputAndExitsWithStatus) {
    // Runs a shell command, appends its standard output to `out` and returns its exit status, or
    // -1 when it did not end by exiting.
    auto run = [](const std::string& command, std::string* out) {
        FILE* pipe = ::popen(command.c_str(), "r");
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out->append(buffer, n);
        int status = ::pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string out, err_out;
    EXPECT_EQ(run(std::string(BRASSLEAF_EXPORT) + " --format csv BRASS1.BLF", &out), 0);
    // The program must print exactly what the in-process call returns, so the other tests' results
    // hold for it too.
    EXPECT_EQ(out, Export({"--format", "csv", "BRASS1.BLF"}));
    // Both streams are joined, so the comparison also shows that nothing but the message is
    // printed.
    EXPECT_EQ(run(std::string(BRASSLEAF_EXPORT) + " missing.BLF 2>&1", &err_out), 1);
    EXPECT_EQ(err_out, "File Error: Unable to open account for reading. (missing.BLF)\n");
}

// An amount's JSON number and text made from one conversion are those of the register's own
// functions, at the range's edges, past them and anywhere between.
TEST_F(ExportTest, AmountFormsAreTheRegistersTexts) {
    // The values near ten million lie on both sides of a rounding step: 9999999.994 rounds to
    // 9999999.99, while 9999999.996 rounds up to 10000000.00. Values such as 2.675 and 1.005 are
    // held slightly below the half cent they seem to be.
    std::vector<double> values = {0.0,         -0.0,       0.001,        -0.004,     0.005,        0.125,
                                  2.675,       1.005,      -12.345,      9999999.99, -9999999.99,  9999999.994,
                                  9999999.996, 10000000.0, 999999999.99, 1e9,        -1e9,         1e300,
                                  HUGE_VAL,    -HUGE_VAL,  std::nan(""), 5e-324,     123456789.125};
    // A fixed seed, so a failure comes back on the next run.
    std::mt19937_64 random(5);
    for (int i = 0; i < 20000; ++i) {
        // Dividing by a power of ten from 0 to 11 spreads the values over many magnitudes; the
        // line after adds whole cents from -20,000,000.00 to 19,999,999.99. There the cast comes
        // before the subtraction, which would wrap in unsigned arithmetic.
        values.push_back(std::uniform_real_distribution<double>(-2e9, 2e9)(random) / std::pow(10.0, random() % 12));
        values.push_back(static_cast<double>(static_cast<int64_t>(random() % 4000000000) - 2000000000) / 100.0);
    }
    const auto text = [](auto write) {
        std::string written;
        ExportOutput out([&](std::string_view piece) { return written.append(piece), true; });
        write(out);
        out.Flush();
        return written;
    };
    for (double v : values) {
        // The flag changes only the text, which follows BalanceDisplay or AmountDisplay; the JSON
        // number must be the same either way.
        for (const bool balance : {false, true}) {
            const AmountForms forms(v, balance);
            EXPECT_EQ(text([&](ExportOutput& o) { forms.AppendNumber(o); }),
                      text([&](ExportOutput& o) { AppendJsonAmount(o, v); }))
                << v;
            EXPECT_EQ(text([&](ExportOutput& o) { forms.AppendText(o); }),
                      "\"" + (balance ? BalanceDisplay(v) : AmountDisplay(v)) + "\"")
                << v << " " << balance;
        }
    }
}

// The text formats read the account a block at a time and never build the list: their balances,
// totals, count and answer are the register's pass's over the list, to the bit, on accounts of
// every kind of amount and mark, in both views, across many blocks.
TEST_F(ExportTest, StreamedBalancesAreTheRegistersToTheBit) {
    std::mt19937_64 random(20);
    const double odd[] = {0.0,    -0.0, 0.0004, -0.0009999, 0.001,    9999999.99, 10000000.0,   1e300,
                          -1e300, 1e87, 0.125,  2.675,      HUGE_VAL, -HUGE_VAL,  std::nan(""), 5e-324};
    // Cents, the few thousandths the pass bands to zero, any double, and the damaged and the huge.
    const auto amount = [&] {
        // Of eight equal chances, one gives zero, two give cents up to 4999.99, one gives steps of
        // 0.0001 from -0.0010 to 0.0010, one gives any double within 100 of zero, and the
        // remaining three pick from `odd`.
        switch (random() % 8) {
            case 0:
                return 0.0;
            case 1:
            case 2:
                return static_cast<double>(random() % 500000) / 100.0;
            case 3:
                return static_cast<double>(static_cast<int>(random() % 21) - 10) / 10000.0;
            case 4:
                return std::uniform_real_distribution<double>(-100, 100)(random);
            default:
                return odd[random() % std::size(odd)];
        }
    };
    // The same value, or NaN for NaN: the sign of a NaN sum is the hardware's.
    const auto same = [](double a, double b) {
        // Comparing bytes tells -0.0 from 0.0, which == would call equal.
        return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
    };
    for (int round = 0; round < 400; ++round) {
        std::vector<AcctRecord> records;
        // Round 0 has no records, every other tenth round has up to 2999 so that reading crosses
        // blocks, and the rest have at most 5, where small edge cases come up often.
        const int n = round == 0 ? 0 : static_cast<int>(random() % (round % 10 == 0 ? 3000 : 6));
        for (int i = 0; i < n; ++i) {
            AcctRecord r = MakeRecord("20041013", amount(), amount(), random() % 3 == 0);
            if (random() % 50 == 0) r.szAcctR[0] = 'r';  // a damaged mark: not reconciled
            records.push_back(r);
        }
        WriteBytes("RANDOM.BLF", AccountBytes(MakeHeader(), records));
        for (const bool view_all : {true, false}) {
            AccountStream stream;
            ASSERT_TRUE(stream.Open("RANDOM.BLF"));
            // The account is walked twice: the first pass sums the opening balance, which the
            // second needs before it can give the first row's balance.
            export_pass::Opening opening;
            ASSERT_TRUE(stream.Walk([&](const AcctRecord& r) { opening.Add(r); }));
            export_pass::Running pass(view_all, opening.total);
            std::vector<double> balances;
            ASSERT_TRUE(stream.Walk([&](const AcctRecord& r) { balances.push_back(pass.Next(r)); }));

            // From here the same file goes through the register's own path, which works on
            // globals: ReadAccount reads the account named by file_name, and CheckBalance then
            // sets the balances, totals and count compared below.
            file_name = "RANDOM.BLF";
            AcctFile file;
            file.SetClearReadOnly(false);
            ASSERT_EQ(file.ReadAccount(), READ_OK);
            view_current = view_all ? 0 : 1;
            const int status = CheckBalance();
            std::size_t i = 0;
            for (const ListNode* node = list_h; node != nullptr; node = node->pNext, ++i) {
                // Stops before indexing past the streamed balances when the list is longer; the
                // count after the loop catches a list that is shorter.
                ASSERT_LT(i, balances.size());
                EXPECT_TRUE(same(balances[i], BalanceOf(node))) << round << " " << i << ": " << balances[i];
            }
            EXPECT_EQ(i, balances.size());
            EXPECT_TRUE(same(opening.total, opening_balance)) << round;
            EXPECT_TRUE(same(pass.Ending(), ending_balance)) << round;
            EXPECT_EQ(pass.Shown(), rec_count) << round;
            EXPECT_EQ(pass.Answer(opening.out), status) << round;
            // The list is global, so it is freed before the next view or round reads into it.
            ListClass::FreeList();
        }
    }
}

// The text formats are the tool's alone: neither its file nor the running process has a Qt
// library (the pdf's print library is its helper's).
TEST_F(ExportTest, TheTextFormatsLoadNoQtLibrary) {
    std::string linked;
    // The shell prints the status as text because the echo's own exit would hide it; 127 is the
    // shell's answer for a command it cannot find.
    FILE* ldd = ::popen(("ldd " + std::string(BRASSLEAF_EXPORT) + " 2>&1; echo status $?").c_str(), "r");
    char buffer[4096];
    std::size_t n;
    while (ldd != nullptr && (n = std::fread(buffer, 1, sizeof buffer, ldd)) > 0) linked.append(buffer, n);
    if (ldd != nullptr) ::pclose(ldd);
    if (linked.find("status 127") != std::string::npos) GTEST_SKIP() << "ldd is not installed";
    EXPECT_EQ(linked.find("Qt"), std::string::npos) << linked;

    // A csv larger than a pipe holds: the tool waits on its output while its maps are read.
    std::string bytes = BytesOf(MakeHeader());
    const std::string record = BytesOf(MakeRecord("20041013", 1.25, 0, false, "Grocer"));
    // Even the shortest format, qif, takes at least 29 bytes a row here, so 20000 rows give
    // 580,000 bytes or more.
    for (int i = 0; i < 20000; ++i) bytes += record;
    WriteBytes("LARGE.BLF", bytes);
    for (const char* format : {"json", "csv", "qif"}) {
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        // The parent must close its own copy of the write end after this, or its last read would
        // wait for ever instead of seeing the end of the output.
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::execl(BRASSLEAF_EXPORT, BRASSLEAF_EXPORT, "--format", format, "LARGE.BLF", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        // Blocks until the first output arrives, which proves the exec is done. The child then
        // stalls on the full pipe, so its maps can be read while it is alive.
        ASSERT_GT(::read(out[0], buffer, sizeof buffer), 0) << format;  // running, and past its start
        std::string maps = ReadBytes("/proc/" + std::to_string(child) + "/maps");
        // The maps of an ended process read as empty, and an empty text would pass the Qt check
        // below without proving anything.
        EXPECT_NE(maps.find("r-xp"), std::string::npos) << format;  // the child's own, still running
        EXPECT_EQ(maps.find("Qt"), std::string::npos) << format << "\n" << maps;
        std::size_t total = 0;
        ssize_t got;
        while ((got = ::read(out[0], buffer, sizeof buffer)) > 0) total += static_cast<std::size_t>(got);
        ::close(out[0]);
        // The wait comes after the pipe is drained, since a child still blocked on its output
        // would not end.
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << format;
        // The total leaves out the first read, so more than 65536 bytes were still to come when
        // the maps were examined.
        EXPECT_GT(total, 65536u) << format;
    }
}

// An account larger than the memory the process may have is refused with the program's own message,
// never ended by an uncaught exception; with a little more memory the stream goes through.
TEST_F(ExportTest, AccountLargerThanTheMemoryLimitIsRefusedPlainly) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than any such limit";
#else
    std::string bytes = BytesOf(MakeHeader());
    const std::string record = BytesOf(MakeRecord("20041013", 1.25, 0, false, "Grocer"));
    for (int i = 0; i < 300000; ++i) bytes += record;
    WriteBytes("LARGE.BLF", bytes);
    // Under a limit of `megabytes` of address space: the tool's status and what it printed.
    const auto run = [](int megabytes, const std::string& args, std::string* err) {
        // ulimit -v counts in kilobytes, so 20 MB is passed as 20480, and it binds only the shell
        // started here and the tool under it. Standard error is sent to the pipe before standard
        // output is discarded; in the other order both would be lost.
        const std::string command =
            "ulimit -v " + std::to_string(megabytes * 1024) + "; " + BRASSLEAF_EXPORT + " " + args + " 2>&1 >/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        err->clear();
        char buffer[512];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) err->append(buffer, n);
        // This is the raw wait status, to be taken apart by the caller; the search for `base`
        // needs only to know whether it is zero.
        return ::pclose(pipe);
    };
    // The tool itself takes address space before any account does: the limits start from the
    // smallest in which it runs at all.
    int base = 20;
    std::string err;
    while (base < 2000 && run(base, "--help", &err) != 0) base += 10;
    ASSERT_LT(base, 2000) << err;
    // Small extras leave little room for the account and larger ones more. Which of them succeed
    // depends on the machine, so both outcomes are accepted for each.
    for (int extra : {10, 30, 40, 50, 70}) {
        const int megabytes = base + extra;
        const int status = run(megabytes, "--view current LARGE.BLF", &err);
        ASSERT_TRUE(WIFEXITED(status)) << megabytes << " MB: " << err;
        const int code = WEXITSTATUS(status);
        // A tool ended by an abort gives neither: the shell reports a signal as 128 plus its
        // number, so 134 for SIGABRT.
        EXPECT_TRUE(code == 0 || code == 1) << megabytes << " MB: " << code << " " << err;
        if (code == 1) {
            // The whole of standard error is compared, so any extra text from the runtime library
            // would fail here.
            EXPECT_EQ(err, "File Error: There is not enough memory to open this account. (LARGE.BLF)\n");
        }
    }
#endif
}

}  // namespace
