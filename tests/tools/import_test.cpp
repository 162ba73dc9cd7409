// brassleaf-import: each format's awkward cases as tables over small files of our own making,
// the round trips through the export, adding to an account with duplicates, and every refusal
// leaving the target as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>

#include "ledger/bounded_text.h"
#include "ledger/testing/node_limit.h"
#include "platform/fault_injection.h"
#include "platform/file_lock.h"
#include "platform/message.h"
#include "tests/support/account_bytes.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/import_run.h"
#include "tools/import/bank_text.h"
#include "tools/import/import_command.h"
#include "tools/import/readers.h"

namespace {

struct Tx {
    std::string date;
    double payment, deposit;
    std::string num, desc, r;
};

std::vector<Tx> Transactions(const std::string& file) {
    const std::string bytes = ReadBytes(file);
    std::vector<Tx> out;
    for (std::size_t at = 128; at + 128 <= bytes.size(); at += 128) {
        AcctRecord r;
        std::memcpy(&r, bytes.data() + at, sizeof r);
        out.push_back({std::string(FieldText(r.szAcctDate)), r.dAcctPaym, r.dAcctDepos,
                       std::string(FieldText(r.szAcctNum)), std::string(FieldText(r.szAcctDesc)),
                       std::string(FieldText(r.szAcctR))});
    }
    return out;
}

class ImportTest : public ::testing::Test, protected ImportRun {
  protected:
    void TearDown() override { LimitNodesForTesting(0); }  // a failed check must not starve the next test
    static std::string AccountName(const std::string& file) {
        AccountHeader header;
        std::memcpy(&header, ReadBytes(file).data(), sizeof header);
        return std::string(header.szAcctName, strnlen(header.szAcctName, sizeof header.szAcctName));
    }
};

TEST(BankText, DatesInTheFormsBanksWrite) {
    struct Case {
        const char* text;
        DateOrder order;
        const char* expected;
    } cases[] = {
        {"12/31/2025", DateOrder::Unknown, "20251231"},
        {"12/31/25", DateOrder::Unknown, "20251231"},
        {"12/31'25", DateOrder::Unknown, "20251231"},
        {" 1/ 5'99", DateOrder::Unknown, "19990105"},
        {"31.12.2025", DateOrder::Unknown, "20251231"},
        {"05.04.2025", DateOrder::Unknown, "20250405"},
        {"05/04/2025", DateOrder::Unknown, "20250504"},
        {"05/04/2025", DateOrder::DMY, "20250405"},
        {"2025-12-31", DateOrder::Unknown, "20251231"},
        {"20251231120000.000[-5:EST]", DateOrder::YMD, "20251231"},
        {"02/30/2025", DateOrder::Unknown, ""},
        {"yesterday", DateOrder::Unknown, ""},
        {"02/29/2024", DateOrder::Unknown, "20240229"},
        {"\t3 /4/ 2026 ", DateOrder::Unknown, "20260304"},
        {"1 2/01/2025", DateOrder::Unknown, ""},
        {"1//2025", DateOrder::Unknown, ""},
        {"1/2/3/4", DateOrder::Unknown, ""},
        {"12/31/2025/", DateOrder::Unknown, ""},
        // a time of day after the date
        {"2026-01-02T10:30:00", DateOrder::Unknown, "20260102"},
        {"2025-12-31 14:22:01", DateOrder::Unknown, "20251231"},
        {"12/31/2025 10:30 AM", DateOrder::Unknown, "20251231"},
        {"05/04/2025 00:00", DateOrder::DMY, "20250405"},
        {"10:30", DateOrder::Unknown, ""},
        // the month by name settles day and month whatever the order given
        {"31 Dec 2025", DateOrder::MDY, "20251231"},
        {"01-Dec-25", DateOrder::Unknown, "20251201"},
        {"Dec 31, 2025", DateOrder::DMY, "20251231"},
        {"december 5 2025", DateOrder::Unknown, "20251205"},
        {"Sept. 5, 2026", DateOrder::Unknown, "20260905"},
        {"2025 Dec 31", DateOrder::Unknown, "20251231"},
        {"Feb 30, 2024", DateOrder::Unknown, ""},
        {"31 Dem 2025", DateOrder::Unknown, ""},
        {"Dec 2025", DateOrder::Unknown, ""},
        {"Mon 31 Dec 2025", DateOrder::Unknown, ""},
        {"31 Dec 202", DateOrder::Unknown, ""},
        {"Dec 31 2025 extra", DateOrder::Unknown, ""},
        // the month named in the common European languages, in full or cut short, with or
        // without the abbreviation's point, in any case
        {"31 Dez 2025", DateOrder::MDY, "20251231"},
        {"3 M\xC3\xA4rz 2026", DateOrder::Unknown, "20260303"},
        {"3. M\xC3\x84RZ 2026", DateOrder::Unknown, "20260303"},
        {"2 J\xC3\xA4nner 2026", DateOrder::Unknown, "20260102"},
        {"15 Okt. 2025", DateOrder::Unknown, "20251015"},
        {"5 f\xC3\xA9vr. 2026", DateOrder::MDY, "20260205"},
        {"5 F\xC3\x89VR 2026", DateOrder::Unknown, "20260205"},
        {"5 f\xC3\xA9vrier. 2026", DateOrder::Unknown, "20260205"},
        {"2 janv. 2026", DateOrder::Unknown, "20260102"},
        {"1 ao\xC3\xBBt 2025", DateOrder::Unknown, "20250801"},
        {"10 juil. 2025", DateOrder::Unknown, "20250710"},
        {"31 d\xC3\xA9"
         "cembre 2025",
         DateOrder::Unknown, "20251231"},
        {"12 mrt 2026", DateOrder::MDY, "20260312"},
        {"20 mei 2026", DateOrder::Unknown, "20260520"},
        {"15 oktober 2025", DateOrder::Unknown, "20251015"},
        {"7 dic 2025", DateOrder::Unknown, "20251207"},
        {"4 ene. 2026", DateOrder::Unknown, "20260104"},
        {"30 septiembre 2025", DateOrder::Unknown, "20250930"},
        {"1 set 2025", DateOrder::Unknown, "20250901"},
        {"1 sett 2025", DateOrder::Unknown, "20250901"},
        {"4 giu 2025", DateOrder::Unknown, "20250604"},
        {"15 out 2025", DateOrder::Unknown, "20251015"},
        {"9 fev 2026", DateOrder::Unknown, "20260209"},
        {"2 mar\xC3\xA7o 2026", DateOrder::Unknown, "20260302"},
        {"31-dez-25", DateOrder::Unknown, "20251231"},
        {"Mai 5, 2026", DateOrder::DMY, "20260505"},
        {"Dec 31, 2025", DateOrder::Unknown, "20251231"},
        // near a name is no name
        {"31 D\xC3\xA9z 2025", DateOrder::Unknown, ""},
        {"5 f\xC3\xA9vri 2026", DateOrder::Unknown, ""},
        {"31 Dezemberdezemberdezember 2025", DateOrder::Unknown, ""},
        {"31 \xC3 2025", DateOrder::Unknown, ""},
        {"31 ma\xC3 2025", DateOrder::Unknown, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseBankDate(c.text, c.order).Text(), c.expected) << c.text;
}

TEST(BankText, AmountsWithSeparators) {
    struct Case {
        const char* text;
        char decimal;
        bool ok;
        std::int64_t cents;
        bool rounded = false;
    } cases[] = {{"1,234.56", '.', true, 123456},
                 {"-1,234.56", '.', true, -123456},
                 {"1.234,56", ',', true, 123456},
                 {"-12,5", ',', true, -1250},
                 {"+7", '.', true, 700},
                 {"12a", '.', false, 0},
                 {"", '.', false, 0},
                 {"1.2.3", '.', false, 0},
                 {"1.234,5", '.', false, 0},
                 {"$0.07", '.', true, 7},
                 {"999,999.99", '.', true, 99999999},
                 {"(1,234.56)", '.', true, -123456},
                 {"( $7 )", '.', true, -700},
                 {"(-7)", '.', false, 0},
                 {"(7", '.', false, 0},
                 // currency signs on either side of the sign or the number, UTF-8 or Windows-1252
                 {"-$4.50", '.', true, -450},
                 {"$-4.50", '.', true, -450},
                 {"\xC2\xA3"
                  "7",
                  '.', true, 700},
                 {"-1.234,50 \xE2\x82\xAC", ',', true, -123450},
                 {"7 \x80", '.', true, 700},
                 {"$$7", '.', false, 0},
                 {"$", '.', false, 0},
                 // no-break spaces between thousands
                 {"1\xC2\xA0"
                  "234,56",
                  ',', true, 123456},
                 {"1\xE2\x80\xAF"
                  "234,56",
                  ',', true, 123456},
                 // a thousands mark needs three digits after it
                 {"12,50", '.', false, 0},
                 {"1,2345.00", '.', false, 0},
                 {",123", '.', false, 0},
                 {"1,23,456.78", '.', true, 12345678},
                 // more decimals than cents: rounded half away from zero, from the digits
                 {"1234567890.123456789", '.', true, 123456789012, true},
                 {"0.000000000000000000000001", '.', true, 0, true},
                 {"-995.4190396554627", '.', true, -99542, true},
                 {"+00000000000115.8331", '.', true, 11583, true},
                 {"1.005", '.', true, 101, true},
                 {"-1.005", '.', true, -101, true},
                 {"2.675", '.', true, 268, true},
                 {"0.1249", '.', true, 12, true},
                 {"12.500", '.', true, 1250},
                 {"99999999999999999999999", '.', true, BankAmount::kHuge},
                 // a zero with a payment's sign is zero, never the negative zero
                 {"-0.00", '.', true, 0},
                 {"(0.00)", '.', true, 0},
                 {"-0,00 \xE2\x82\xAC", ',', true, 0},
                 {"-0.0000000000000000000", '.', true, 0}};
    for (const Case& c : cases) {
        BankAmount v;
        EXPECT_EQ(ParseBankAmount(c.text, c.decimal, &v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v.cents, c.cents) << c.text;
            EXPECT_EQ(v.rounded, c.rounded) << c.text;
        }
    }
}

TEST(BankText, TheDecimalMarkOfAnAmount) {
    struct Case {
        const char* text;
        bool comma_usual;
        char expected;
    } cases[] = {{"12,50", false, ','}, {"-12,5 \xE2\x82\xAC", false, ','}, {"1,234", false, '.'},
                 {"1,234", true, ','},  {"1.234,56", false, ','},           {"1,234.56", true, '.'},
                 {"12", true, '.'},     {"1,234,567", false, '.'}};
    for (const Case& c : cases) EXPECT_EQ(DecimalMarkOf(c.text, c.comma_usual), c.expected) << c.text;
}

TEST_F(ImportTest, QifWithSplitsAccountsMemosAndClearedMarks) {
    WriteBytes("bank.qif",
               "\xEF\xBB\xBF!Account\r\nNEveryday Checking\r\nTBank\r\n^\r\n!Type:Bank\r\n"
               "D12/31'25\r\nT-1,234.50\r\nN101\r\nPRent \"Maple\", Inc.\r\nMDecember\r\nCX\r\n^\r\n"
               "D1/ 2/26\r\nNATM\r\nPCash\r\nT-40,00\r\nC*\r\n^\r\n"
               "D01/03/2026\r\nPGrocer\r\nSFood\r\n$-10.10\r\nSHouse\r\n$-20.20\r\n^\r\n"
               "!Account\r\nNSavings\r\nTBank\r\n^\r\n!Type:Bank\r\nD01/04/2026\r\nT500\r\nPInterest\r\n^\r\n");
    ASSERT_EQ(Import({"--new", "NEW.BLF", "bank.qif"}), 0) << Told();
    const auto txs = Transactions("NEW.BLF");
    ASSERT_EQ(txs.size(), 4u);  // the opening balance and the first account's three
    EXPECT_EQ(txs[0].desc, "OPENING BALANCE");
    EXPECT_EQ(txs[0].date, "20251230");  // the day before the earliest
    EXPECT_EQ(txs[1].date, "20251231");
    EXPECT_EQ(txs[1].payment, 1234.5);
    EXPECT_EQ(txs[1].num, "101");
    EXPECT_EQ(txs[1].desc, "Rent \"Maple\", Inc. - December");
    EXPECT_EQ(txs[1].r, "R");
    EXPECT_EQ(txs[2].payment, 40.0);                       // a decimal comma, as European programs write it
    EXPECT_EQ(txs[2].num, "");                             // ATM is not a number
    EXPECT_EQ(txs[2].r, "");                               // cleared (*) is not reconciled
    EXPECT_EQ(txs[3].payment, 30.30);                      // the splits summed to the cent, as 30.30 is typed
    EXPECT_NE(report.find("Savings"), std::string::npos);  // named as left out
    EXPECT_EQ(AccountName("NEW.BLF"), "Everyday Checking");
}

TEST_F(ImportTest, OfxOneAndTwoWithTheBanksLedgerBalance) {
    const std::string body =
        "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20260105120000[-5:EST]<TRNAMT>-25.00<CHECKNUM>0000001042<NAME>Water &amp; "
        "Sewer"
        "<MEMO>Bill</STMTTRN>\n"
        "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20260103<TRNAMT>1000.00<NAME>Payroll</STMTTRN>\n";
    const std::string sgml = "OFXHEADER:100\nDATA:OFXSGML\n\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>\n" +
                             body + "</BANKTRANLIST><LEDGERBAL><BALAMT>1975.00<DTASOF>20260106</LEDGERBAL></OFX>\n";
    std::string unclosed = sgml;
    for (auto p = unclosed.find("</STMTTRN>"); p != std::string::npos; p = unclosed.find("</STMTTRN>"))
        unclosed.erase(p, 10);
    const std::string xml = "<?xml version=\"1.0\"?>\n<?OFX OFXHEADER=\"200\"?>\n" + sgml.substr(sgml.find("<OFX>"));
    // Tags in any case, and a list left open up to the balance.
    std::string mixed = unclosed;
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"<NAME>", "<name>"},
                                   {"<TRNAMT>", "<TrnAmt>"},
                                   {"<STMTTRN>", "<stmttrn>"},
                                   {"</BANKTRANLIST>", ""},
                                   {"<BALAMT>", "<balamt>"}})
        for (auto p = mixed.find(from); p != std::string::npos; p = mixed.find(from)) mixed.replace(p, from.size(), to);
    // Decimal commas, as OFX allows, and a card's statement after the account's: left out.
    std::string two = sgml;
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"-25.00", "-25,00"}, {"1975.00", "1975,00"}})
        two.replace(two.find(from), from.size(), to);
    two.insert(two.find("</OFX>"),
               "<CREDITCARDMSGSRSV1><CCSTMTTRNRS><CCSTMTRS><CCACCTFROM><ACCTID>4321</CCACCTFROM><BANKTRANLIST>"
               "<STMTTRN><DTPOSTED>20260104<TRNAMT>-99.00<NAME>Card</STMTTRN></BANKTRANLIST>"
               "<LEDGERBAL><BALAMT>-99.00<DTASOF>20260106</LEDGERBAL></CCSTMTRS>");
    int n = 0;
    for (const std::string& text : {sgml, unclosed, xml, mixed, two}) {
        const std::string input = "stmt" + std::to_string(n) + ".ofx", out = "OFX" + std::to_string(n++) + ".BLF";
        WriteBytes(input, text);
        ASSERT_EQ(Import({"--new", out, input}), 0) << Told();
        const auto txs = Transactions(out);
        ASSERT_EQ(txs.size(), 3u) << input;
        // 1,975.00 at the bank, less the 975.00 imported: the account ends where the bank does.
        EXPECT_EQ(txs[0].deposit, 1000.0) << input;
        EXPECT_EQ(txs[1].desc, "Payroll");
        EXPECT_EQ(txs[2].desc, "Water & Sewer - Bill");
        EXPECT_EQ(txs[2].num, "1042");
        EXPECT_EQ(report.find("the account \"4321\" was left out (--account \"4321\" takes it)") != std::string::npos,
                  text == two)
            << report;
    }
    // Entities decoded once, numeric ones too; an ampersand of no entity stays.
    WriteBytes("ents.ofx",
               "<?xml version=\"1.0\"?>\n<OFX><BANKTRANLIST><STMTTRN><DTPOSTED>20260103<TRNAMT>-1"
               "<NAME>Caf&#233; &amp;lt;AT&T&gt; &#x20AC;5 &#0; &#xD800;</NAME></STMTTRN></BANKTRANLIST></OFX>\n");
    ASSERT_EQ(Import({"--new", "ENTS.BLF", "ents.ofx"}), 0) << Told();
    EXPECT_EQ(Transactions("ENTS.BLF")[1].desc,
              "Caf\xE9 &lt;AT&T> \x80"
              "5 &#0; &#xD800;");
    // The opening balance is the ledger's digits less the transactions', to the cent: 0.30 less
    // 0.10 and 0.20 is no payment of 0.0000000000000000555.
    WriteBytes("cents.ofx",
               "OFXHEADER:100\n\n<OFX><BANKTRANLIST>\n<STMTTRN><DTPOSTED>20260103<TRNAMT>0.10<NAME>A\n"
               "<STMTTRN><DTPOSTED>20260104<TRNAMT>0.20<NAME>B\n</BANKTRANLIST>"
               "<LEDGERBAL><BALAMT>0.30<DTASOF>20260106</LEDGERBAL></OFX>\n");
    ASSERT_EQ(Import({"--new", "CENTS.BLF", "cents.ofx"}), 0) << Told();
    const auto txs = Transactions("CENTS.BLF");
    ASSERT_EQ(txs.size(), 3u);
    EXPECT_EQ(txs[0].payment, 0.0);
    EXPECT_EQ(txs[0].deposit, 0.0);
}

TEST_F(ImportTest, CsvFoundByColumnNames) {
    struct Case {
        std::string text;
        std::vector<std::pair<double, double>> amounts;  // payment, deposit
        std::vector<std::string> descs;
    } cases[] = {
        {"Date,Description,Amount\r\n2026-01-02,\"Shop, the \"\"best\"\"\",-12.50\r\n2026-01-03,Refund,3\r\n",
         {{12.5, 0}, {0, 3}},
         {"Shop, the \"best\"", "Refund"}},
        {"Date;Name;Debit;Credit\n02.01.2026;Miete;1.200,00;\n03.01.2026;Gehalt;;2.500,50\n",
         {{1200, 0}, {0, 2500.5}},
         {"Miete", "Gehalt"}},
        {"date;payee;amount\n02/01/2026;Caf\xC3\xA9;-3,50\n", {{3.5, 0}}, {"Caf\xE9"}},
        // names qualified as banks qualify them: the first date, the two amount columns
        {"Transaction Date,Post Date,Transaction Description,Debit Amount,Credit Amount\n"
         "02/01/2026,03/01/2026,Rent,800.00,\n04/01/2026,05/01/2026,Salary,,2000\n",
         {{800, 0}, {0, 2000}},
         {"Rent", "Salary"}},
        {"Posting Date,Description,Amount (USD),Running Balance\n02/01/2026,Shop,-12.5,87.5\n", {{12.5, 0}}, {"Shop"}},
        // a spreadsheet's line naming the separator before the header
        {"sep=;\r\nDate;Payee;Amount\r\n02/01/2026;Smith, Jones and Co;-1,5\r\n", {{1.5, 0}}, {"Smith, Jones and Co"}},
        // a quoted decimal comma in a comma-separated file, a month by name, a pound sign
        {"Date,Description,Amount\n31 Dec 2025,Coffee,\"-4,50\"\n2 Jan 2026,Refund,\"\xC2\xA3"
         "1,234.00\"\n",
         {{4.5, 0}, {0, 1234}},
         {"Coffee", "Refund"}},
        // the two columns in the plural, or as the money's way
        {"Date,Narrative,Paid out,Paid in\n02/01/2026,Rent,800.00,\n", {{800, 0}}, {"Rent"}},
        {"Date,Description,Withdrawals ($),Deposits ($)\n02/01/2026,Salary,,2000\n", {{0, 2000}}, {"Salary"}},
        // amounts without a sign beside a type column that gives it
        {"Date,Description,Amount,Type\n02/01/2026,Rent,800.00,Debit\n03/01/2026,Pay,2000.00,CR\n"
         "04/01/2026,Shop,-5.00,DEBIT\n05/01/2026,Fix,+1.00,DR\n",
         {{800, 0}, {0, 2000}, {5, 0}, {0, 1}},
         {"Rent", "Pay", "Shop", "Fix"}},
        // the columns as the banks that write decimal commas name them
        {"Buchungstag;Verwendungszweck;Betrag (EUR)\n02.01.2026;Miete;\"-1.200,00\"\n", {{1200, 0}}, {"Miete"}},
        {"\"Datum\",\"Naam / Omschrijving\",\"Af Bij\",\"Bedrag (EUR)\"\n\"20260102\",\"Huur\",\"Af\",\"850,00\"\n"
         "\"20260103\",\"Salaris\",\"Bij\",\"2500,00\"\n",
         {{850, 0}, {0, 2500}},
         {"Huur", "Salaris"}},
        {"Date op\xC3\xA9ration;Libell\xC3\xA9;D\xC3\xA9"
         "bit;Cr\xC3\xA9"
         "dit\n02/01/2026;Loyer;700,00;\n",
         {{700, 0}},
         {"Loyer"}},
        // the account's details and a summary above the header
        {"Account,Everyday Checking\nDescription,,Summary Amt.\nBeginning balance,,\"1,000.00\"\n\n"
         "Date;Description;Amount\n02/01/2026;Shop;-1,5\n",
         {{1.5, 0}},
         {"Shop"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string input = "in" + std::to_string(n) + ".csv", out = "CSV" + std::to_string(n++) + ".BLF";
        WriteBytes(input, c.text);
        ASSERT_EQ(Import({"--date-order", "dmy", "--new", out, input}), 0) << Told() << c.text;
        const auto txs = Transactions(out);
        ASSERT_EQ(txs.size(), c.amounts.size() + 1) << c.text;
        for (std::size_t i = 0; i < c.amounts.size(); ++i) {
            EXPECT_EQ(txs[i + 1].payment, c.amounts[i].first) << c.text;
            EXPECT_EQ(txs[i + 1].deposit, c.amounts[i].second) << c.text;
            EXPECT_EQ(txs[i + 1].desc, c.descs[i]) << c.text;
        }
    }
}

// A column named by a money word and a reference, an identifier, an account or a balance holds
// a number that is no amount: it never competes with the amount, nor is taken for one.
TEST_F(ImportTest, CsvAmountsNeverComeFromReferencesIdsAccountsOrBalances) {
    struct Case {
        std::string text;
        double payment, deposit;
        const char* refusal;  // empty: read
    } cases[] = {
        {"Date,Payee,Payment Reference,Payment Amount\n2026-01-02,Shop,202003,12.50\n", 12.5, 0, ""},
        {"Date,Payee,Deposit Account,Deposit Amount\n2026-01-02,Pay,4711,100\n", 0, 100, ""},
        {"Date,Payee,Amount Ref,Amount Paid\n2026-01-02,Shop,202003,-7.25\n", 7.25, 0, ""},
        {"Date,Payee,Amount ID,Amount Paid\n2026-01-02,Shop,202003,-7.25\n", 7.25, 0, ""},
        {"Date,Payee,Credit IBAN,Credit Amount\n2026-01-02,Pay,DE89370400440532013000,8\n", 0, 8, ""},
        {"Date,Payee,Balance Amount,Amount Paid\n2026-01-02,Shop,1000.00,-7.25\n", 7.25, 0, ""},
        // the reference alone is no amount column at all
        {"Date,Payee,Payment Reference\n2026-01-02,Shop,202003\n", 0, 0, "line 1: the header row names no Date column"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string input = "ref" + std::to_string(n) + ".csv", out = "REF" + std::to_string(n++) + ".BLF";
        WriteBytes(input, c.text);
        messages.Clear();
        if (*c.refusal != '\0') {
            EXPECT_EQ(Import({"--new", out, input}), 1) << c.text;
            EXPECT_NE(Told().find(c.refusal), std::string::npos) << c.text << Told();
            continue;
        }
        ASSERT_EQ(Import({"--new", out, input}), 0) << Told() << c.text;
        const auto txs = Transactions(out);
        ASSERT_EQ(txs.size(), 2u) << c.text;
        EXPECT_EQ(txs[1].payment, c.payment) << c.text;
        EXPECT_EQ(txs[1].deposit, c.deposit) << c.text;
    }
}

// A header line of 10 MB is read or refused in its length: were each field matched against each
// column name in turn, this test would run for minutes and fail on its timeout.
TEST_F(ImportTest, CsvHeaderLinesOfTenMegabytesAreReadOrRefused) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' unoptimised build is ten times slower: a fifth of the length proves the
    // same, within the test's time.
    constexpr std::size_t kLong = 2u << 20;
#else
    constexpr std::size_t kLong = 10u << 20;
#endif
    std::string fields;  // 5 million short fields, none a column's name
    for (std::size_t i = 0; i < kLong / 2; ++i) fields += ",x";
    const std::string commas(kLong, ',');  // 10 million empty ones
    struct Case {
        const char* name;
        std::string text;
        const char* refusal;  // empty: one payment of 1.00 read from "A"
    } cases[] = {
        // the Amount column after all of them
        {"many.csv", "Date,Payee" + fields + ",Amount\n2026-01-02,A" + fields + ",-1\n", ""},
        // one endless field, whose last word names the column
        {"word.csv", "Date,Payee,(" + std::string(kLong, 'y') + ") Amount\n2026-01-02,A,-1\n", ""},
        // long lines of a bank's preamble above the header, each looked at in turn
        {"above.csv",
         commas + "\n" + commas + "\n" + fields + "\n" + commas + "\n" + fields + "\n" + commas +
             "\nDate,Payee,Amount\n2026-01-02,A,-1\n",
         ""},
        {"none.csv", "When" + fields + "\n" + commas + "\n", "line 1: the header row names no Date column"},
    };
    int n = 0;
    for (const Case& c : cases) {
        WriteBytes(c.name, c.text);
        messages.Clear();
        const std::string out = "LONG" + std::to_string(n++) + ".BLF";
        if (*c.refusal != '\0') {
            EXPECT_EQ(Import({"--new", out, c.name}), 1) << c.name;
            EXPECT_NE(Told().find(c.refusal), std::string::npos) << c.name << ": " << Told().substr(0, 200);
            EXPECT_FALSE(std::filesystem::exists(out)) << c.name;
            continue;
        }
        ASSERT_EQ(Import({"--new", out, c.name}), 0) << c.name << ": " << Told().substr(0, 200);
        const auto txs = Transactions(out);
        ASSERT_EQ(txs.size(), 2u) << c.name;
        EXPECT_EQ(txs[1].desc, "A") << c.name;
        EXPECT_EQ(txs[1].payment, 1.0) << c.name;
    }
}

// A zero written as a payment is stored as zero on both sides: a negative zero in a record
// would show as "-0.00".
TEST_F(ImportTest, AZeroWithAMinusSignIsStoredAsZero) {
    WriteBytes("zero.csv", "Date,Payee,Amount\n2026-01-02,A,-0.00\n2026-01-03,B,(0.00)\n");
    WriteBytes("zero-sides.csv", "Date,Payee,Debit,Credit\n2026-01-02,A,-0.00,\n2026-01-03,B,,-0.00\n");
    WriteBytes("zero.qif", "!Type:Bank\nD01/02/2026\nT-0.00\nPA\n^\nD01/03/2026\nT-0,00\nPB\n^\n");
    WriteBytes("zero.ofx",
               "OFXHEADER:100\n\n<OFX><BANKTRANLIST>\n<STMTTRN><DTPOSTED>20260102<TRNAMT>-0.00<NAME>A\n"
               "<STMTTRN><DTPOSTED>20260103<TRNAMT>-0<NAME>B\n</BANKTRANLIST></OFX>\n");
    int n = 0;
    for (const char* input : {"zero.csv", "zero-sides.csv", "zero.qif", "zero.ofx"}) {
        const std::string out = "ZERO" + std::to_string(n++) + ".BLF";
        ASSERT_EQ(Import({"--new", out, input}), 0) << input << ": " << Told();
        const auto txs = Transactions(out);
        ASSERT_EQ(txs.size(), 3u) << input;
        for (std::size_t i = 1; i < txs.size(); ++i) {
            EXPECT_EQ(txs[i].payment, 0.0) << input;
            EXPECT_EQ(txs[i].deposit, 0.0) << input;
            EXPECT_FALSE(std::signbit(txs[i].payment)) << input << " " << txs[i].desc;
            EXPECT_FALSE(std::signbit(txs[i].deposit)) << input << " " << txs[i].desc;
        }
    }
}

TEST_F(ImportTest, CsvOfAFinanceProgramsAccountsTakesTheFirst) {
    WriteBytes("all.csv",
               "Date,Description,Original Description,Amount,Transaction Type,Category,Account Name,Labels,Notes\n"
               "1/05/2026,Grocer,GROCER #12,45.10,debit,Food,Checking,,\n"
               "1/06/2026,Shoes,VISA,20.00,debit,Shopping,Visa,,\n"
               "1/07/2026,Payroll,PAYROLL,800.00,credit,Income,Checking,,\n"
               "soon,Interest,INT,1.00,credit,Interest,Savings,,\n");
    ASSERT_EQ(Import({"--new", "ALL.BLF", "all.csv"}), 0) << Told();
    const auto txs = Transactions("ALL.BLF");
    ASSERT_EQ(txs.size(), 3u);
    EXPECT_EQ(txs[1].desc, "Grocer");
    EXPECT_EQ(txs[1].payment, 45.1);
    EXPECT_EQ(txs[2].desc, "Payroll");
    EXPECT_EQ(txs[2].deposit, 800.0);
    EXPECT_NE(report.find("the account \"Visa\" was left out"), std::string::npos) << report;
    EXPECT_NE(report.find("the account \"Savings\" was left out"), std::string::npos) << report;
    EXPECT_EQ(AccountName("ALL.BLF"), "Checking");  // the account taken names the new one
}

TEST_F(ImportTest, TheAccountAskedForIsTakenFromAFileOfSeveral) {
    WriteBytes("two.qif",
               "!Account\nNChecking\nTBank\n^\n!Type:Bank\nD01/02/2026\nT-1\nPRent\n^\n"
               "!Account\nNSavings\nTBank\n^\n!Type:Bank\nD01/03/2026\nT500\nPInterest\n^\n");
    WriteBytes("two.ofx",
               "OFXHEADER:100\n\n<OFX><STMTRS><BANKACCTFROM><ACCTID>1234</BANKACCTFROM><BANKTRANLIST>\n"
               "<STMTTRN><DTPOSTED>20260102<TRNAMT>-1<NAME>Rent\n</BANKTRANLIST>"
               "<LEDGERBAL><BALAMT>10<DTASOF>20260106</LEDGERBAL></STMTRS>\n"
               "<CCSTMTRS><CCACCTFROM><ACCTID>4321</CCACCTFROM><BANKTRANLIST>\n"
               "<STMTTRN><DTPOSTED>20260104<TRNAMT>-99<NAME>Shoes\n</BANKTRANLIST>"
               "<LEDGERBAL><BALAMT>-150<DTASOF>20260106</LEDGERBAL></CCSTMTRS></OFX>\n");
    WriteBytes("two.csv",
               "Date,Description,Amount,Account\n2026-01-02,Rent,-1,Checking\n2026-01-04,Shoes,-99,Visa\n"
               "soon,Interest,5,Savings\n");
    struct Case {
        const char* input;
        const char* account;
        const char* desc;  // the one transaction taken
        double opening;    // OFX: the card's own ledger balance less its transaction
        const char* left_out;
    } cases[] = {
        {"two.qif", "Savings", "Interest", 0, "the account \"Checking\" was left out"},
        {"two.ofx", "4321", "Shoes", -51, "the account \"1234\" was left out"},
        {"two.csv", "Visa", "Shoes", 0, "the account \"Checking\" was left out"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string out = "TWO" + std::to_string(n++) + ".BLF";
        ASSERT_EQ(Import({"--account", c.account, "--new", out, c.input}), 0) << c.input << ": " << Told();
        const auto txs = Transactions(out);
        ASSERT_EQ(txs.size(), 2u) << c.input;
        EXPECT_EQ(txs[0].deposit - txs[0].payment, c.opening) << c.input;
        EXPECT_EQ(txs[1].desc, c.desc) << c.input;
        EXPECT_NE(report.find(c.left_out), std::string::npos) << c.input << ": " << report;
    }
    EXPECT_EQ(AccountName("TWO0.BLF"), "Savings");
    // An account that is not there is named with those that are, and nothing is made.
    messages.Clear();
    EXPECT_EQ(Import({"--account", "Nope", "--new", "NOPE.BLF", "two.csv"}), 1);
    EXPECT_NE(Told().find("line 1: the file holds no account \"Nope\" (it holds \"Checking\", \"Visa\", \"Savings\")"),
              std::string::npos)
        << Told();
    messages.Clear();
    WriteBytes("one.csv", "Date,Description,Amount\n2026-01-02,Rent,-1\n");
    EXPECT_EQ(Import({"--account", "Visa", "--new", "NOPE.BLF", "one.csv"}), 1);
    EXPECT_NE(Told().find("(it names no accounts)"), std::string::npos) << Told();
    EXPECT_FALSE(std::filesystem::exists("NOPE.BLF"));
    // The account taken is read whole: its bad lines refuse the file.
    messages.Clear();
    EXPECT_EQ(Import({"--account", "Savings", "--new", "NOPE.BLF", "two.csv"}), 1);
    EXPECT_NE(Told().find("line 4: a date the tool cannot read"), std::string::npos) << Told();
}

TEST_F(ImportTest, BrassleafsOwnExportsReadBackToTheSameTransactions) {
    std::vector<AcctRecord> records = {MakeRecord("20260101", 0, 1000, true, "OPENING BALANCE"),
                                       MakeRecord("20260105", 12.5, 0, false, "Grocer, \"Fresh\"", "101"),
                                       MakeRecord("20260107", 0, 99.99, true, "Refund")};
    records[1].iAcctDay = 5;
    records[2].iAcctDay = 7;
    WriteBytes("ORIG.BLF", AccountBytes(MakeHeader(), records));
    const std::string exporter = BRASSLEAF_EXPORT;
    for (const char* format : {"qif", "csv"}) {
        ASSERT_EQ(std::system((exporter + " --format " + format + " ORIG.BLF > out." + format).c_str()), 0);
        const std::string target = std::string("BACK_") + format + ".BLF";
        ASSERT_EQ(Import({"--new", target, std::string("out.") + format}), 0) << Told();
        const auto back = Transactions(target);
        const auto orig = Transactions("ORIG.BLF");
        ASSERT_EQ(back.size(), orig.size() + 1) << format;  // and the new account's own opening
        for (std::size_t i = 0; i < orig.size(); ++i) {
            EXPECT_EQ(back[i + 1].date, orig[i].date) << format;
            EXPECT_EQ(back[i + 1].payment, orig[i].payment) << format;
            EXPECT_EQ(back[i + 1].deposit, orig[i].deposit) << format;
            EXPECT_EQ(back[i + 1].num, orig[i].num) << format;
            EXPECT_EQ(back[i + 1].desc, orig[i].desc) << format;
            EXPECT_EQ(back[i + 1].r, orig[i].r) << format;
        }
    }
}

TEST_F(ImportTest, TheRecordsTakeTheProgramsDateOrderWhateverTheFilesOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> order;
    } cases[] = {
        {"Date,Payee,Amount\n2026-01-03,C,-3\n2026-01-02,B,-2\n2026-01-01,A,-1\n", {"A", "B", "C"}},  // newest first
        {"Date,Num,Payee,Amount\n2026-01-02,102,X,-1\n2026-01-02,,Z,-1\n2026-01-02,101,Y,-1\n2026-01-03,,W,-1\n",
         {"X", "Z", "Y", "W"}},  // numbers are compared with numbers only, as the register does
        {"Date,Num,Payee,Amount\n2026-01-02,102,X,-1\n2026-01-02,101,Y,-1\n", {"Y", "X"}},
        // read in order, then the file's day-first date makes the first one 1 February
        {"Date,Payee,Amount\n01/02/2026,A,-1\n13/01/2026,B,-2\n", {"B", "A"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string input = "order" + std::to_string(n) + ".csv", out = "ORDER" + std::to_string(n++) + ".BLF";
        WriteBytes(input, c.text);
        ASSERT_EQ(Import({"--new", out, input}), 0) << Told() << c.text;
        std::vector<std::string> descs;
        for (const auto& t : Transactions(out))
            if (t.desc != "OPENING BALANCE") descs.push_back(t.desc);
        EXPECT_EQ(descs, c.order) << c.text;
    }
}

TEST_F(ImportTest, IntoAnAccountInDateOrderSkippingWhatIsThere) {
    WriteBytes("ACCT.BLF", AccountBytes(MakeHeader(), {MakeRecord("20260101", 0, 100, true, "OPENING BALANCE"),
                                                       MakeRecord("20260110", 5, 0, false, "Lunch")}));
    WriteBytes("more.csv", "Date,Payee,Amount\n2026-01-10,Lunch,-5\n2026-01-05,Books,-20\n2026-01-12,Pay,300\n");
    ASSERT_EQ(Import({"--into", "ACCT.BLF", "more.csv"}), 0) << Told();
    std::vector<std::string> descs;
    for (const auto& t : Transactions("ACCT.BLF")) descs.push_back(t.desc);
    EXPECT_EQ(descs, (std::vector<std::string>{"OPENING BALANCE", "Books", "Lunch", "Pay"}));
    EXPECT_NE(report.find("2 added, 1 skipped"), std::string::npos) << report;
    // Again: everything is there already.
    ASSERT_EQ(Import({"--into", "ACCT.BLF", "more.csv"}), 0);
    EXPECT_NE(report.find("0 added, 3 skipped"), std::string::npos) << report;
    // Two equal coffees in one file are two coffees; the account's one Lunch stands for one of
    // the two Lunches of an overlapping file.
    WriteBytes("coffee.csv",
               "Date,Payee,Amount\n2026-01-11,Coffee,-3\n2026-01-11,Coffee,-3\n"
               "2026-01-10,Lunch,-5\n2026-01-10,Lunch,-5\n");
    ASSERT_EQ(Import({"--into", "ACCT.BLF", "coffee.csv"}), 0);
    EXPECT_NE(report.find("3 added, 1 skipped"), std::string::npos) << report;
    descs.clear();
    for (const auto& t : Transactions("ACCT.BLF")) descs.push_back(t.desc);
    EXPECT_EQ(descs,
              (std::vector<std::string>{"OPENING BALANCE", "Books", "Lunch", "Lunch", "Coffee", "Coffee", "Pay"}));
}

TEST_F(ImportTest, AStatementGivenLeavesOutWhatItHolds) {
    WriteBytes("in.csv", "Date,Payee,Amount\n2026-01-02,Old,-1\n2026-01-20,New,-2\n");
    ASSERT_EQ(Import({"--statement-date", "2026-01-15", "--statement-balance", "-250.00", "--new", "S.BLF", "in.csv"}),
              0);
    const auto txs = Transactions("S.BLF");
    ASSERT_EQ(txs.size(), 2u);
    EXPECT_EQ(txs[0].payment, 250.0);
    EXPECT_EQ(txs[0].date, "20260115");
    EXPECT_EQ(txs[1].desc, "New");
    EXPECT_NE(report.find("1 on or before the statement date left out"), std::string::npos) << report;
    // A balance written with a decimal comma is read as the files' amounts are.
    ASSERT_EQ(Import({"--statement-date", "2026-01-15", "--statement-balance", "1.234,50", "--new", "C.BLF", "in.csv"}),
              0);
    EXPECT_EQ(Transactions("C.BLF")[0].deposit, 1234.5);
}

// The register shows two digits of a year, read as 1980 to 2079: a date outside them would show
// as one a century away.
TEST_F(ImportTest, DatesTheRegisterCannotShowAreRefusedUnlessTheStatementHoldsThem) {
    WriteBytes("old.csv", "Date,Payee,Amount\n1975-03-02,Ancient,-5\n2026-01-02,Old,-1\n2080-01-01,Typo,-2\n");
    EXPECT_EQ(Import({"--dry-run", "--new", "OLD.BLF", "old.csv"}), 1);
    EXPECT_NE(Told().find("line 2: a date before 1980, the first year the register shows: 1975-03-02"),
              std::string::npos)
        << Told();
    EXPECT_NE(Told().find("line 4: a date after 2079, the last year the register shows: 2080-01-01"), std::string::npos)
        << Told();
    // A statement after the old one holds it; one outside the years is refused as it is given.
    WriteBytes("old.csv", "Date,Payee,Amount\n1975-03-02,Ancient,-5\n2026-01-02,Old,-1\n");
    ASSERT_EQ(Import({"--statement-date", "1999-12-31", "--statement-balance", "10", "--new", "OLD.BLF", "old.csv"}), 0)
        << Told();
    EXPECT_EQ(Transactions("OLD.BLF").size(), 2u);
    messages.Clear();
    EXPECT_EQ(Import({"--statement-date", "1979-12-31", "--statement-balance", "10", "--new", "OLDER.BLF", "old.csv"}),
              1);
    EXPECT_NE(Told().find("outside 1980 to 2079"), std::string::npos) << Told();
    // The opening balance is dated the day before the first transaction, within the years.
    WriteBytes("first.qif", "!Type:Bank\nD01/01/1980\nT-1\n^\n");
    ASSERT_EQ(Import({"--new", "FIRST.BLF", "first.qif"}), 0) << Told();
    const auto txs = Transactions("FIRST.BLF");
    ASSERT_EQ(txs.size(), 2u);
    EXPECT_EQ(txs[0].date, "19800101");
    EXPECT_EQ(txs[0].desc, "OPENING BALANCE");
}

TEST_F(ImportTest, DatesThatCouldBeReadEitherWayFollowTheFilesOtherDates) {
    // 13/01 shows the day first, so 05/01 is the 5th of January, not the 1st of May.
    WriteBytes("dmy.csv", "Date,Payee,Amount\n05/01/2026,A,-1\n13/01/2026,B,-2\n");
    ASSERT_EQ(Import({"--new", "DMY.BLF", "dmy.csv"}), 0) << Told();
    auto txs = Transactions("DMY.BLF");
    ASSERT_EQ(txs.size(), 3u);
    EXPECT_EQ(txs[1].date, "20260105");
    EXPECT_EQ(txs[2].date, "20260113");
    // Day-first by its dots until 01.13 shows the month first.
    WriteBytes("mdy.qif", "!Type:Bank\nD01.13.2026\nT-1\n^\nD02.01.2026\nT-2\n^\n");
    ASSERT_EQ(Import({"--new", "MDY.BLF", "mdy.qif"}), 0) << Told();
    txs = Transactions("MDY.BLF");
    ASSERT_EQ(txs.size(), 3u);
    EXPECT_EQ(txs[1].date, "20260113");
    EXPECT_EQ(txs[2].date, "20260201");
    // A file that shows both cannot be read without being told, and nothing is written.
    WriteBytes("both.csv", "Date,Payee,Amount\n13/01/2026,A,-1\n01/14/2026,B,-2\n");
    EXPECT_EQ(Import({"--new", "BOTH.BLF", "both.csv"}), 1);
    EXPECT_NE(Told().find("both.csv, line 3: the dates show the day first (line 2) and the month first (line 3)"),
              std::string::npos)
        << Told();
    EXPECT_FALSE(std::filesystem::exists("BOTH.BLF"));
}

TEST_F(ImportTest, TextsAreCutAndConvertedAsTheRegisterHoldsThemAndCounted) {
    const std::string long_payee(100, 'p');
    WriteBytes("cuts.qif", "!Type:Bank\nD01/02/2026\nT-1\nN12345\nP" + long_payee +
                               "\n^\nD01/03/2026\nT-2\nN0000001501\nPEuro \xE2\x82\xAC and check \xE2\x9C\x93\n^\n"
                               // Windows-1252 already, though it starts as UTF-8 would: kept, nothing replaced
                               "D01/04/2026\nT-3\nP\xE2\x9C\x93 Caf\xE9\n^\n");
    ASSERT_EQ(Import({"--new", "CUTS.BLF", "cuts.qif"}), 0) << Told();
    const auto txs = Transactions("CUTS.BLF");
    ASSERT_EQ(txs.size(), 4u);
    EXPECT_EQ(txs[1].num, "");  // no cheque number of the register's four digits
    EXPECT_EQ(txs[1].desc, long_payee.substr(0, 89));
    EXPECT_EQ(txs[2].num, "1501");  // the zeros a bank pads with are no digits of the number
    EXPECT_EQ(txs[2].desc, "Euro \x80 and check ?");
    EXPECT_EQ(txs[3].desc, "\xE2\x9C\x93 Caf\xE9");
    EXPECT_NE(report.find("1 character Windows-1252 cannot hold became '?'"), std::string::npos) << report;
    EXPECT_NE(report.find("1 description cut to 89 characters"), std::string::npos) << report;
    EXPECT_NE(report.find("1 reference in the number column left out"), std::string::npos) << report;
}

TEST_F(ImportTest, Utf16TextsWithTheirByteOrderMarkAndTabsRead) {
    // UTF-16 of the text, little- or big-endian, after its byte-order mark.
    auto utf16 = [](const std::u16string& text, bool little) {
        std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        for (const char16_t u : text) {
            const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
            bytes += little ? std::string{lo, hi} : std::string{hi, lo};
        }
        return bytes;
    };
    // A spreadsheet's "Unicode text": tab-separated; a character beyond the first plane, and a
    // lone surrogate, both held by no Windows-1252 character.
    WriteBytes("le.txt", utf16(u"Date\tPayee\tAmount\r\n2026-01-02\tCaf\u00e9 \U0001F600\t-1,50\r\n"
                               u"2026-01-03\tBad \xD800 half\t-2\r\n",
                               true));
    // An odd last byte is no character either.
    WriteBytes("be.csv", utf16(u"Date,Amount,Payee\n2026-01-04,3,\u20ac rate", false) + std::string(1, '\0'));
    ASSERT_EQ(Import({"--format", "csv", "--new", "LE.BLF", "le.txt"}), 0) << Told();
    auto txs = Transactions("LE.BLF");
    ASSERT_EQ(txs.size(), 3u);
    EXPECT_EQ(txs[1].desc, "Caf\xE9 ?");
    EXPECT_EQ(txs[1].payment, 1.5);
    EXPECT_EQ(txs[2].desc, "Bad ? half");
    EXPECT_NE(report.find("2 characters Windows-1252 cannot hold became '?'"), std::string::npos) << report;
    ASSERT_EQ(Import({"--new", "BE.BLF", "be.csv"}), 0) << Told();
    txs = Transactions("BE.BLF");
    ASSERT_EQ(txs.size(), 2u);
    EXPECT_EQ(txs[1].desc, "\x80 rate?");
    EXPECT_EQ(txs[1].deposit, 3.0);
    EXPECT_NE(report.find("1 character Windows-1252 cannot hold became '?'"), std::string::npos) << report;
}

TEST_F(ImportTest, RefusalsNameTheLineAndWriteNothing) {
    WriteBytes("ACCT.BLF", AccountBytes(MakeHeader(), {MakeRecord("20260101", 0, 100, true, "OPENING BALANCE")}));
    const std::string before = ReadBytes("ACCT.BLF");
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        // the quoted line end is counted: "soon" starts line 4
        {"baddate.csv", "Date,Payee,Amount\n2026-01-02,\"A\nB\",-1\nsoon,B,-2\nlater,C,-3\n",
         "lines 4 and 5: a date the tool cannot read; line 4: \"soon\""},
        {"baddate.ofx",
         "OFXHEADER:100\n\n<OFX><BANKTRANLIST>\n<STMTTRN><DTPOSTED>20260102<TRNAMT>-1\n</STMTTRN>\n"
         "<STMTTRN>\n<DTPOSTED>soon<TRNAMT>-2</STMTTRN></BANKTRANLIST></OFX>\n",
         "line 6: a date the tool cannot read: \"soon\""},
        {"nodate.qif", "!Type:Bank\nPNothing\nT-1\n^\nD12/31/2025\nT-2\n^\n", "line 2: a transaction without a date"},
        {"baddate.qif", "!Type:Bank\nD31/31/2025\nT-2\n^\n", "line 2: a date the tool cannot read: \"31/31/2025\""},
        {"sep.csv", "sep=,\nDate,Payee,Amount\nsoon,A,-1\n", "line 3: a date the tool cannot read"},
        {"preamble.csv", "Account,1234\n\nDate,Payee,Amount\nsoon,A,-1\n", "line 4: a date the tool cannot read"},
        {"noheader.csv", "When,Who,How much\n2026-01-02,A,-1\n", "line 1: the header row names no Date column"},
        {"empty.csv", "\n\n", "no header row"},
        {"huge.qif", "!Type:Bank\nD01/02/2026\nT-1000000.00\n^\n", "999,999.99"},
        {"noamount.qif", "!Type:Bank\nD01/02/2026\nPNothing\n^\n", "without an amount"},
        // a split or a column that cannot be read is never left out of the amount
        {"badsplit.qif", "!Type:Bank\nD01/02/2026\nSFood\n$-30.00\nSHouse\n$-12,2x\n^\n",
         "line 6: a split amount the tool cannot read: \"-12,2x\""},
        {"baddebit.csv", "Date,Payee,Debit,Credit\n2026-01-02,A,12..5,3.00\n",
         "line 2: an amount the tool cannot read: \"12..5\""},
        // the file's control characters quoted visibly, and a NUL cuts nothing after it
        {"nul.csv", "Date,Payee,Amount\n\"12/31" + std::string(1, '\0') + "/2025 was\",A,-1\n",
         "line 2: a date the tool cannot read: \"12/31\\0/2025 was\""},
        {"escape.csv", "Date,Payee,Amount\n2026-01-02,A,\"-1\x1B[2J\t\n2\"\n",
         "line 2: an amount the tool cannot read: \"-1\\x1B[2J\\t\\n2\""},
        {"overflow.csv",
         "Date,Payee,Amount\n2026-01-02,A,999999\n2026-01-03,A,999999\n2026-01-04,A,999999\n"
         "2026-01-05,A,999999\n2026-01-06,A,999999\n2026-01-07,A,999999\n2026-01-08,A,999999\n"
         "2026-01-09,A,999999\n2026-01-10,A,999999\n2026-01-11,A,999999\n2026-01-12,A,999999\n",
         "beyond"},
    };
    for (const Case& c : cases) {
        WriteBytes(c.name, c.text);
        messages.Clear();
        EXPECT_EQ(Import({"--into", "ACCT.BLF", c.name}), 1) << c.name;
        EXPECT_NE(Told().find(c.reason), std::string::npos) << c.name << ": " << Told();
        EXPECT_NE(Told().find(c.name), std::string::npos) << c.name;
        EXPECT_EQ(Told().find('\0'), std::string::npos) << c.name;
        EXPECT_EQ(ReadBytes("ACCT.BLF"), before) << c.name;
    }
    // A folder is no file to read, whatever size it tells.
    std::filesystem::create_directory("folder.csv");
    messages.Clear();
    EXPECT_EQ(Import({"--into", "ACCT.BLF", "folder.csv"}), 1);
    EXPECT_NE(Told().find("folder.csv: the file cannot be read"), std::string::npos) << Told();
    EXPECT_EQ(ReadBytes("ACCT.BLF"), before);
    // A dry run names every bad line, not only the first.
    messages.Clear();
    EXPECT_EQ(Import({"--dry-run", "--into", "ACCT.BLF", "baddate.csv"}), 1);
    ASSERT_EQ(messages.boxes().size(), 1u) << Told();
    EXPECT_EQ(messages.boxes()[0].text, "baddate.csv, lines 4 and 5: a date the tool cannot read; line 4: \"soon\"");
    // --new never writes over a file.
    WriteBytes("ok.csv", "Date,Payee,Amount\n2026-01-02,A,-1\n");
    EXPECT_EQ(Import({"--new", "ACCT.BLF", "ok.csv"}), 1);
    EXPECT_EQ(ReadBytes("ACCT.BLF"), before);
    // An account that cannot be read is named with the reason, and nothing is made of it.
    messages.Clear();
    EXPECT_EQ(Import({"--into", "MISSING.BLF", "ok.csv"}), 1);
    EXPECT_NE(Told().find("MISSING.BLF: Unable to open account for reading."), std::string::npos) << Told();
    EXPECT_FALSE(std::filesystem::exists("MISSING.BLF"));
    // A dry run that would succeed writes nothing either.
    EXPECT_EQ(Import({"--dry-run", "--into", "ACCT.BLF", "ok.csv"}), 0);
    EXPECT_NE(report.find("dry run"), std::string::npos);
    EXPECT_EQ(ReadBytes("ACCT.BLF"), before);
}

TEST_F(ImportTest, ProblemsOfAKindAreToldOnceWithTheirCountAndFirstLines) {
    // 2,000 dates that cannot be read, every 500th row an amount instead, and rows without an
    // amount; two dates before 1980 and one after 2079.
    std::string text = "Date,Payee,Amount\n";
    for (int i = 0; i < 2000; ++i)
        text += i % 500 == 7 ? "2026-01-02,A,12..5\n" : "soon " + std::to_string(i) + ",A,-1\n";
    text +=
        "2026-01-03,B,\n2026-01-04,B,\n2026-01-05,B,\n2026-01-06,B,\n2026-01-07,B,\n"
        "1975-03-02,C,-1\n1975-03-03,C,-1\n2090-01-01,D,-1\n";
    WriteBytes("bad.csv", text);
    EXPECT_EQ(Import({"--dry-run", "--new", "BAD.BLF", "bad.csv"}), 1);
    const std::vector<std::string> expected = {
        "bad.csv, lines 2, 3, 4 and 1,993 more: a date the tool cannot read; line 2: \"soon 0\"",
        "bad.csv, lines 9, 509, 1009 and 1509: an amount the tool cannot read: \"12..5\"",
        "bad.csv, lines 2002, 2003, 2004 and 2 more: a transaction without an amount",
        "bad.csv, lines 2007 and 2008: a date before 1980, the first year the register shows; line 2007: 1975-03-02 "
        "(--statement-date and --statement-balance can start the account later)",
        "bad.csv, line 2009: a date after 2079, the last year the register shows: 2090-01-01",
    };
    std::vector<std::string> told;
    for (const auto& box : messages.boxes()) told.push_back(box.text);
    EXPECT_EQ(told, expected);
    EXPECT_FALSE(std::filesystem::exists("BAD.BLF"));
}

TEST_F(ImportTest, ArgumentsThatCannotBeFollowedAreRefusedWithTheUsage) {
    WriteBytes("ok.csv", "Date,Payee,Amount\n2026-01-02,A,-1\n");
    WriteBytes("ACCT.BLF", AccountBytes(MakeHeader(), {MakeRecord("20260101", 0, 100, true, "OPENING BALANCE")}));
    const std::string before = ReadBytes("ACCT.BLF");
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{}, "no input file given"},
        {{"ok.csv"}, "give either --new or --into"},
        {{"--new", "NEW.BLF", "--into", "ACCT.BLF", "ok.csv"}, "give either --new or --into"},
        {{"--new", "NEW.BLF", "ok.csv", "ok.csv"}, "only one input"},
        {{"--format", "xls", "--new", "NEW.BLF", "ok.csv"}, "unknown format \"xls\""},
        {{"--date-order", "ydm", "--new", "NEW.BLF", "ok.csv"}, "mdy, dmy or ymd"},
        {{"--statement-date", "2026-01-01", "--new", "NEW.BLF", "ok.csv"}, "go together"},
        {{"--statement-date", "someday", "--statement-balance", "5", "--new", "NEW.BLF", "ok.csv"}, "is no date"},
        {{"--statement-date", "2026-01-01", "--statement-balance", "5", "--into", "ACCT.BLF", "ok.csv"},
         "go with --new"},
        {{"--name", "Savings", "--into", "ACCT.BLF", "ok.csv"}, "--name goes with --new"},
        {{"--account=", "--into", "ACCT.BLF", "ok.csv"}, "--account needs an account's name"},
        {{"--columns", "date,amount,colour", "--new", "NEW.BLF", "ok.csv"}, "\"colour\" is no role"},
        {{"--columns", "date,description", "--new", "NEW.BLF", "ok.csv"}, "no amount"},
        {{"--columns", "date,amount,amount", "--new", "NEW.BLF", "ok.csv"}, "\"amount\" twice"},
        {{"--match-days", "-1", "--into", "ACCT.BLF", "ok.csv"}, "--match-days is a number of days"},
        {{"--skip-lines", "x", "--new", "NEW.BLF", "ok.csv"}, "--skip-lines needs a number"},
        {{"--new", "--new", "ok.csv"}, "--new is given twice"},
    };
    for (const Case& c : cases) {
        messages.Clear();
        EXPECT_EQ(Import(c.args), 1) << c.reason;
        EXPECT_NE(Told().find(c.reason), std::string::npos) << Told();
        EXPECT_NE(Told().find("usage: brassleaf-import"), std::string::npos) << Told();
        EXPECT_FALSE(std::filesystem::exists("NEW.BLF")) << c.reason;
        EXPECT_EQ(ReadBytes("ACCT.BLF"), before) << c.reason;
    }
}

TEST_F(ImportTest, HelpPrintsTheUsageAndDoesNothingElse) {
    EXPECT_EQ(Import({"--help"}), 0);
    EXPECT_EQ(report.rfind("usage: brassleaf-import", 0), 0u) << report;
    EXPECT_NE(report.find("--columns"), std::string::npos) << report;
    EXPECT_NE(report.find("--match-days"), std::string::npos) << report;
    EXPECT_TRUE(Told().empty()) << Told();
    EXPECT_TRUE(folder.Entries().empty());
}

TEST_F(ImportTest, VersionPrintsTheVersionAndDoesNothingElse) {
    EXPECT_EQ(Import({"--version"}), 0);
    EXPECT_TRUE(std::regex_match(report, std::regex("brassleaf-import [0-9]+\\.[0-9]+[^\n]*\n"))) << report;
    EXPECT_TRUE(Told().empty()) << Told();
    EXPECT_TRUE(folder.Entries().empty());
    EXPECT_EQ(Import({"--version=2"}), 1);
}

// An account the program would never list is no use to the user: --new without a file name
// takes the program's next free name, and a name it would not list is pointed out.
TEST_F(ImportTest, NewWithoutAFileNameTakesTheProgramsNextFreeName) {
    WriteBytes("in.csv", "Date,Payee,Amount\n2026-01-02,A,-1\n");
    ASSERT_EQ(Import({"--new", "in.csv"}), 0) << Told();
    EXPECT_TRUE(std::filesystem::exists("BRASS1.BLF"));
    EXPECT_NE(report.find("in BRASS1.BLF (the program's next name for a new account)"), std::string::npos) << report;
    EXPECT_EQ(report.find("will not show"), std::string::npos) << report;
    EXPECT_EQ(Transactions("BRASS1.BLF").size(), 2u);

    // The next takes BRASS2.BLF; with BRASS1.BLF to BRASS9.BLF taken it is refused, and nothing
    // else made (SAMPLE.BLF is never given).
    ASSERT_EQ(Import({"--new", "in.csv"}), 0) << Told();
    EXPECT_NE(report.find("in BRASS2.BLF (the program's next name for a new account)"), std::string::npos) << report;
    for (int n = 3; n <= 9; ++n) WriteBytes("BRASS" + std::to_string(n) + ".BLF", "");
    const std::vector<std::string> before = folder.Entries();
    EXPECT_EQ(Import({"--dry-run", "--new", "in.csv"}), 1);
    EXPECT_NE(Told().find("every name the program gives a new account is taken"), std::string::npos) << Told();
    EXPECT_EQ(folder.Entries(), before);

    // A name of its own is listed by the program when it ends in .BLF, in any case.
    for (const char* name : {"Mine.BLF", "joint.blf"}) {
        messages.Clear();
        ASSERT_EQ(Import({"--new", name, "in.csv"}), 0) << Told();
        EXPECT_EQ(report.find("will not show"), std::string::npos) << report;
    }
    messages.Clear();
    ASSERT_EQ(Import({"--new", "Mine.acct", "in.csv"}), 0) << Told();
    EXPECT_NE(report.find("will not show Mine.acct"), std::string::npos) << report;
}

TEST_F(ImportTest, ASaveTheDiskRefusesLeavesTheAccountAsItWas) {
    WriteBytes("ACCT.BLF", AccountBytes(MakeHeader(), {MakeRecord("20260101", 0, 100, true, "OPENING BALANCE")}));
    const std::string before = ReadBytes("ACCT.BLF");
    WriteBytes("ok.csv", "Date,Payee,Amount\n2026-01-02,A,-1\n");
    for (platform::FileOp op : {platform::FileOp::Write, platform::FileOp::Flush, platform::FileOp::Rename}) {
        platform::SetFaultHook([op](platform::FileOp o) { return o == op; });
        messages.Clear();
        EXPECT_EQ(Import({"--into", "ACCT.BLF", "ok.csv"}), 1) << static_cast<int>(op);
        platform::SetFaultHook(nullptr);
        EXPECT_NE(Told().find("ACCT.BLF: the account could not be written to disk; the file is as it was"),
                  std::string::npos)
            << Told();
        EXPECT_EQ(Told().find("row"), std::string::npos) << Told();  // the tool has no rows to move to
        EXPECT_EQ(ReadBytes("ACCT.BLF"), before) << static_cast<int>(op);
    }
    // A new account the disk refuses is no file at all.
    platform::SetFaultHook([](platform::FileOp o) { return o == platform::FileOp::Rename; });
    messages.Clear();
    EXPECT_EQ(Import({"--new", "NEW.BLF", "ok.csv"}), 1);
    platform::SetFaultHook(nullptr);
    EXPECT_NE(Told().find("NEW.BLF: the account could not be written to disk; no file was made"), std::string::npos)
        << Told();
    EXPECT_FALSE(std::filesystem::exists("NEW.BLF"));
    // The folder's flush refused after the rename: the account is in place, unconfirmed.
    int flushes = 0;
    platform::SetFaultHook([&flushes](platform::FileOp o) { return o == platform::FileOp::Flush && ++flushes == 2; });
    messages.Clear();
    EXPECT_EQ(Import({"--into", "ACCT.BLF", "ok.csv"}), 1);
    platform::SetFaultHook(nullptr);
    EXPECT_NE(Told().find("ACCT.BLF: the account was written, but the disk did not confirm"), std::string::npos)
        << Told();
    EXPECT_EQ(Transactions("ACCT.BLF").size(), 2u);
}

TEST_F(ImportTest, AnAccountTooLargeForTheMemoryIsRefusedAndNothingWritten) {
    WriteBytes("ACCT.BLF", AccountBytes(MakeHeader(), {MakeRecord("20260101", 0, 100, true, "OPENING BALANCE")}));
    const std::string before = ReadBytes("ACCT.BLF");
    WriteBytes("three.csv", "Date,Payee,Amount\n2026-01-02,A,-1\n2026-01-03,B,-2\n2026-01-04,C,-3\n");
    LimitNodesForTesting(3);
    EXPECT_EQ(Import({"--into", "ACCT.BLF", "three.csv"}), 1);
    EXPECT_NE(Told().find("not enough memory"), std::string::npos) << Told();
    EXPECT_EQ(ReadBytes("ACCT.BLF"), before);
    EXPECT_EQ(Import({"--new", "NEW.BLF", "three.csv"}), 1);
    EXPECT_FALSE(std::filesystem::exists("NEW.BLF"));
    LimitNodesForTesting(0);
    EXPECT_EQ(Import({"--new", "NEW.BLF", "three.csv"}), 0) << Told();  // the same import, memory enough
}

// The account's lock file, not a runtime folder, is where writers meet: whoever holds it (the
// program, another import) keeps this import out, whatever the environment says.
TEST_F(ImportTest, AnAccountLockedByAnotherWriterIsRefusedAndLeftAsItIs) {
    ScopedEnvironment environment;
    environment.Set("XDG_RUNTIME_DIR", std::nullopt);
    WriteBytes("ACCT.BLF", AccountBytes(MakeHeader(), {MakeRecord("20260101", 0, 100, true, "OPENING BALANCE")}));
    const std::string before = ReadBytes("ACCT.BLF");
    WriteBytes("ok.csv", "Date,Payee,Amount\n2026-01-02,A,-1\n");
    const std::string pid = std::to_string(::getpid());
    struct Case {
        const char* role;
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {"program",
         {"--into", "ACCT.BLF", "ok.csv"},
         "ACCT.BLF: ACCT.BLF is open in Brassleaf (process " + pid + "); close it there first."},
        {"import", {"--into", "ACCT.BLF", "ok.csv"}, "ACCT.BLF is being imported into by process " + pid},
        {"import", {"--new", "NEW.BLF", "ok.csv"}, "NEW.BLF is being imported into by process " + pid},
    };
    for (const Case& c : cases) {
        platform::FileLock other;
        ASSERT_EQ(other.Take(c.args[1], c.role), platform::LockResult::Held);
        messages.Clear();
        EXPECT_EQ(Import(c.args), 1);
        EXPECT_NE(Told().find(c.said), std::string::npos) << Told();
        EXPECT_EQ(ReadBytes("ACCT.BLF"), before);
        EXPECT_FALSE(std::filesystem::exists("NEW.BLF"));
        // A dry run writes nothing, so it needs no lock.
        std::vector<std::string> dry = c.args;
        dry.insert(dry.begin(), "--dry-run");
        EXPECT_EQ(Import(dry), 0) << Told();
    }
    // Released (as at the holder's exit), the same import goes ahead.
    EXPECT_EQ(Import({"--into", "ACCT.BLF", "ok.csv"}), 0) << Told();
    EXPECT_EQ(Transactions("ACCT.BLF").size(), 2u);
}

// A file replaced while the import ran (a sync tool, a restore) is not written over.
TEST_F(ImportTest, AnAccountReplacedWhileTheImportRunsIsNotWrittenOver) {
    WriteBytes("ACCT.BLF", AccountBytes(MakeHeader(), {MakeRecord("20260101", 0, 100, true, "OPENING BALANCE")}));
    const std::string other =
        AccountBytes(MakeHeader("Restored"), {MakeRecord("20260101", 0, 7, true, "OPENING BALANCE")});
    WriteBytes("restored.tmp", other);
    WriteBytes("ok.csv", "Date,Payee,Amount\n2026-01-02,A,-1\n");
    // The account's last read is where the other program steps in.
    platform::SetFaultHook([done = false](platform::FileOp op) mutable {
        if (op == platform::FileOp::Close && !done)
            done =
                std::filesystem::exists("restored.tmp") && (std::filesystem::rename("restored.tmp", "ACCT.BLF"), true);
        return false;
    });
    EXPECT_EQ(Import({"--into", "ACCT.BLF", "ok.csv"}), 1);
    platform::SetFaultHook(nullptr);
    EXPECT_NE(
        Told().find("ACCT.BLF: the file was changed by another program while the import ran; nothing was written"),
        std::string::npos)
        << Told();
    EXPECT_EQ(ReadBytes("ACCT.BLF"), other);
}

// A name taken by a link is taken: a dangling link or a loop is never followed to make the
// account elsewhere, nor replaced.
TEST_F(ImportTest, NewRefusesANameHeldByALink) {
    WriteBytes("ok.csv", "Date,Payee,Amount\n2026-01-02,A,-1\n");
    std::filesystem::create_symlink("missing/ELSEWHERE.BLF", "DANGLING.BLF");
    std::filesystem::create_symlink("LOOP2.BLF", "LOOP1.BLF");
    std::filesystem::create_symlink("LOOP1.BLF", "LOOP2.BLF");
    std::filesystem::create_directory("missing");
    for (const char* name : {"DANGLING.BLF", "LOOP1.BLF"}) {
        messages.Clear();
        EXPECT_EQ(Import({"--new", name, "ok.csv"}), 1) << name;
        EXPECT_NE(Told().find("the file exists, and brassleaf-import never writes over a file"), std::string::npos)
            << Told();
        EXPECT_TRUE(std::filesystem::is_symlink(name));
    }
    EXPECT_FALSE(std::filesystem::exists("missing/ELSEWHERE.BLF"));
}

}  // namespace
