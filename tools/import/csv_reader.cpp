// The import's CSV reader: columns found by their names or given, rows read into transactions.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/import/bank_text.h"
#include "tools/import/column_roles.h"
#include "tools/import/import_report.h"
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

// A line's fields handed one by one to `scan.Note`, and none kept.
template <typename Scan>
struct NotedFields {
    std::string& Field() { return field; }
    void Next() {
        scan.Note(field);
        field.clear();
    }
    void End(int) {
        Next();
        read = true;
    }

    Scan scan;
    std::string field;
    bool read = false;  // a record was on the line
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

std::size_t LineLength(std::string_view text) { return std::min(text.size(), text.find('\n') + 1); }

// Banks put the account's details and a summary above the header; the header is the first of
// this many lines that names the columns.
constexpr int kHeaderSearch = 20;

// How the rows are read: their columns and separator, from where.
struct Layout {
    Columns columns;
    char sep = ',';
    std::string_view rows;  // from the header on, or from the first row where there is none
    int first_line = 1;
    bool header = false;
};

// The first row of a file whose lines name no columns, in the message that shows the user how
// to name them.
Problem NoHeader(std::string_view first_row, int line, char sep) {
    NotedFields<RowGuess> row{RowGuess(sep == ';'), {}, false};
    Split(first_row, sep, line, row);
    if (!row.scan.LooksLikeTransaction())
        return {line, "the header row names no Date column or no Amount (or Debit and Credit) column"};
    return {line, "the file has no header row; name its columns with --columns, e.g. for its first row \"" +
                      Excerpt(first_row, 120) + "\": " + row.scan.Option()};
}

// The header: the first line of the search whose names give a date and an amount. False, with
// the problem in `data`, where none does, or where two columns could equally be the amount.
bool FindHeader(std::string_view rows, int first_line, char named_sep, Layout* layout, ImportData* data) {
    std::optional<std::pair<std::string_view, int>> first_row;  // the first line with a record
    char first_sep = ',';
    const int searched = first_line;
    for (int k = 0; k < kHeaderSearch && !rows.empty(); ++k) {
        const std::string_view line = rows.substr(0, rows.find('\n'));
        const char sep = named_sep != 0 ? named_sep : SeparatorOf(line);
        NotedFields<HeaderScan> header;
        Split(line, sep, first_line, header);
        if (header.read && !first_row) first_row = {line, first_line}, first_sep = sep;
        std::optional<Undecided> undecided;
        const Columns columns = header.scan.Choose(&undecided);
        if (columns.Usable()) {
            if (!undecided) {
                *layout = {columns, sep, rows, first_line, true};
                return true;
            }
            data->problems.push_back(
                {first_line, "the columns \"" + undecided->first + "\" and \"" + undecided->second +
                                 "\" could both be the " + std::string(RoleName(undecided->role)) +
                                 "; name the one to take with --columns, e.g. taking \"" + undecided->first +
                                 "\": " + ColumnsOption(columns) + " --skip-lines " + std::to_string(first_line)});
            return false;
        }
        rows.remove_prefix(LineLength(rows));
        ++first_line;
    }
    data->problems.push_back(first_row ? NoHeader(first_row->first, first_row->second, first_sep)
                                       : Problem{searched, "no header row"});
    return false;
}

// Each row read into a transaction, or left out as a summary, or refused with its reason.
class RowReader {
  public:
    RowReader(const Layout& layout, const ReadOptions& options, ImportData& data, const TransactionSink& take)
        : c_(layout.columns), sep_(layout.sep), header_(layout.header), options_(options), data_(data), take_(take) {
        if (!options.account.empty()) taken_account_ = std::string(options.account);
    }

    void operator()(const std::vector<std::string>& fields, int line) {
        fields_ = &fields;
        // A row of separators alone carries nothing.
        if (std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return Trim(f).empty(); })) return;
        std::string reason;
        const bool read = Read(line, &reason);
        if (!read && LooksLikeSummary()) {
            // Before the first transaction it is left out; after one, only if none follows.
            if (any_transaction_)
                held_.push_back({line, std::move(reason)});
            else
                ++left_out_;
            return;
        }
        if (OfAnotherAccount()) return;
        taken_ = true;
        if (!read) {
            data_.problems.push_back({line, std::move(reason)});
            return;
        }
        // The rows held stand between two transactions: they are no summary.
        data_.problems.insert(data_.problems.end(), held_.begin(), held_.end());
        held_.clear();
        any_transaction_ = true;
        take_(tx_);
    }

    void Finish() {
        if (const std::size_t summaries = left_out_ + held_.size(); summaries > 0)
            data_.notes.push_back(Counted(summaries, "summary row") +
                                  " before the first transaction or after the last left out");
        if (taken_ && taken_account_) data_.account_name = *taken_account_;
        data_.account_missing = !options_.account.empty() && (c_.account < 0 || !taken_);
    }

  private:
    const std::string& Field(int i) const {
        static const std::string kNone;
        const std::vector<std::string>& fields = *fields_;
        return i >= 0 && static_cast<std::size_t>(i) < fields.size() ? fields[static_cast<std::size_t>(i)] : kNone;
    }

    // A row holds a field for each column the header names. Many banks end each row with a
    // separator, or write a row's last columns only where they hold something: fields after
    // the last named column are empty, and carry nothing.
    bool Fits() const {
        const std::vector<std::string>& fields = *fields_;
        if (fields.size() < c_.named) return false;
        for (std::size_t i = c_.width; i < fields.size(); ++i)
            if (!Trim(fields[i]).empty()) return false;
        return true;
    }

    // The row as `tx_`; false with the reason where it is no transaction.
    bool Read(int line, std::string* reason) {
        const std::size_t count = fields_->size();
        if (!Fits()) {
            *reason = std::string("a row with another number of fields than ") +
                      (header_ ? "the header" : "--columns names") + ": " + std::to_string(count) + " found, " +
                      std::to_string(count < c_.named ? c_.named : c_.width) + " expected";
            return false;
        }
        tx_.Clear();
        tx_.line = line;
        tx_.date = ParseBankDate(Field(c_.date), options_.order, &tx_.evidence);
        tx_.date_text = Trim(Field(c_.date));
        if (!tx_.date) {
            *reason = "a date the tool cannot read: \"" + Field(c_.date) + "\"";
            return false;
        }
        // Every amount field that holds something must be read: one the tool could not read
        // would leave the other as the whole amount.
        BankAmount value;
        std::string_view unread;
        auto read = [&](const std::string& text, BankAmount* v) {
            if (Trim(text).empty()) return false;
            if (ParseBankAmount(text, DecimalMarkOf(text, sep_ == ';'), v)) return true;
            unread = text;
            return false;
        };
        bool has = false;
        if (c_.amount >= 0 && !Trim(Field(c_.amount)).empty()) {
            has = read(Field(c_.amount), &value);
            // An amount written without a sign takes the one its type column gives.
            const char sign = Trim(Field(c_.amount)).front();
            if (has && c_.kind >= 0 && value.cents > 0 && sign != '+' && IsDebit(Field(c_.kind)))
                value.cents = -value.cents;
        } else {
            BankAmount out, in;
            const bool has_out = read(Field(c_.payment), &out);
            const bool has_in = read(Field(c_.deposit), &in);
            has = has_out || has_in;
            value.cents = (has_in ? std::abs(in.cents) : 0) - (has_out ? std::abs(out.cents) : 0);
            value.rounded = out.rounded || in.rounded;
        }
        if (!unread.empty()) {
            *reason = "an amount the tool cannot read: \"" + std::string(Trim(unread)) + "\"";
            return false;
        }
        if (!has) {
            *reason = "a transaction without an amount";
            return false;
        }
        tx_.amount = value;
        tx_.payee = Field(c_.payee);
        tx_.memo = Field(c_.memo);
        tx_.num = Field(c_.num);
        tx_.cleared = IsCleared(Field(c_.cleared));
        return true;
    }

    // A row that is no transaction but states a balance or a total: without a date, with a
    // summary's word where the date should be ("Kontostand (15.01.2009):"), or dated with such
    // a word ("Beginning balance as of 01/13/2026") and no amount.
    bool LooksLikeSummary() const {
        const std::string_view date = Trim(Field(c_.date));
        if (date.empty() || HoldsSummaryWord(date)) return true;
        return ParseBankDate(date, options_.order) &&
               std::any_of(fields_->begin(), fields_->end(), [](const std::string& f) { return HoldsSummaryWord(f); });
    }

    // A finance program's export may hold all its accounts: the one asked for, or else the
    // first one met, is taken, as the transactions make one account; the others are named.
    bool OfAnotherAccount() {
        if (c_.account < 0) return false;
        const std::string_view account = Trim(Field(c_.account));
        if (!taken_account_) taken_account_ = std::string(account);
        if (account == *taken_account_) return false;
        auto& others = data_.other_accounts;
        if (std::find(others.begin(), others.end(), account) == others.end()) others.emplace_back(account);
        return true;
    }

    const Columns& c_;
    const char sep_;
    const bool header_;
    const ReadOptions& options_;
    ImportData& data_;
    const TransactionSink& take_;
    const std::vector<std::string>* fields_ = nullptr;  // the row being read
    ImportedTx tx_;
    std::optional<std::string> taken_account_;
    bool taken_ = false;            // a row of the account taken was met
    bool any_transaction_ = false;  // one was taken
    std::size_t left_out_ = 0;      // summary rows before the first transaction
    std::vector<Problem> held_;     // summary rows since the last transaction, refused if one follows
};

}  // namespace

ImportData ReadCsv(const std::string& text, const ReadOptions& options, const TransactionSink& take) {
    ImportData data;
    std::string_view rows(text);
    int first_line = 1;
    // The lines the user said to skip; then a spreadsheet's "sep=;" line naming the separator.
    for (int k = 0; k < options.skip_lines && !rows.empty(); ++k, ++first_line) rows.remove_prefix(LineLength(rows));
    char named_sep = 0;
    const std::string_view named = Trim(rows.substr(0, rows.find('\n')));
    if (named.size() == 5 && Lower(named.substr(0, 4)) == "sep=" && named[4] != '"') {
        named_sep = named[4];
        rows.remove_prefix(LineLength(rows));
        ++first_line;
    }
    Layout layout;
    if (!options.columns.empty()) {
        const char sep = named_sep != 0 ? named_sep : SeparatorOf(rows.substr(0, rows.find('\n')));
        layout = {ColumnsOfRoles(options.columns), sep, rows, first_line, false};
    } else if (!FindHeader(rows, first_line, named_sep, &layout, &data)) {
        return data;
    }
    RowReader reader(layout, options, data, take);
    // The header is read already: it is read past.
    SplitRecords(layout.rows, layout.sep, layout.first_line, layout.header ? 1 : 0, reader);
    reader.Finish();
    return data;
}

// One a line, after the header.
std::size_t MostCsvTransactions(const std::string& text) { return CountOf(text, '\n') + 1; }
