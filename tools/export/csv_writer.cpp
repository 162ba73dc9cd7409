#include <cstdio>

#include "platform/cp1252.h"
#include "tools/export/export_model.h"

namespace {

std::string Cell(const std::string& cp1252) {
    std::string text = platform::Cp1252ToUtf8(cp1252);
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string Plain(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

std::string IsoDate(const std::string& sort_date) {
    if (sort_date.size() != 8) return sort_date;
    return sort_date.substr(0, 4) + "-" + sort_date.substr(4, 2) + "-" + sort_date.substr(6, 2);
}

}  // namespace

// RFC 4180: CRLF line ends, fields quoted when they hold a comma, quote or line end.
std::string WriteCsv(const ExportAccount& a) {
    std::string out = "Reconciled,Date,Num,Description,Payment,Deposit,Balance\r\n";
    for (const ExportTransaction& t : a.transactions) {
        if (!t.visible) continue;
        out += Cell(t.r) + "," + IsoDate(t.sort_date) + "," + Cell(t.num) + "," +
               Cell(t.description) + "," + Plain(t.payment) + "," + Plain(t.deposit) + "," +
               Plain(t.balance) + "\r\n";
    }
    return out;
}
