#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>
#include <vector>

#include "tools/import/bank_text.h"
#include "tools/import/readers.h"

namespace {

struct CsvRecord {
    std::vector<std::string> fields;
    int line;
};

// RFC 4180: quoted fields may hold the separator, doubled quotes and line ends.
std::vector<CsvRecord> Split(const std::string& text, char sep) {
    std::vector<CsvRecord> records;
    CsvRecord current{{}, 1};
    std::string field;
    bool quoted = false, any = false;
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == sep) {
            current.fields.push_back(std::move(field));
            field.clear();
            any = true;
        } else if (c == '\r') {
            continue;
        } else if (c == '\n') {
            if (any || !field.empty()) {
                current.fields.push_back(std::move(field));
                records.push_back(std::move(current));
            }
            field.clear();
            current = CsvRecord{{}, ++line};
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (any || !field.empty()) {
        current.fields.push_back(field);
        records.push_back(current);
    }
    return records;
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

// A decimal comma where the separator is ';' and the amount's last mark is a comma.
char DecimalOf(std::string_view amount, char sep) {
    if (sep != ';') return '.';
    const std::size_t comma = amount.rfind(','), point = amount.rfind('.');
    return comma != std::string_view::npos && (point == std::string_view::npos || comma > point) ? ',' : '.';
}

bool IsCleared(std::string_view v) {
    const std::string l = Lower(v);
    return l == "r" || l == "x" || l == "c" || l == "*" || l == "yes" || l == "y" || l == "true" || l == "reconciled" ||
           l == "cleared";
}

}  // namespace

ImportData ReadCsv(const std::string& text, DateOrder order) {
    ImportData data;
    const std::string first_line = text.substr(0, text.find('\n'));
    const char sep = std::count(first_line.begin(), first_line.end(), ';') >
                             std::count(first_line.begin(), first_line.end(), ',')
                         ? ';'
                         : ',';
    std::vector<CsvRecord> records = Split(text, sep);
    if (records.empty()) {
        data.problems.push_back({1, "no header row"});
        return data;
    }
    const std::vector<std::string>& header = records[0].fields;
    const int date = Find(header, {"date", "posted", "transaction date", "booking date"});
    const int desc = Find(header, {"description", "payee", "name", "memo"});
    const int amount = Find(header, {"amount"});
    const int debit = Find(header, {"debit", "payment", "withdrawal"});
    const int credit = Find(header, {"credit", "deposit"});
    const int num = Find(header, {"num", "check", "cheque", "check number", "cheque number", "number"});
    const int cleared = Find(header, {"cleared", "reconciled", "status"});
    if (date < 0 || (amount < 0 && debit < 0 && credit < 0)) {
        data.problems.push_back({1, "the header row names no Date column or no Amount (or Debit and Credit) column"});
        return data;
    }
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& rec = records[r];
        auto field = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < rec.fields.size() ? rec.fields[static_cast<std::size_t>(i)] : std::string(); };
        ImportedTx tx;
        tx.line = rec.line;
        tx.date = ParseBankDate(field(date), order);
        if (tx.date.empty()) {
            data.problems.push_back({rec.line, "a date the tool cannot read: \"" + field(date) + "\""});
            continue;
        }
        double value = 0;
        bool read = false;
        if (amount >= 0 && !Trim(field(amount)).empty()) {
            read = ParseBankAmount(field(amount), DecimalOf(field(amount), sep), &value);
        } else {
            double out = 0, in = 0;
            const std::string d = field(debit), c = field(credit);
            const bool has_out = !Trim(d).empty() && ParseBankAmount(d, DecimalOf(d, sep), &out);
            const bool has_in = !Trim(c).empty() && ParseBankAmount(c, DecimalOf(c, sep), &in);
            read = has_out || has_in;
            value = (has_in ? std::abs(in) : 0.0) - (has_out ? std::abs(out) : 0.0);
        }
        if (!read) {
            data.problems.push_back({rec.line, "a transaction without an amount the tool can read"});
            continue;
        }
        tx.amount = value;
        tx.payee = field(desc);
        tx.num = field(num);
        tx.cleared = IsCleared(field(cleared));
        data.txs.push_back(std::move(tx));
    }
    return data;
}
