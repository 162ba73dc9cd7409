// The printed account through `brassleaf-export --format pdf`: read back with pdftotext, the
// pages hold every transaction of the range with its running balance, the two balances and
// their page numbers, on A4 and on US Letter; a file that cannot be written, or a missing print
// helper, is reported.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/account_bytes.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs a command and answers its output and status.
int Shell(const std::string& command, std::string* out) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    std::size_t n;
    out->clear();
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out->append(buffer, n);
    return WEXITSTATUS(::pclose(pipe));
}

std::string Text(const std::string& pdf) {
    std::string text;
    EXPECT_EQ(Shell("pdftotext -layout " + pdf + " -", &text), 0) << text;
    return text;
}

int Pages(const std::string& pdf) {
    std::string info;
    Shell("pdfinfo " + pdf, &info);
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

std::string Export(const std::string& args) {
    std::string out;
    EXPECT_EQ(Shell(std::string(BRASSLEAF_EXPORT) + " --format pdf " + args, &out), 0) << out;
    return out;
}

class PdfExportTest : public ::testing::Test {
  protected:
    void WriteAccount(int n) {
        std::vector<AcctRecord> records;
        records.push_back(MakeRecord("20260101", 0, 1000, true, "OPENING BALANCE"));
        for (int i = 1; i < n; ++i) {
            const auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
            const std::string date = "2026" + two(1 + (i / 28) % 12) + two(1 + i % 28);
            records.push_back(
                MakeRecord(date.c_str(), 1.25, 0, i % 7 == 0, ("Payee number " + std::to_string(i)).c_str()));
        }
        WriteBytes("BRASS1.BLF", AccountBytes(MakeHeader("Household"), records));
    }
    TempFolder folder;
};

TEST_F(PdfExportTest, EveryTransactionWithItsBalanceOnNumberedPages) {
    WriteAccount(150);  // more than a page holds
    for (const char* paper : {"a4", "letter"}) {
        Export(std::string("--paper ") + paper + " --output out.pdf BRASS1.BLF");
        const int pages = Pages("out.pdf");
        EXPECT_GE(pages, 3) << paper;
        const std::string text = Text("out.pdf");
        EXPECT_NE(text.find("Household"), std::string::npos);
        EXPECT_NE(text.find("Payee number 1 "), std::string::npos);
        EXPECT_NE(text.find("Payee number 149"), std::string::npos);
        // The last running balance: 1,000 less 149 payments of 1.25.
        EXPECT_NE(text.find("813.75"), std::string::npos);
        EXPECT_NE(text.find("Opening Balance (reconciled)"), std::string::npos);
        EXPECT_NE(text.find("Ending Balance"), std::string::npos);
        EXPECT_NE(text.find("Page 1 of " + std::to_string(pages)), std::string::npos) << paper;
        EXPECT_NE(text.find("Page " + std::to_string(pages) + " of " + std::to_string(pages)), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists("out.pdf.part"));
    }
}

TEST_F(PdfExportTest, ARangeOpensWithTheBalanceCarriedIntoIt) {
    WriteAccount(40);
    Export("--from 2026-02-01 --to 2026-02-05 --output range.pdf BRASS1.BLF");
    const std::string text = Text("range.pdf");
    // Before February: the opening 1,000 and payments 1 to 27.
    EXPECT_NE(text.find("Balance carried forward"), std::string::npos);
    EXPECT_NE(text.find("966.25"), std::string::npos);
    EXPECT_NE(text.find("Payee number 29"), std::string::npos);
    EXPECT_EQ(text.find("Payee number 27"), std::string::npos);
    EXPECT_EQ(text.find("Payee number 34"), std::string::npos);
}

// The line of the text that begins with `label` (after the layout's spaces); empty when none does.
std::string LineStarting(const std::string& text, const std::string& label) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        const std::size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && line.compare(first, label.size(), label) == 0) return line;
        start = end + 1;
    }
    return {};
}

TEST_F(PdfExportTest, ARangeEndsWithItsOwnBalanceAndThenTheAccounts) {
    WriteAccount(40);
    for (const char* view : {"", "--view current "}) {
        Export(std::string(view) + "--from 2026-02-01 --to 2026-02-05 --output range.pdf BRASS1.BLF");
        const std::string text = Text("range.pdf");
        // After payments 1 to 32 the range's end; after 39 the account's; the opening and the
        // payments 7, 14, 21, 28 and 35 are reconciled.
        EXPECT_NE(LineStarting(text, "Ending Balance").find("960.00"), std::string::npos) << view << text;
        EXPECT_NE(LineStarting(text, "Account's Ending Balance").find("951.25"), std::string::npos) << view;
        EXPECT_NE(LineStarting(text, "Account's Opening Balance (reconciled)").find("993.75"), std::string::npos)
            << view;
        EXPECT_LT(text.find("Ending Balance"), text.find("Account's Ending Balance")) << view;
    }
}

TEST_F(PdfExportTest, ALongDescriptionIsCutNotWrapped) {
    WriteBytes("BRASS1.BLF",
               AccountBytes(MakeHeader("Long"), {MakeRecord("20260101", 5, 0, false, std::string(89, 'W').c_str())}));
    Export("--output long.pdf BRASS1.BLF");
    const std::string text = Text("long.pdf");
    EXPECT_EQ(text.find(std::string(89, 'W')), std::string::npos);
    EXPECT_NE(text.find("WWW"), std::string::npos);
    EXPECT_NE(text.find("\xE2\x80\xA6"), std::string::npos);  // the ellipsis
}

TEST_F(PdfExportTest, AFileThatCannotBeWrittenIsReportedAndLeftOut) {
    WriteAccount(3);
    std::string out;
    EXPECT_EQ(Shell(std::string(BRASSLEAF_EXPORT) + " --format pdf --output no-such-folder/x.pdf BRASS1.BLF", &out), 1);
    EXPECT_NE(out.find("File Error"), std::string::npos) << out;
    EXPECT_NE(out.find("no-such-folder/x.pdf"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists("no-such-folder"));
    EXPECT_EQ(Shell(std::string(BRASSLEAF_EXPORT) + " --format pdf BRASS1.BLF", &out), 1);  // no --output
    EXPECT_EQ(Shell(std::string(BRASSLEAF_EXPORT) +
                        " --format pdf --output x.pdf --from 2026-02-01 --to 2026-01-01 BRASS1.BLF",
                    &out),
              1);
}

// The tool writes no pdf itself: without its print helper beside it or where the install puts
// it, a pdf is refused with the helper's path, and no file is left.
TEST_F(PdfExportTest, WithoutItsPrintHelperAPdfIsRefusedPlainly) {
    WriteAccount(3);
    std::filesystem::create_directory("alone");
    std::filesystem::copy_file(BRASSLEAF_EXPORT, "alone/brassleaf-export");
    std::string out;
    EXPECT_EQ(Shell("alone/brassleaf-export --format pdf --output x.pdf BRASS1.BLF", &out), 1);
    EXPECT_NE(out.find("brassleaf-export-pdf, but it could not be started"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists("x.pdf"));
    EXPECT_FALSE(std::filesystem::exists("x.pdf.part"));
    // The text formats need no helper.
    EXPECT_EQ(Shell("alone/brassleaf-export --format csv BRASS1.BLF", &out), 0) << out;
    EXPECT_NE(out.find("Payee number 2"), std::string::npos) << out;
}

}  // namespace
