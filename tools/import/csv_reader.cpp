// The import's CSV reader: columns found by name, rows read into transactions.
#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/import/bank_text.h"
#include "tools/import/readers.h"

namespace {

// RFC 4180: quoted fields may hold the separator, doubled quotes and line ends. The fields go
// to `to` as they are read: `to.Field()` is the one being read, `to.Next()` starts the next
// one of the record and `to.End(line)` ends the record, with the line it starts on. A line
// with nothing on it is no record.
template <typename To>
void Split(std::string_view text, char sep, int first_line, To& to) {
    bool quoted = false, any = false;
    int line = first_line, record_line = first_line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& field = to.Field();
        if (quoted) {
            // Everything up to the next quote at once, with the line ends it holds.
            const std::size_t quote = std::min(text.find('"', i), text.size());
            line += static_cast<int>(CountOf(text.substr(i, quote - i), '\n'));
            field.append(text, i, quote - i);
            i = quote;
            if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == sep) {
            to.Next();
            any = true;
        } else if (c == '\r') {
            continue;
        } else if (c == '\n') {
            if (any) to.End(record_line);
            any = false;
            record_line = ++line;
        } else {
            // Runs of plain characters go in at once.
            std::size_t k = i;
            while (k < text.size() && text[k] != sep && text[k] != '"' && text[k] != '\n' && text[k] != '\r') ++k;
            field.append(text, i, k - i);
            i = k - 1;
            any = true;
        }
    }
    if (any) to.End(record_line);
}

// Each record's fields, kept from one record to the next, handed to `take` with its line as
// the record ends. The first `skip` records are read past, and nothing of them is kept.
template <typename Take>
class Records {
  public:
    Records(int skip, Take&& take) : skip_(skip), take_(std::forward<Take>(take)) {}

    std::string& Field() { return fields_[used_ - 1]; }

    void Next() {
        if (skip_ > 0) {
            fields_[0].clear();
            return;
        }
        if (used_ == fields_.size()) fields_.emplace_back();
        ++used_;
    }

    void End(int line) {
        if (skip_ > 0) {
            --skip_;
        } else {
            fields_.resize(used_);
            take_(fields_, line);
        }
        for (std::size_t k = 0; k < used_; ++k) fields_[k].clear();
        used_ = 1;
    }

  private:
    int skip_;
    Take take_;
    std::vector<std::string> fields_ = std::vector<std::string>(1);
    std::size_t used_ = 1;
};

template <typename Take>
void SplitRecords(std::string_view text, char sep, int first_line, int skip, Take&& take) {
    Records<Take> records(skip, std::forward<Take>(take));
    Split(text, sep, first_line, records);
}

std::string Lower(std::string_view s) {
    std::string out(Trim(s));
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// A type column's word for money out ("Af" in Dutch, "S" or "Soll" in German); a bank that
// writes one gives its amounts unsigned.
bool IsDebit(std::string_view v) {
    const std::string l = Lower(v);
    return l == "debit" || l == "dr" || l == "d" || l == "withdrawal" || l == "af" || l == "s" || l == "soll";
}

bool IsCleared(std::string_view v) {
    const std::string l = Lower(v);
    return l == "r" || l == "x" || l == "c" || l == "*" || l == "yes" || l == "y" || l == "true" || l == "reconciled" ||
           l == "cleared";
}

using Names = std::span<const std::string_view>;

// The columns' names, in lower case and in the order they are preferred: the English first,
// then those of the banks that write the decimal comma the reader takes (German, French,
// Dutch, Spanish, Italian). Each column's words are tried where no name matches whole.
constexpr std::string_view kDateNames[] = {
    "date",          "posted", "transaction date",      "booking date",   "buchungstag",
    "buchungsdatum", "datum",  "date op\xC3\xA9ration", "date operation", "fecha",
    "data"};
constexpr std::string_view kDateWords[] = {"date", "datum", "fecha", "data"};
constexpr std::string_view kDescNames[] = {"description",
                                           "payee",
                                           "name",
                                           "memo",
                                           "narrative",
                                           "verwendungszweck",
                                           "buchungstext",
                                           "beschreibung",
                                           "libell\xC3\xA9",
                                           "libelle",
                                           "naam / omschrijving",
                                           "omschrijving",
                                           "concepto",
                                           "descripci\xC3\xB3n",
                                           "descrizione"};
constexpr std::string_view kDescWords[] = {"description", "payee"};
// Banks name the two columns in the singular or the plural, or as the money's way.
constexpr std::string_view kDebitNames[] = {"debit",
                                            "payment",
                                            "withdrawal",
                                            "debits",
                                            "payments",
                                            "withdrawals",
                                            "paid out",
                                            "money out",
                                            "soll",
                                            "d\xC3\xA9"
                                            "bit"};
constexpr std::string_view kDebitWords[] = {"debit", "payment", "withdrawal", "debits", "payments", "withdrawals"};
constexpr std::string_view kCreditNames[] = {"credit",
                                             "deposit",
                                             "credits",
                                             "deposits",
                                             "paid in",
                                             "money in",
                                             "haben",
                                             "cr\xC3\xA9"
                                             "dit"};
constexpr std::string_view kCreditWords[] = {"credit", "deposit", "credits", "deposits"};
constexpr std::string_view kAmountNames[] = {"amount", "betrag", "montant", "bedrag", "importe", "importo"};
constexpr std::string_view kAmountWords[] = {"amount", "betrag", "montant", "bedrag", "importe"};
constexpr std::string_view kNumNames[] = {"num", "check", "cheque", "check number", "cheque number", "number"};
constexpr std::string_view kNumWords[] = {"check", "cheque"};
constexpr std::string_view kClearedNames[] = {"cleared", "reconciled", "status"};
constexpr std::string_view kKindNames[] = {"type",  "transaction type", "debit/credit", "credit/debit", "dr/cr",
                                           "cr/dr", "af bij",           "soll/haben"};
constexpr std::string_view kAccountNames[] = {"account name", "account"};

constexpr Names kAllNames[] = {kDateNames, kDescNames,    kDebitNames, kCreditNames, kAmountNames,
                               kNumNames,  kClearedNames, kKindNames,  kAccountNames};
constexpr Names kAllWords[] = {kDateWords, kDescWords, kDebitWords, kCreditWords, kAmountWords, kNumWords};

// A bit for each length of a name in `lists`: a text of no name's length is looked up no further.
constexpr std::uint64_t LengthsOf(std::span<const Names> lists) {
    std::uint64_t lengths = 0;
    for (const Names names : lists)
        for (const std::string_view name : names) lengths |= std::uint64_t{1} << name.size();
    return lengths;
}

// Where each of the names above first stands in a header row. Each field is looked at as it
// is read, and only as far as a name could reach, so a header line of millions of fields (or
// of one endless one) costs its length, not its length times the names.
class HeaderIndex {
  public:
    HeaderIndex() : whole_(Unseen(kAllNames)), words_(Unseen(kAllWords)) {}

    // The next field of the header row.
    void Note(std::string_view field) {
        const std::string_view name = Trim(field);
        Mark(whole_, kNameLengths, name);
        // A word at the start stands before a space or '(', one at the end after a space; no
        // word holds either, so the word is all before the first or after the last.
        const std::size_t start = name.substr(0, kLongestWord + 1).find_first_of(" (");
        if (start != std::string_view::npos) Mark(words_, kWordLengths, name.substr(0, start));
        const std::size_t tail = std::min(name.size(), kLongestWord + 1);
        const std::size_t end = name.substr(name.size() - tail).rfind(' ');
        if (end != std::string_view::npos) Mark(words_, kWordLengths, name.substr(name.size() - tail + end + 1));
        ++fields_;
    }

    // The field that is the earliest of `names` matched, the first such field; -1 for none.
    int Find(Names names) const { return First(whole_, names); }

    // Banks qualify their column names ("Transaction Date", "Debit Amount", "Amount (USD)"):
    // where no name matches whole, a name that has the word at its start or end.
    int FindWord(Names words) const { return First(words_, words); }

    int FindEither(Names names, Names words) const {
        const int whole = Find(names);
        return whole >= 0 ? whole : FindWord(words);
    }

  private:
    using Firsts = std::unordered_map<std::string_view, int>;

    static constexpr std::uint64_t kNameLengths = LengthsOf(kAllNames), kWordLengths = LengthsOf(kAllWords);
    static constexpr std::size_t kLongestWord = std::bit_width(kWordLengths) - 1;
    static_assert(std::ranges::none_of(kAllWords, [](Names words) {
        return std::ranges::any_of(words, [](std::string_view w) { return w.find_first_of(" (") != w.npos; });
    }));

    static Firsts Unseen(std::span<const Names> lists) {
        Firsts firsts;
        for (const Names names : lists)
            for (const std::string_view name : names) firsts.emplace(name, -1);
        return firsts;
    }

    static int First(const Firsts& firsts, Names names) {
        for (const std::string_view name : names)
            if (const int at = firsts.at(name); at >= 0) return at;
        return -1;
    }

    // Marks `text` (in lower case) as the field being noted where it is one of the names, of
    // one of the `lengths`, that no earlier field was.
    void Mark(Firsts& firsts, std::uint64_t lengths, std::string_view text) {
        if (text.size() >= 64 || (lengths >> text.size() & 1) == 0) return;
        lower_.resize(text.size());
        std::transform(text.begin(), text.end(), lower_.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        if (const auto it = firsts.find(lower_); it != firsts.end() && it->second < 0) it->second = fields_;
    }

    Firsts whole_, words_;
    int fields_ = 0;     // those noted so far
    std::string lower_;  // the text being looked up, kept from one to the next
};

// Where the columns are, by the names of a header row's fields; -1 for a column it lacks.
struct Columns {
    int date = -1, desc = -1, amount = -1, debit = -1, credit = -1, num = -1, cleared = -1, kind = -1, account = -1;

    bool Usable() const { return date >= 0 && (amount >= 0 || debit >= 0 || credit >= 0); }
};

Columns ColumnsOf(const HeaderIndex& index) {
    Columns c;
    c.date = index.FindEither(kDateNames, kDateWords);
    c.desc = index.FindEither(kDescNames, kDescWords);
    c.debit = index.FindEither(kDebitNames, kDebitWords);
    c.credit = index.FindEither(kCreditNames, kCreditWords);
    // "Debit Amount" and "Credit Amount" are the two columns, not the one.
    c.amount = index.Find(kAmountNames);
    if (c.amount < 0 && c.debit < 0 && c.credit < 0) c.amount = index.FindWord(kAmountWords);
    c.num = index.FindEither(kNumNames, kNumWords);
    c.cleared = index.Find(kClearedNames);
    c.kind = index.Find(kKindNames);
    c.account = index.Find(kAccountNames);
    return c;
}

// A header row's columns, each field looked up as it is read and none kept.
struct HeaderRow {
    std::string& Field() { return field; }
    void Next() {
        index.Note(field);
        field.clear();
    }
    void End(int) {
        Next();
        columns = ColumnsOf(index);
        read = true;
    }

    HeaderIndex index;
    std::string field;
    Columns columns;
    bool read = false;
};

// The separator a header line shows most of: ',', or ';' (where the comma is the decimal mark),
// or a tab (a spreadsheet's text export).
char SeparatorOf(std::string_view line) {
    char sep = ',';
    auto most = std::count(line.begin(), line.end(), ',');
    for (const char other : {';', '\t'})
        if (const auto n = std::count(line.begin(), line.end(), other); n > most) sep = other, most = n;
    return sep;
}

// Banks put the account's details and a summary above the header; the header is the first of
// this many lines that names the columns.
constexpr int kHeaderSearch = 20;

}  // namespace

ImportData ReadCsv(const std::string& text, const ReadOptions& options, const TransactionSink& take) {
    const DateOrder order = options.order;
    const std::string_view wanted = options.account;
    ImportData data;
    std::string_view rows(text);
    int first_line = 1;
    char named_sep = 0;
    // A spreadsheet's "sep=;" line before the header names the separator.
    const std::string_view named = Trim(rows.substr(0, rows.find('\n')));
    if (named.size() == 5 && Lower(named.substr(0, 4)) == "sep=" && named[4] != '"') {
        named_sep = named[4];
        rows.remove_prefix(std::min(rows.size(), rows.find('\n') + 1));
        first_line = 2;
    }
    Columns columns;
    char sep = ',';
    bool any_row = false;
    for (int k = 0; k < kHeaderSearch && !rows.empty(); ++k) {
        const std::string_view line = rows.substr(0, rows.find('\n'));
        sep = named_sep != 0 ? named_sep : SeparatorOf(line);
        HeaderRow header;
        Split(line, sep, first_line, header);
        any_row = any_row || header.read;
        columns = header.columns;
        if (columns.Usable()) break;
        rows.remove_prefix(std::min(rows.size(), line.size() + 1));
        ++first_line;
    }
    if (!columns.Usable()) {
        data.problems.push_back(
            {1, any_row ? "the header row names no Date column or no Amount (or Debit and Credit) column"
                        : "no header row"});
        return data;
    }
    const Columns& c = columns;
    std::optional<std::string> taken_account;
    if (!wanted.empty()) taken_account = std::string(wanted);
    bool taken = false;
    ImportedTx tx;
    // The header is read already: it is read past.
    SplitRecords(rows, sep, first_line, 1, [&](const std::vector<std::string>& fields, int line) {
        static const std::string kNone;
        auto field = [&](int i) -> const std::string& {
            return i >= 0 && static_cast<std::size_t>(i) < fields.size() ? fields[static_cast<std::size_t>(i)] : kNone;
        };
        // A finance program's export may hold all its accounts: the one asked for, or else the
        // first one met, is taken, as the transactions make one account; the others are named.
        if (c.account >= 0) {
            const std::string_view account = Trim(field(c.account));
            if (!taken_account) taken_account = std::string(account);
            if (account != *taken_account) {
                auto& others = data.other_accounts;
                if (std::find(others.begin(), others.end(), account) == others.end()) others.emplace_back(account);
                return;
            }
        }
        taken = true;
        tx.Clear();
        tx.line = line;
        tx.date = ParseBankDate(field(c.date), order, &tx.evidence);
        tx.date_text = Trim(field(c.date));
        if (!tx.date) {
            data.problems.push_back({line, "a date the tool cannot read: \"" + field(c.date) + "\""});
            return;
        }
        // Every amount field that holds something must be read: one the tool could not read
        // would leave the other as the whole amount.
        BankAmount value;
        std::string_view unread;
        auto read = [&](const std::string& text, BankAmount* v) {
            if (Trim(text).empty()) return false;
            if (ParseBankAmount(text, DecimalMarkOf(text, sep == ';'), v)) return true;
            unread = text;
            return false;
        };
        bool has = false;
        if (c.amount >= 0 && !Trim(field(c.amount)).empty()) {
            has = read(field(c.amount), &value);
            // An amount written without a sign takes the one its type column gives.
            const char sign = Trim(field(c.amount)).front();
            if (has && c.kind >= 0 && value.cents > 0 && sign != '+' && IsDebit(field(c.kind)))
                value.cents = -value.cents;
        } else {
            BankAmount out, in;
            const bool has_out = read(field(c.debit), &out);
            const bool has_in = read(field(c.credit), &in);
            has = has_out || has_in;
            value.cents = (has_in ? std::abs(in.cents) : 0) - (has_out ? std::abs(out.cents) : 0);
            value.rounded = out.rounded || in.rounded;
        }
        if (!unread.empty()) {
            data.problems.push_back({line, "an amount the tool cannot read: \"" + std::string(Trim(unread)) + "\""});
            return;
        }
        if (!has) {
            data.problems.push_back({line, "a transaction without an amount"});
            return;
        }
        tx.amount = value;
        tx.payee = field(c.desc);
        tx.num = field(c.num);
        tx.cleared = IsCleared(field(c.cleared));
        take(tx);
    });
    if (taken && taken_account) data.account_name = *taken_account;
    data.account_missing = !wanted.empty() && (c.account < 0 || !taken);
    return data;
}

// One a line, after the header.
std::size_t MostCsvTransactions(const std::string& text) { return CountOf(text, '\n') + 1; }
