#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tools/import/bank_text.h"
#include "tools/import/readers.h"

namespace {

// RFC 4180: quoted fields may hold the separator, doubled quotes and line ends. Each record is
// handed to `take` as it ends (its fields, reused from one record to the next, and its line).
template <typename Take>
void Split(std::string_view text, char sep, int first_line, Take&& take) {
    std::vector<std::string> fields(1);
    bool quoted = false, any = false;
    int line = first_line, record_line = first_line;
    std::size_t used = 1;
    auto end_record = [&] {
        if (any || !fields[0].empty() || used > 1) {
            fields.resize(used);
            take(fields, record_line);
        }
        for (std::size_t k = 0; k < used && k < fields.size(); ++k) fields[k].clear();
        used = 1;
        if (fields.empty()) fields.resize(1);
        any = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& field = fields[used - 1];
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
            if (used == fields.size()) fields.emplace_back();
            ++used;
            any = true;
        } else if (c == '\r') {
            continue;
        } else if (c == '\n') {
            end_record();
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
    end_record();
}

std::string Lower(std::string_view s) {
    std::string out(Trim(s));
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

int Find(const std::vector<std::string>& header, std::initializer_list<const char*> names) {
    for (const char* name : names)
        for (std::size_t i = 0; i < header.size(); ++i)
            if (Lower(header[i]) == name) return static_cast<int>(i);
    return -1;
}

// Banks qualify their column names ("Transaction Date", "Debit Amount", "Amount (USD)"): where
// no name matches whole, a name that has the word at its start or end.
int FindWord(const std::vector<std::string>& header, std::initializer_list<const char*> words) {
    for (const std::string_view word : words)
        for (std::size_t i = 0; i < header.size(); ++i) {
            const std::string name = Lower(header[i]);
            const std::string_view n(name);
            if (n.size() <= word.size()) continue;
            const bool at_start = n.substr(0, word.size()) == word && (n[word.size()] == ' ' || n[word.size()] == '(');
            const bool at_end = n.substr(n.size() - word.size()) == word && n[n.size() - word.size() - 1] == ' ';
            if (at_start || at_end) return static_cast<int>(i);
        }
    return -1;
}

int FindEither(const std::vector<std::string>& header, std::initializer_list<const char*> names,
               std::initializer_list<const char*> words) {
    const int whole = Find(header, names);
    return whole >= 0 ? whole : FindWord(header, words);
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

// Where the columns are, by the names of a header row's fields; -1 for a column it lacks.
struct Columns {
    int date = -1, desc = -1, amount = -1, debit = -1, credit = -1, num = -1, cleared = -1, kind = -1, account = -1;

    bool Usable() const { return date >= 0 && (amount >= 0 || debit >= 0 || credit >= 0); }
};

// The English names first; then those of the banks that write the decimal comma the reader
// takes (German, French, Dutch, Spanish, Italian), found only where no English one is.
Columns ColumnsOf(const std::vector<std::string>& header) {
    Columns c;
    c.date = FindEither(header,
                        {"date", "posted", "transaction date", "booking date", "buchungstag", "buchungsdatum", "datum",
                         "date op\xC3\xA9ration", "date operation", "fecha", "data"},
                        {"date", "datum", "fecha", "data"});
    c.desc = FindEither(header,
                        {"description", "payee", "name", "memo", "narrative", "verwendungszweck", "buchungstext",
                         "beschreibung", "libell\xC3\xA9", "libelle", "naam / omschrijving", "omschrijving", "concepto",
                         "descripci\xC3\xB3n", "descrizione"},
                        {"description", "payee"});
    // Banks name the two columns in the singular or the plural, or as the money's way.
    c.debit = FindEither(header,
                         {"debit", "payment", "withdrawal", "debits", "payments", "withdrawals", "paid out", "money out",
                          "soll", "d\xC3\xA9" "bit"},
                         {"debit", "payment", "withdrawal", "debits", "payments", "withdrawals"});
    c.credit = FindEither(header,
                          {"credit", "deposit", "credits", "deposits", "paid in", "money in", "haben", "cr\xC3\xA9" "dit"},
                          {"credit", "deposit", "credits", "deposits"});
    // "Debit Amount" and "Credit Amount" are the two columns, not the one.
    c.amount = Find(header, {"amount", "betrag", "montant", "bedrag", "importe", "importo"});
    if (c.amount < 0 && c.debit < 0 && c.credit < 0) c.amount = FindWord(header, {"amount", "betrag", "montant", "bedrag", "importe"});
    c.num = FindEither(header, {"num", "check", "cheque", "check number", "cheque number", "number"}, {"check", "cheque"});
    c.cleared = Find(header, {"cleared", "reconciled", "status"});
    c.kind = Find(header, {"type", "transaction type", "debit/credit", "credit/debit", "dr/cr", "cr/dr", "af bij", "soll/haben"});
    c.account = Find(header, {"account name", "account"});
    return c;
}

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

ImportData ReadCsv(const std::string& text, DateOrder order, std::string_view wanted, const TransactionSink& take) {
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
        Split(line, sep, first_line, [&](const std::vector<std::string>& fields, int) {
            any_row = true;
            columns = ColumnsOf(fields);
        });
        if (columns.Usable()) break;
        rows.remove_prefix(std::min(rows.size(), line.size() + 1));
        ++first_line;
    }
    if (!columns.Usable()) {
        data.problems.push_back(
            {1, any_row ? "the header row names no Date column or no Amount (or Debit and Credit) column" : "no header row"});
        return data;
    }
    const Columns& c = columns;
    std::optional<std::string> taken_account;
    if (!wanted.empty()) taken_account = std::string(wanted);
    bool taken = false;
    bool first = true;
    ImportedTx tx;
    Split(rows, sep, first_line, [&](const std::vector<std::string>& fields, int line) {
        if (first) {  // the header, read already
            first = false;
            return;
        }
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
        if (!tx.date) {
            data.problems.push_back({line, "a date the tool cannot read: \"" + field(c.date) + "\""});
            return;
        }
        // Every amount field that holds something must be read: one the tool could not read
        // would leave the other as the whole amount.
        double value = 0;
        std::string_view unread;
        auto read = [&](const std::string& text, double* v) {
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
            if (has && c.kind >= 0 && value > 0 && sign != '+' && IsDebit(field(c.kind))) value = -value;
        } else {
            double out = 0, in = 0;
            const bool has_out = read(field(c.debit), &out);
            const bool has_in = read(field(c.credit), &in);
            has = has_out || has_in;
            value = (has_in ? std::abs(in) : 0.0) - (has_out ? std::abs(out) : 0.0);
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
std::size_t MostCsvTransactions(const std::string& text) {
    return CountOf(text, '\n') + 1;
}
