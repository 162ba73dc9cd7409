#include <cstdio>

#include "platform/cp1252.h"
#include "tools/export/export_model.h"

namespace {

// QIF has no escaping: a line end inside a text would start a new field.
std::string OneLine(const std::string& cp1252) {
    std::string text = platform::Cp1252ToUtf8(cp1252);
    for (char& c : text) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return text;
}

}  // namespace

// A bank register as finance programs import it: one entry per dated transaction of the view,
// the amount signed (deposits positive), the reconciled mark as cleared status "X".
std::string WriteQif(const ExportAccount& a) {
    std::string out = "!Type:Bank\n";
    for (const ExportTransaction& t : a.transactions) {
        if (!t.visible || t.sort_date.size() != 8) continue;
        char line[64];
        std::snprintf(line, sizeof line, "D%.2s/%.2s/%.4s\n", t.sort_date.c_str() + 4,
                      t.sort_date.c_str() + 6, t.sort_date.c_str());
        out += line;
        std::snprintf(line, sizeof line, "T%.2f\n", t.deposit - t.payment);
        out += line;
        if (!t.r.empty()) out += "CX\n";
        if (!t.num.empty()) out += "N" + OneLine(t.num) + "\n";
        if (!t.description.empty()) out += "P" + OneLine(t.description) + "\n";
        out += "^\n";
    }
    return out;
}
