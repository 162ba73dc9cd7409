// brassleaf-import over a corpus of statements in the shapes banks and finance programs really
// write, each beside what it must give: every transaction's date and amount, the ending
// balance, the report's notes, or the refusal and its words. The cases are the files in
// import_corpus/: NAME.expect and its input (NAME.csv, .qif, .ofx or .txt); README.md there
// tells the form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ledger/bounded_text.h"
#include "platform/cp1252.h"
#include "tests/support/account_bytes.h"
#include "tests/tools/import_run.h"

namespace {

namespace fs = std::filesystem;

// `num` and `desc` stay unset when the `tx:` line stops before them, and are then not compared. A
// field given but blank is an empty string, which the row must match.
struct ExpectedTx {
    std::string date;  // YYYY-MM-DD
    std::string amount;
    std::optional<std::string> num, desc;
    int line;  // of the .expect file
};

// Without a `status: refused` line a case is expected to import. The optional members and the
// lists are checked only where the .expect file gives them.
struct Case {
    std::string name;
    fs::path input;
    std::vector<std::string> args;
    std::optional<fs::path> into;  // imported with --new first, then the input --into it
    bool unnamed = false;          // --new without a file name: the program's next free name
    bool refused = false;
    std::optional<std::size_t> count;
    std::vector<ExpectedTx> txs;
    bool all_txs = false;  // `tx:` lines given: they are every transaction, in order
    std::optional<std::string> ending;
    std::vector<std::string> report, told, not_report;
};

// A case is named by its name alone in the test's output.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

fs::path Corpus() { return fs::path(BRASSLEAF_IMPORT_CORPUS); }

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Strips spaces and tabs only, and gives an empty string for text of nothing else.
std::string Trimmed(std::string s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

Case ReadCase(const fs::path& expect) {
    Case c;
    c.name = expect.stem().string();
    // Where inputs of several extensions share the name, the last in this list wins. An `input:`
    // line is read later and overrides them all.
    for (const char* ext : {".csv", ".qif", ".ofx", ".txt", ".tsv"})
        if (fs::exists(Corpus() / (c.name + ext))) c.input = Corpus() / (c.name + ext);
    std::ifstream in(expect);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        // Only the first colon splits the line, so a value may hold colons of its own, as a
        // message with a file name and a line does.
        const std::size_t colon = line.find(':');
        // Cases() calls this while the tests are being registered, outside any test's body, so a
        // malformed .expect file is no failure of a single case.
        if (colon == std::string::npos) throw std::runtime_error(expect.string() + ": a line without a key");
        const std::string key = line.substr(0, colon), value = Trimmed(line.substr(colon + 1));
        if (key == "input")
            c.input = Corpus() / value;
        else if (key == "args")
            c.args = Words(value);
        else if (key == "into")
            c.into = Corpus() / value;
        else if (key == "new")
            c.unnamed = value == "unnamed";
        else if (key == "status")
            c.refused = value == "refused";
        else if (key == "count")
            c.count = std::stoul(value);
        else if (key == "ending")
            c.ending = value;
        else if (key == "report")
            c.report.push_back(value);
        else if (key == "not-report")
            c.not_report.push_back(value);
        else if (key == "told")
            c.told.push_back(value);
        else if (key == "tx") {
            // DATE AMOUNT [| NUM [| DESCRIPTION]]
            std::vector<std::string> parts;
            std::size_t from = 0;
            // "2026-01-05 -12.50 | 101 | Rent" gives the parts "2026-01-05 -12.50", "101" and
            // "Rent". For the last part `bar` is npos, and substr cuts the huge length down to
            // what is left.
            while (true) {
                const std::size_t bar = value.find('|', from);
                parts.push_back(Trimmed(value.substr(from, bar - from)));
                if (bar == std::string::npos) break;
                from = bar + 1;
            }
            const std::vector<std::string> head = Words(parts[0]);
            if (head.size() != 2) throw std::runtime_error(expect.string() + ": tx needs a date and an amount");
            ExpectedTx tx{head[0], head[1], {}, {}, number};
            if (parts.size() > 1) tx.num = parts[1];
            if (parts.size() > 2) tx.desc = parts[2];
            c.txs.push_back(tx);
            c.all_txs = true;
        } else {
            throw std::runtime_error(expect.string() + ": unknown key \"" + key + "\"");
        }
    }
    return c;
}

std::vector<Case> Cases() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Corpus()))
        if (entry.path().extension() == ".expect") files.push_back(entry.path());
    // A directory is listed in no particular order; sorting keeps the order of the tests the same
    // from run to run.
    std::sort(files.begin(), files.end());
    std::vector<Case> cases;
    for (const fs::path& f : files) cases.push_back(ReadCase(f));
    return cases;
}

// One record as the checks compare it: `cents` is positive for a deposit and negative for a
// payment, and `desc` is UTF-8 like the .expect files.
struct Row {
    std::string date;
    std::int64_t cents;
    std::string num, desc;
};

// Turns 20260105 into 2026-01-05. A text of another length comes back as it is, so a failed
// comparison shows what the record really holds.
std::string Iso(std::string_view d) {
    return d.size() == 8
               ? std::string(d.substr(0, 4)) + "-" + std::string(d.substr(4, 2)) + "-" + std::string(d.substr(6, 2))
               : std::string(d);
}

// The sign is taken off first: -5 / 100 is 0 and would lose it. So -5 gives "-0.05" and -1205
// gives "-12.05". Expected amounts are compared as text and need this form, with two decimals and
// no thousands marks.
std::string Cents(std::int64_t c) {
    const std::int64_t a = c < 0 ? -c : c;
    std::string text = std::to_string(a / 100) + "." + (a % 100 < 10 ? "0" : "") + std::to_string(a % 100);
    return c < 0 ? "-" + text : text;
}

// The account's rows after its OPENING BALANCE, and its ending balance.
std::vector<Row> Rows(const std::string& file, std::int64_t* ending) {
    const std::string bytes = ReadBytes(file);
    std::vector<Row> rows;
    *ending = 0;
    // Records follow a header of 128 bytes and lie 128 bytes apart; a shorter piece at the end is
    // not read.
    for (std::size_t at = 128; at + 128 <= bytes.size(); at += 128) {
        AcctRecord r;
        std::memcpy(&r, bytes.data() + at, sizeof r);
        // Each side is rounded to whole cents before subtracting, because 0.29 * 100 falls just
        // below 29 as a double and truncating would give 28.
        const std::int64_t cents = std::llround(r.dAcctDepos * 100) - std::llround(r.dAcctPaym * 100);
        *ending += cents;
        // Skipped as a row only after its amount went into `ending`. Both the words and the R mark
        // must match, so a statement's own transaction with that description but no mark is kept.
        if (FieldText(r.szAcctDesc) == "OPENING BALANCE" && FieldText(r.szAcctR) == "R") continue;
        rows.push_back({Iso(FieldText(r.szAcctDate, 8)), cents, std::string(FieldText(r.szAcctNum)),
                        platform::Cp1252ToUtf8(FieldText(r.szAcctDesc))});
    }
    return rows;
}

class ImportCorpus : public ::testing::TestWithParam<Case>, protected ImportRun {};

TEST_P(ImportCorpus, ImportsAsTheStatementSays) {
    const Case& c = GetParam();
    ASSERT_FALSE(c.input.empty()) << c.name << ": no input beside the .expect file";
    // The test's folder starts empty, so the program's next free name is its first.
    const std::string account = c.unnamed ? "BRASS1.BLF" : "CORPUS.BLF";
    std::vector<std::string> args = c.args;
    std::string before;
    if (c.into) {
        // This first import runs without the case's `args`, which apply to the second alone. Its
        // transactions are in the account too, so `count` and `tx:` lines must include them.
        ASSERT_EQ(Import({"--new", account, c.into->string()}), 0) << Told();
        before = ReadBytes(account);
        args.insert(args.end(), {"--into", account, c.input.string()});
    } else if (c.unnamed) {
        args.insert(args.end(), {"--new", c.input.string()});
    } else {
        args.insert(args.end(), {"--new", account, c.input.string()});
    }
    const int status = Import(args);
    const std::string told = Told();
    // Useful for refused cases only, since an import that succeeds must tell nothing at all.
    for (const std::string& words : c.told) EXPECT_NE(told.find(words), std::string::npos) << words << "\n" << told;
    if (c.refused) {
        EXPECT_EQ(status, 1) << report;
        EXPECT_TRUE(report.empty()) << report;
        // Nothing written: no new file, or the account as it was.
        if (c.into)
            EXPECT_EQ(ReadBytes(account), before);
        else
            EXPECT_FALSE(fs::exists(account));
        // Every refusal names the file and a line, never line 0.
        EXPECT_NE(told.find(c.input.string()), std::string::npos) << told;
        EXPECT_EQ(told.find("line 0"), std::string::npos) << told;
        // Report, count, transaction and ending lines are not looked at in a refused case.
        return;
    }
    // Stops here on failure, as the checks below read the account the import should have written.
    ASSERT_EQ(status, 0) << told;
    EXPECT_TRUE(told.empty()) << told;
    for (const std::string& words : c.report)
        EXPECT_NE(report.find(words), std::string::npos) << "the report lacks: " << words << "\n" << report;
    for (const std::string& words : c.not_report)
        EXPECT_EQ(report.find(words), std::string::npos) << "the report says: " << words << "\n" << report;
    std::int64_t ending = 0;
    const std::vector<Row> rows = Rows(account, &ending);
    if (c.count) {
        EXPECT_EQ(rows.size(), *c.count) << report;
    }
    if (c.all_txs) {
        EXPECT_EQ(rows.size(), c.txs.size()) << report;
        // A differing number of rows has already failed above; the shorter length keeps the loop
        // within both lists while still showing which rows differ.
        for (std::size_t i = 0; i < std::min(rows.size(), c.txs.size()); ++i) {
            const ExpectedTx& want = c.txs[i];
            SCOPED_TRACE(c.name + ".expect line " + std::to_string(want.line));
            EXPECT_EQ(rows[i].date, want.date);
            EXPECT_EQ(Cents(rows[i].cents), want.amount);
            if (want.num) {
                EXPECT_EQ(rows[i].num, *want.num);
            }
            if (want.desc) {
                EXPECT_EQ(rows[i].desc, *want.desc);
            }
        }
    }
    if (c.ending) {
        // The ending balance includes the opening balance, though that is not among the rows.
        EXPECT_EQ(Cents(ending), *c.ending) << report;
    }
}

// The file's stem becomes the test's name, and GoogleTest accepts only letters, digits and
// underscores there, so a new .expect file cannot have a hyphen or a space in its name.
INSTANTIATE_TEST_SUITE_P(Statements, ImportCorpus, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
