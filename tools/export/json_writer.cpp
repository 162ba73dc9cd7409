#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/cp1252.h"
#include "tools/export/export_model.h"
#include "values/amount.h"

namespace {

// Shortest text that reads back as the same double; JSON has no infinities or NaN.
std::string Number(double value) {
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "null";
}

std::string Quoted(const std::string& cp1252) {
    std::string out = "\"";
    for (char c : platform::Cp1252ToUtf8(cp1252)) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
                    out += escape;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

void Field(std::string& out, const char* name, const std::string& value, bool last = false) {
    out += '"';
    out += name;
    out += "\": ";
    out += value;
    if (!last) out += ", ";
}

}  // namespace

std::string WriteJson(const ExportAccount& a) {
    std::string out = "{";
    Field(out, "account", Quoted(a.name));
    out += "\"statement\": {";
    Field(out, "balance", Number(a.statement_balance));
    Field(out, "date", Quoted(a.statement_date));
    Field(out, "year", std::to_string(a.statement_year));
    Field(out, "day", std::to_string(a.statement_day), true);
    out += "},\n";
    Field(out, "view", a.view_all ? "\"all\"" : "\"current\"");
    Field(out, "status", std::to_string(a.status));
    Field(out, "visible", std::to_string(a.visible));
    out += "\n";
    Field(out, "opening_balance", Number(a.opening_balance));
    Field(out, "opening_text", Quoted(BalanceDisplay(a.opening_balance)));
    Field(out, "ending_balance", Number(a.ending_balance));
    Field(out, "ending_text", Quoted(BalanceDisplay(a.ending_balance)));
    out += "\n\"transactions\": [";
    bool first = true;
    for (const ExportTransaction& t : a.transactions) {
        out += first ? "\n  {" : ",\n  {";
        first = false;
        Field(out, "r", Quoted(t.r));
        Field(out, "date", Quoted(t.date));
        Field(out, "sort_date", Quoted(t.sort_date));
        Field(out, "year", std::to_string(t.year));
        Field(out, "day", std::to_string(t.day));
        Field(out, "num", Quoted(t.num));
        Field(out, "num_value", std::to_string(t.num_value));
        Field(out, "description", Quoted(t.description));
        Field(out, "payment", Number(t.payment));
        Field(out, "deposit", Number(t.deposit));
        Field(out, "payment_text", Quoted(AmountDisplay(t.payment)));
        Field(out, "deposit_text", Quoted(AmountDisplay(t.deposit)));
        Field(out, "balance", Number(t.balance));
        Field(out, "balance_text", Quoted(BalanceDisplay(t.balance)));
        Field(out, "visible", t.visible ? "true" : "false", true);
        out += "}";
    }
    out += "\n]}\n";
    return out;
}
