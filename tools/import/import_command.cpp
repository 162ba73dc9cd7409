// The import tool's command line and run: read, check, merge, write.
#include "tools/import/import_command.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>

#include "ledger/balance.h"
#include "ledger/bounded_text.h"
#include "ledger/list.h"
#include "ledger/ordering.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/message.h"
#include "storage/acct_file.h"
#include "tools/command_line.h"
#include "tools/import/bank_text.h"
#include "tools/import/readers.h"
#include "values/amount.h"
#include "values/date.h"

namespace {

constexpr const char* kUsage =
    "usage: brassleaf-import [--format qif|ofx|csv] [--date-order mdy|dmy|ymd] [--account ACCOUNT] [--name NAME]\n"
    "                        [--statement-date DATE --statement-balance AMOUNT] [--reconciled keep|none]\n"
    "                        (--new ACCOUNT_FILE | --into ACCOUNT_FILE) [--dry-run] INPUT";

enum class Format { Detect, Qif, Ofx, Csv };

constexpr const char* kExists =
    "the file exists, and brassleaf-import never writes over a file (--into adds to an account)";

struct Request {
    Format format = Format::Detect;
    DateOrder order = DateOrder::Unknown;
    std::string account;  // of a file with several, the one to take; the first where empty
    std::string name;
    std::string statement_date;  // YYYYMMDD
    std::string statement_balance;
    bool keep_reconciled = true;
    std::string new_file, into_file;
    bool dry_run = false;
    std::string input;
};

// A date of another year would show in the register as one a century away, and could not be
// typed back.
bool InRegister(const BankDate& d) { return d.year >= FIRST_REGISTER_YEAR && d.year <= LAST_REGISTER_YEAR; }

// The names in their first order, each once.
std::vector<std::string> Distinct(const std::vector<std::string>& names) {
    std::vector<std::string> once;
    for (const std::string& name : names)
        if (std::find(once.begin(), once.end(), name) == once.end()) once.push_back(name);
    return once;
}

std::string NoSuchAccount(const std::string& wanted, const std::vector<std::string>& held) {
    std::string text = "the file holds no account \"" + wanted + "\"";
    if (held.empty()) return text + " (it names no accounts)";
    text += " (it holds";
    for (std::size_t i = 0; i < held.size(); ++i) text += (i == 0 ? " \"" : ", \"") + held[i] + "\"";
    return text + ")";
}

void Tell(const std::string& text) { platform::MessageBox(nullptr, text, "brassleaf-import", platform::MB_OK); }

bool Parse(const std::vector<std::string>& args, Request* r, std::string* error) {
    CommandLine line(args);
    while (line.Next()) {
        const std::string& arg = line.Arg();
        std::string v;
        auto value = [&](const char* what = "a value") { return line.Value(&v, error, what); };
        if (arg == "--format") {
            if (!value()) return false;
            if (v == "qif")
                r->format = Format::Qif;
            else if (v == "ofx")
                r->format = Format::Ofx;
            else if (v == "csv")
                r->format = Format::Csv;
            else
                return *error = "unknown format \"" + v + "\"", false;
        } else if (arg == "--date-order") {
            if (!value()) return false;
            if (v == "mdy")
                r->order = DateOrder::MDY;
            else if (v == "dmy")
                r->order = DateOrder::DMY;
            else if (v == "ymd")
                r->order = DateOrder::YMD;
            else
                return *error = "the date order is mdy, dmy or ymd", false;
        } else if (arg == "--account") {
            constexpr const char* kName = "an account's name";
            if (!value(kName)) return false;
            if (v.empty()) return *error = line.Needs(kName), false;
            r->account = v;
        } else if (arg == "--name") {
            if (!value()) return false;
            r->name = v;
        } else if (arg == "--statement-date") {
            if (!value()) return false;
            const BankDate date = ParseBankDate(v, r->order);
            if (!date) return *error = "the statement date \"" + v + "\" is no date", false;
            if (!InRegister(date))
                return *error =
                           "the statement date \"" + v + "\" is outside 1980 to 2079, the years the register shows",
                       false;
            r->statement_date = date.Text();
        } else if (arg == "--statement-balance") {
            if (!value()) return false;
            r->statement_balance = v;
        } else if (arg == "--reconciled") {
            if (!value()) return false;
            if (v != "keep" && v != "none") return *error = "--reconciled is keep or none", false;
            r->keep_reconciled = v == "keep";
        } else if (arg == "--new") {
            if (!value("an account file")) return false;
            r->new_file = v;
        } else if (arg == "--into") {
            if (!value("an account file")) return false;
            r->into_file = v;
        } else if (line.Flag("--dry-run")) {
            r->dry_run = true;
        } else if (!line.Operand(&r->input, "only one input can be imported at a time", error)) {
            return false;
        }
    }
    if (r->input.empty()) return *error = "no input file given", false;
    if (r->new_file.empty() == r->into_file.empty()) return *error = "give either --new or --into", false;
    if (r->statement_date.empty() != r->statement_balance.empty())
        return *error = "--statement-date and --statement-balance go together", false;
    // An existing account keeps its own name and statement: these would be lost on it.
    if (!r->into_file.empty() && !r->statement_date.empty())
        return *error = "--statement-date and --statement-balance go with --new (an account has its statement)", false;
    if (!r->into_file.empty() && !r->name.empty())
        return *error = "--name goes with --new (an account has its name)", false;
    return true;
}

// UTF-8 to Windows-1252, added to `out`; what the set cannot hold becomes '?' and is counted.
// A text that is not UTF-8 is taken as Windows-1252 already.
void AppendCp1252(std::string_view utf8, std::string* out, int* replaced) {
    // Most bank text is ASCII, which is the same in both.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        out->append(utf8);
        return;
    }
    const std::size_t start = out->size();
    int unheld = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char32_t cp;
        std::size_t n;
        if (c < 0x80)
            cp = c, n = 1;
        else if ((c >> 5) == 6)
            cp = c & 0x1F, n = 2;
        else if ((c >> 4) == 14)
            cp = c & 0x0F, n = 3;
        else if ((c >> 3) == 30)
            cp = c & 0x07, n = 4;
        else
            n = 0;
        bool valid = n != 0 && i + n <= utf8.size();
        for (std::size_t k = 1; valid && k < n; ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + k]);
            valid = (b >> 6) == 2;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!valid) {
            // Not UTF-8: the text as it stands, and nothing counted for it.
            out->resize(start);
            out->append(utf8);
            return;
        }
        i += n;
        if (auto mapped = platform::CodePointToCp1252(cp))
            *out += *mapped;
        else {
            *out += '?';
            ++unheld;
        }
    }
    *replaced += unheld;
}

struct Counts {
    int replaced = 0, cut_descriptions = 0, cut_numbers = 0;
};

int Digits(std::string_view d, std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n && i < d.size(); ++i) v = v * 10 + (d[i] - '0');
    return v;
}

// Of a YYYYMMDD text.
BankDate DateOfText(std::string_view d) { return {Digits(d, 0, 4), Digits(d, 4, 2), Digits(d, 6, 2)}; }

void SetDate(AcctRecord& r, const BankDate& d) {
    const std::array<char, 8> digits = d.Digits();
    std::copy(digits.begin(), digits.end(), std::begin(r.szAcctDate));
    r.szAcctDate[digits.size()] = '\0';
    r.iAcctYear = static_cast<uint16_t>(d.year);
    r.iAcctDay = static_cast<uint16_t>(DayOfYear(d.year, d.month, d.day));
}

// Imported transactions as records, with the counts of what had to change on the way. The
// description's storage is kept from one transaction to the next.
class RecordMaker {
  public:
    explicit RecordMaker(bool keep_reconciled) : keep_reconciled_(keep_reconciled) {}

    // `r` is zeroed.
    void Make(const ImportedTx& tx, AcctRecord& r) {
        if (keep_reconciled_ && tx.cleared) SetFieldText(r.szAcctR, "R");
        SetDate(r, tx.date);
        SetNumber(tx.num, r);
        desc_.clear();
        AppendCp1252(Trim(tx.payee), &desc_, &counts.replaced);
        memo_.clear();
        AppendCp1252(Trim(tx.memo), &memo_, &counts.replaced);
        // The memo follows the payee when there is room for both.
        if (!memo_.empty() && memo_ != desc_) {
            if (desc_.empty())
                desc_ = memo_;
            else if (desc_.size() + 3 + memo_.size() <= 89)
                desc_.append(" - ").append(memo_);
        }
        if (desc_.size() > 89) ++counts.cut_descriptions;
        SetFieldText(r.szAcctDesc, std::string_view(desc_).substr(0, 89));
        if (tx.amount < 0)
            r.dAcctPaym = -tx.amount;
        else
            r.dAcctDepos = tx.amount;
    }

    Counts counts;

  private:
    // The cheque number's digits, as many as the register keeps. Banks pad numbers with zeros
    // ("0000001501"): those go first, so that only a number too long for the register is cut.
    void SetNumber(std::string_view written, AcctRecord& r) {
        std::size_t digits = 0, zeros = 0;
        for (char c : written)
            if (c >= '0' && c <= '9') {
                if (c == '0' && zeros == digits) ++zeros;
                ++digits;
            }
        if (digits == 0) return;
        const std::size_t skip = std::min(zeros, digits > 4 ? digits - 4 : 0);
        if (digits - skip > 4) ++counts.cut_numbers;
        std::size_t seen = 0, kept = 0;
        int number = 0;
        for (char c : written) {
            if (c < '0' || c > '9' || seen++ < skip) continue;
            if (kept == 4) break;
            r.szAcctNum[kept++] = c;
            number = number * 10 + (c - '0');
        }
        r.iAcctNum = static_cast<int16_t>(number);
    }

    bool keep_reconciled_;
    std::string desc_, memo_;
};

// The program's date order: by year and day, then within a day by cheque number where both
// records have one; stable otherwise.
void OrderRecords(std::vector<AcctRecord>& records) {
    const auto earlier = [](const AcctRecord& a, const AcctRecord& b) {
        if (a.iAcctYear != b.iAcctYear) return a.iAcctYear < b.iAcctYear;
        return a.iAcctDay < b.iAcctDay;
    };
    // Files come in date order (or newest first): neither needs a sort of 128-byte records.
    if (!std::is_sorted(records.begin(), records.end(), earlier)) {
        if (std::is_sorted(records.rbegin(), records.rend(), earlier))
            std::reverse(records.begin(), records.end());
        else
            std::stable_sort(records.begin(), records.end(), earlier);
    }
    for (std::size_t i = 1; i < records.size(); ++i)
        for (std::size_t j = i; j > 0 && IsOutOfOrder(records[j - 1], records[j]); --j)
            std::swap(records[j - 1], records[j]);
}

bool SameTransaction(const AcctRecord& a, const AcctRecord& b) {
    if (FieldText(a.szAcctDate, 8) != FieldText(b.szAcctDate, 8)) return false;
    if (a.dAcctPaym != b.dAcctPaym || a.dAcctDepos != b.dAcctDepos) return false;
    if (a.iAcctNum != 0 && b.iAcctNum != 0) return a.iAcctNum == b.iAcctNum;
    return FieldText(a.szAcctDesc) == FieldText(b.szAcctDesc);
}

// An account's transactions, each standing for one imported transaction at most: those of a
// date and amounts are found by a search of them in that order, and taken in the account's
// order among themselves.
class Unmatched {
  public:
    explicit Unmatched(const std::vector<AcctRecord>& account) {
        entries_.reserve(account.size());
        for (const AcctRecord& r : account) entries_.push_back(EntryOf(r));
        std::stable_sort(entries_.begin(), entries_.end(), Before);
    }

    // True when one of the account's own not yet taken is the same transaction as `r`; it is
    // taken then.
    bool Take(const AcctRecord& r) {
        const auto [first, last] = std::equal_range(entries_.begin(), entries_.end(), EntryOf(r), Before);
        for (auto it = first; it != last; ++it)
            if (!it->taken && SameTransaction(*it->record, r)) {
                it->taken = true;
                return true;
            }
        return false;
    }

  private:
    struct Entry {
        std::uint64_t date;  // the date's characters as a number, to compare without reading the text
        double payment, deposit;
        const AcctRecord* record;
        bool taken;
    };

    static Entry EntryOf(const AcctRecord& r) {
        std::uint64_t date = 0;
        for (char c : FieldText(r.szAcctDate, 8)) date = date << 8 | static_cast<unsigned char>(c);
        return {date, r.dAcctPaym, r.dAcctDepos, &r, false};
    }
    // A damaged amount that is no number sorts after every number, so the order stays whole.
    static bool Less(double a, double b) { return a < b || (std::isnan(b) && !std::isnan(a)); }
    static bool Before(const Entry& a, const Entry& b) {
        if (a.date != b.date) return a.date < b.date;
        if (Less(a.payment, b.payment)) return true;
        if (Less(b.payment, a.payment)) return false;
        return Less(a.deposit, b.deposit);
    }

    std::vector<Entry> entries_;
};

// UTF-16 (a spreadsheet's "Unicode text", some banks' downloads) as UTF-8, which the readers
// take; what is no character (a lone surrogate, an odd last byte) becomes U+FFFD, which
// Windows-1252 cannot hold, so it is counted with the others.
std::string Utf8OfUtf16(std::string_view bytes, bool little_endian) {
    constexpr char32_t kReplacement = 0xFFFD;
    auto unit = [&](std::size_t at) {
        const auto a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(little_endian ? (b << 8 | a) : (a << 8 | b));
    };
    std::string out;
    out.reserve(bytes.size() / 2);
    std::size_t at = 0;
    for (; at + 1 < bytes.size(); at += 2) {
        const char32_t u = unit(at);
        if (u >= 0xD800 && u <= 0xDBFF && at + 3 < bytes.size()) {
            const char32_t low = unit(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                platform::AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                at += 2;
                continue;
            }
        }
        platform::AppendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? kReplacement : u);
    }
    if (at < bytes.size()) platform::AppendUtf8(out, kReplacement);
    return out;
}

std::string ReadInput(const std::string& path, bool* ok) {
    // A folder opens as a stream on some systems, and tells no size a read could trust.
    std::error_code error;
    *ok = std::filesystem::is_regular_file(path, error);
    if (!*ok) return {};
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    *ok = static_cast<bool>(in);
    std::string text;
    if (*ok) {
        text.resize(static_cast<std::size_t>(in.tellg()));
        in.seekg(0);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        *ok = static_cast<bool>(in) || in.eof();
    }
    // A byte-order mark tells the encoding, and is no part of the text.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    else if (text.rfind("\xFF\xFE", 0) == 0)
        text = Utf8OfUtf16(std::string_view(text).substr(2), true);
    else if (text.rfind("\xFE\xFF", 0) == 0)
        text = Utf8OfUtf16(std::string_view(text).substr(2), false);
    return text;
}

Format Detect(const std::string& text) {
    if (text.find("!Type:") != std::string::npos || text.find("!Account") != std::string::npos) return Format::Qif;
    std::string head = text.substr(0, 4096);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::toupper(c); });
    if (head.find("OFXHEADER") != std::string::npos || head.find("<OFX>") != std::string::npos) return Format::Ofx;
    return Format::Csv;
}

const char* FormatName(Format f) { return f == Format::Qif ? "QIF" : f == Format::Ofx ? "OFX" : "CSV"; }

std::string Money(double v) { return BalanceDisplay(v); }

// "1 transaction", "2 transactions": the report's counts.
std::string Counted(std::size_t n, const char* thing) { return std::to_string(n) + " " + thing + (n == 1 ? "" : "s"); }

// YYYY-MM-DD of a YYYYMMDD date, for the report and messages.
std::string IsoDate(const std::string& d) { return d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(6, 2); }

// The day before a YYYYMMDD date.
std::string DayBefore(const std::string& d) {
    int y = std::stoi(d.substr(0, 4)), m = std::stoi(d.substr(4, 2)), day = std::stoi(d.substr(6, 2)) - 1;
    if (day == 0) {
        if (--m == 0) {
            m = 12;
            --y;
        }
        day = MonthLength(m, y);
    }
    char out[16];
    std::snprintf(out, sizeof out, "%04d%02d%02d", y % 10000, m % 100, day % 100);
    return out;
}

// A file writes all its dates one way. Where a day above 12 shows which field is the day, the
// dates that could be read either way follow the ones that show it; a file whose dates show
// both ways cannot be read without being told.
class DayAndMonth {
  public:
    void Note(const ImportedTx& tx, std::size_t record) {
        switch (tx.evidence) {
            case DateEvidence::DayFirst:
                if (day_first_line_ == 0) day_first_line_ = tx.line;
                break;
            case DateEvidence::MonthFirst:
                if (month_first_line_ == 0) month_first_line_ = tx.line;
                break;
            case DateEvidence::GuessedDayFirst:
                guessed_day_first_.push_back(record);
                break;
            case DateEvidence::GuessedMonthFirst:
                guessed_month_first_.push_back(record);
                break;
            case DateEvidence::Settled:
                break;
        }
    }

    // True when a record's date was changed.
    bool Settle(std::vector<AcctRecord>& records, std::vector<Problem>* problems) const {
        if (day_first_line_ != 0 && month_first_line_ != 0) {
            problems->push_back({std::max(day_first_line_, month_first_line_),
                                 "the dates show the day first (line " + std::to_string(day_first_line_) +
                                     ") and the month first (line " + std::to_string(month_first_line_) +
                                     "): give --date-order mdy or dmy"});
            return false;
        }
        const std::vector<std::size_t>* wrong = day_first_line_ != 0     ? &guessed_month_first_
                                                : month_first_line_ != 0 ? &guessed_day_first_
                                                                         : nullptr;
        if (wrong == nullptr) return false;
        for (std::size_t i : *wrong) {
            // Both fields are 12 or less, so the other reading is a date too.
            BankDate date = DateOfText(FieldText(records[i].szAcctDate, 8));
            std::swap(date.month, date.day);
            SetDate(records[i], date);
        }
        return !wrong->empty();
    }

  private:
    int day_first_line_ = 0, month_first_line_ = 0;
    std::vector<std::size_t> guessed_day_first_, guessed_month_first_;
};

// Appends copies of `count` records to the list in runs; false when memory is short.
bool AppendToList(const AcctRecord* records, std::size_t count) {
    for (std::size_t done = 0; done < count;) {
        std::size_t granted = 0;
        AcctRecord* run = ListClass::ReserveRecords(count - done, &granted);
        if (run == nullptr) return false;
        std::copy_n(records + done, granted, run);
        if (ListClass::AppendRecords(run, granted) != granted) return false;
        done += granted;
    }
    return true;
}

// Every line that could not be read, named with the file; nothing is written after any. The
// lines of one kind of problem (a reason's words before what it quotes of the file) are told
// once, with their count and the first of them, so a file of thousands of bad lines is not
// thousands of messages; what the reasons quote of the file is shown as a message can.
bool Refuse(const std::string& input, const std::vector<Problem>& problems) {
    constexpr std::size_t kNamed = 3;  // lines named before "and ... more"
    struct Run {
        std::string_view kind;
        const Problem* first;
        std::vector<int> lines;  // the first kNamed + 1
        std::size_t count;
        bool same;  // every reason the first's
    };
    std::vector<Run> runs;  // a run for each kind, of which there are a few
    for (const Problem& p : problems) {
        const std::string_view kind = std::string_view(p.reason).substr(0, p.reason.find(": "));
        auto run = std::find_if(runs.begin(), runs.end(), [&](const Run& r) { return r.kind == kind; });
        if (run == runs.end()) run = runs.insert(runs.end(), {kind, &p, {}, 0, true});
        if (run->lines.size() <= kNamed) run->lines.push_back(p.line);
        ++run->count;
        run->same = run->same && p.reason == run->first->reason;
    }
    for (const Run& run : runs) {
        const std::string& first = run.first->reason;
        if (run.count == 1) {
            Tell(input + ", line " + std::to_string(run.first->line) + ": " + Visible(first));
            continue;
        }
        const std::size_t named = run.count == kNamed + 1 ? run.count : std::min(run.count, kNamed);
        std::string text = input + ", lines ";
        for (std::size_t i = 0; i < named; ++i)
            text += (i == 0 ? "" : i + 1 == run.count ? " and " : ", ") + std::to_string(run.lines[i]);
        if (run.count > named) {
            std::string more = std::to_string(run.count - named);
            for (std::size_t at = more.size(); at > 3; at -= 3) more.insert(at - 3, 1, ',');
            text += " and " + more + " more";
        }
        // Reasons that differ in what they quote: the first line's shown after the kind.
        const std::string_view quoted = std::string_view(first).substr(std::min(first.size(), run.kind.size() + 2));
        text += ": " + (run.same || quoted.empty()
                            ? Visible(first)
                            : Visible(run.kind) + "; line " + std::to_string(run.first->line) + ": " + Visible(quoted));
        Tell(text);
    }
    return !problems.empty();
}

int Import(const Request& request, std::string* report) {
    bool readable = false;
    const std::string text = ReadInput(request.input, &readable);
    if (!readable) {
        Tell(request.input + ": the file cannot be read");
        return 1;
    }
    const Format format = request.format == Format::Detect ? Detect(text) : request.format;
    // Each transaction becomes a record as it is read.
    RecordMaker maker(request.keep_reconciled);
    std::vector<AcctRecord> records;
    std::vector<Problem> refused;
    std::size_t read = 0;
    DayAndMonth day_and_month;
    bool in_order = true;
    const TransactionSink take = [&](const ImportedTx& tx) {
        ++read;
        if (std::fabs(tx.amount) > AMOUNT_LIMIT + ZERO_TOLERANCE) {
            refused.push_back({tx.line, "an amount above 999,999.99: " + Money(std::fabs(tx.amount))});
            return;
        }
        // What a given statement leaves out is in its balance, and never shown.
        if (!InRegister(tx.date) && !(!request.statement_date.empty() && tx.date.Text() <= request.statement_date)) {
            const std::string date = IsoDate(tx.date.Text());
            refused.push_back(
                {tx.line, tx.date.year < FIRST_REGISTER_YEAR
                              ? "a date before 1980, the first year the register shows: " + date +
                                    " (--statement-date and --statement-balance can start the account later)"
                              : "a date after 2079, the last year the register shows: " + date});
            return;
        }
        day_and_month.Note(tx, records.size());
        maker.Make(tx, records.emplace_back());
        // Most files come in order: seen as they come, the records need no pass to order them.
        if (records.size() > 1 && IsOutOfOrder(records[records.size() - 2], records.back())) in_order = false;
    };
    // Room for as many as the input can hold, so the records never move as they come; when
    // the system will not give that much at once, they grow as they come instead.
    try {
        records.reserve(format == Format::Qif   ? MostQifTransactions(text)
                        : format == Format::Ofx ? MostOfxTransactions(text)
                                                : MostCsvTransactions(text));
    } catch (const std::bad_alloc&) {
    }
    ImportData data = format == Format::Qif   ? ReadQif(text, request.order, request.account, take)
                      : format == Format::Ofx ? ReadOfx(text, request.account, take)
                                              : ReadCsv(text, request.order, request.account, take);
    const std::vector<std::string> others = Distinct(data.other_accounts);
    if (data.account_missing) data.problems.push_back({1, NoSuchAccount(request.account, others)});
    data.problems.insert(data.problems.end(), refused.begin(), refused.end());
    if (day_and_month.Settle(records, &data.problems)) in_order = false;
    if (read == 0 && data.problems.empty()) data.problems.push_back({1, "no transactions found"});
    std::stable_sort(data.problems.begin(), data.problems.end(),
                     [](const Problem& a, const Problem& b) { return a.line < b.line; });
    if (Refuse(request.input, data.problems)) return 1;
    if (!in_order) OrderRecords(records);

    const bool into = request.new_file.empty();
    const std::string target = into ? request.into_file : request.new_file;
    std::vector<AcctRecord> result;  // the account's transactions in order, after `opening` if any
    std::optional<AcctRecord> opening;
    AccountHeader header{};
    int added = 0, skipped = 0, left_out = 0;
    std::ostringstream out;
    out << "brassleaf-import: " << request.input << " (" << FormatName(format)
        << "): " << Counted(records.size(), "transaction") << " read\n";

    // The account is this run's alone from before it is read until the new file has its name:
    // the program and other imports hold the same lock while they may write it.
    file_name = target;
    AcctFile account;
    account.SetClearReadOnly(false);
    if (!request.dry_run) {
        std::string refusal;
        if (!account.LockAccount(AccountWriter::Import, 0, &refusal)) {
            Tell(target + ": " + refusal);
            return 1;
        }
    }
    if (!into) {
        // A link in the name's place is a name taken too, dangling or in a loop: following it
        // would make the account somewhere else, or replace what it points at.
        if (platform::NameTaken(target)) {
            Tell(target + ": " + kExists);
            return 1;
        }
        double balance = 0.0;
        std::string date;
        if (!request.statement_date.empty()) {
            if (!ParseBankAmount(request.statement_balance, DecimalMarkOf(request.statement_balance, false),
                                 &balance)) {
                Tell("the statement balance \"" + request.statement_balance + "\" is no amount");
                return 1;
            }
            date = request.statement_date;
            // Already in the statement's balance: left out, and counted.
            const auto before = std::stable_partition(records.begin(), records.end(), [&](const AcctRecord& r) {
                return FieldText(r.szAcctDate, 8) > std::string_view(date);
            });
            left_out = static_cast<int>(records.end() - before);
            records.erase(before, records.end());
        } else {
            char today[9];
            Date::GetToday(today);
            date =
                records.empty() ? std::string(today) : DayBefore(std::string(FieldText(records.front().szAcctDate, 8)));
            // The opening balance is a row of the register too.
            date = std::max(date, BankDate{FIRST_REGISTER_YEAR, 1, 1}.Text());
            // The bank's ledger balance less what is imported: the account ends at the bank's
            // balance. In cents where every amount is whole cents, so the opening balance is the
            // one the statement's digits give.
            if (data.ledger) {
                double sum = 0.0;
                std::int64_t cents = 0, ledger_cents = 0;
                bool in_cents = WholeCents(data.ledger->amount, &ledger_cents);
                for (const AcctRecord& r : records) {
                    const double amount = r.dAcctDepos - r.dAcctPaym;
                    std::int64_t c = 0;
                    sum += amount;
                    in_cents = in_cents && WholeCents(amount, &c);
                    cents += c;
                }
                balance = in_cents ? static_cast<double>(ledger_cents - cents) / 100 : data.ledger->amount - sum;
            }
        }
        header.szSignature[0] = static_cast<char>(SIGNATURE_BYTE);
        std::string name = request.name.empty() ? data.account_name : request.name;
        if (name.empty()) name = std::filesystem::path(request.input).stem().string();
        std::string held;
        AppendCp1252(name, &held, &maker.counts.replaced);
        SetFieldText(header.szAcctName, std::string_view(held).substr(0, 88));
        // The opening balance as a new account of the program has it, on the statement's date.
        AcctRecord first{};
        SetFieldText(first.szAcctR, "R");
        SetDate(first, DateOfText(date));
        SetFieldText(first.szAcctDesc, "OPENING BALANCE");
        if (balance > 0.0) first.dAcctDepos = balance;
        if (balance < 0.0) first.dAcctPaym = -balance;
        opening = first;
        header.dStmtBalance = balance;
        SetFieldText(header.szStmtDate, date);
        header.iStmtYear = first.iAcctYear;
        header.iStmtDay = first.iAcctDay;
        // Dated before every transaction kept: the list starts with it.
        result = std::move(records);
        added = static_cast<int>(result.size());
        out << "new account \"" << FieldText(header.szAcctName) << "\" in " << target << ": statement balance "
            << Money(balance) << " on " << IsoDate(date) << ", " << Counted(added, "transaction") << " added\n";
    } else {
        // The loader's message is told once its recording has ended, where the user sees it.
        std::optional<std::string> unread;
        {
            platform::RecordingSink loading;
            if (account.ReadAccount() != READ_OK)
                unread = loading.boxes().empty() ? std::string("cannot be opened") : loading.boxes()[0].text;
        }
        if (unread) {
            Tell(target + ": " + *unread);
            return 1;
        }
        header = acct_header;
        for (const ListNode* n = list_h; n != nullptr; n = n->pNext) result.push_back(*n->pPAR);
        ListClass::FreeList();
        // A transaction is there already when one of the account's own, of the same date and
        // amounts, has the same cheque number (both having one) or else the same description.
        // Each of the account's transactions stands for one imported transaction only: two
        // equal payments in one file are two payments, and a file that overlaps the account
        // adds what the account lacks.
        Unmatched unmatched(result);
        std::vector<AcctRecord> fresh;
        fresh.reserve(records.size());
        for (const AcctRecord& r : records) {
            if (unmatched.Take(r))
                ++skipped;
            else
                fresh.push_back(r);
        }
        // Each new record takes its place in date order: before the first record of the account
        // it precedes, after every one it does not (the new ones are in order already).
        std::vector<AcctRecord> merged;
        merged.reserve(result.size() + fresh.size());
        std::size_t i = 0, j = 0;
        while (i < result.size() || j < fresh.size()) {
            const bool take_new =
                j < fresh.size() &&
                (i == result.size() || (result[i].szAcctDate[0] != '\0' && IsOutOfOrder(result[i], fresh[j])));
            merged.push_back(take_new ? fresh[j++] : result[i++]);
        }
        added = static_cast<int>(fresh.size());
        result = std::move(merged);
        out << target << ": " << added << " added, " << skipped << " skipped (already in the account)\n";
    }
    if (left_out > 0) out << left_out << " on or before the statement date left out (already in its balance)\n";
    for (const std::string& other : others)
        out << (other.empty() ? std::string("an account without a name was left out")
                              : "the account \"" + other + "\" was left out (--account \"" + other + "\" takes it)")
            << "\n";
    const Counts& counts = maker.counts;
    if (counts.replaced > 0) out << Counted(counts.replaced, "character") << " Windows-1252 cannot hold became '?'\n";
    if (counts.cut_descriptions > 0)
        out << Counted(counts.cut_descriptions, "description") << " cut to 89 characters\n";
    if (counts.cut_numbers > 0) out << Counted(counts.cut_numbers, "cheque number") << " cut to 4 digits\n";

    // The register must be able to show the balances.
    ListClass::FreeList();
    if ((opening && !AppendToList(&*opening, 1)) || !AppendToList(result.data(), result.size())) {
        ListClass::FreeList();
        Tell("there is not enough memory for the account");
        return 1;
    }
    view_current = 0;
    if (CheckBalance() != BALANCE_OK) {
        ListClass::FreeList();
        Tell(request.input + ": the balances would be beyond what the register can show (9,999,999.99)");
        return 1;
    }
    if (request.dry_run) {
        ListClass::FreeList();
        out << "dry run: nothing written\n";
        *report = out.str();
        return 0;
    }
    acct_header = header;
    // The program's words for a failed save speak of its rows: the tool says what happened.
    account.SetShowsDiskErrors(false);
    const int written = account.WriteAccount(into ? SaveMode::Replace : SaveMode::Create);
    const std::string why = platform::FileErrorReason(account.write_error());
    if (written == WRITE_CHANGED_ON_DISK)
        Tell(target + ": the file was changed by another program while the import ran; nothing was written");
    if (written == WRITE_NAME_TAKEN) Tell(target + ": " + kExists);
    if (written == WRITE_UNCONFIRMED)
        Tell(target + ": the account was written, but the disk did not confirm that it is stored for good. " + why);
    if (written == WRITE_FAILED)
        Tell(target + ": the account could not be written to disk; " +
             (into ? "the file is as it was. " : "no file was made. ") + why);
    ListClass::FreeList();
    if (written != WRITE_OK) return 1;
    *report = out.str();
    return 0;
}

}  // namespace

int RunImport(const std::vector<std::string>& args, std::string* report) {
    Request request;
    std::string error;
    if (!Parse(args, &request, &error)) {
        Tell(error + "\n" + kUsage);
        return 1;
    }
    try {
        return Import(request, report);
    } catch (const std::bad_alloc&) {
        ListClass::FreeList();
        Tell(request.input + ": there is not enough memory to import it; nothing was written");
        return 1;
    }
}
