// The export's QIF, for finance programs.
#include "tools/export/export_text.h"
#include "tools/export/export_writers.h"

// A bank register as finance programs import it: one entry per dated transaction of the view,
// the amount signed (deposits positive), the reconciled mark as cleared status "X".
bool WriteQif(ExportOutput& out, ExportedAccount& account) {
    out.Append("!Type:Bank\n");
    return ForEachDatedShown(account, [&](const AcctRecord& r, double) {
        out.Put('D');
        AppendDate(out, r, DateLayout::MonthDayYear);
        out.Append("\nT");
        AppendTwoDecimals(out, r.dAcctDepos - r.dAcctPaym);
        out.Put('\n');
        if (!MarkText(r).empty()) out.Append("CX\n");
        if (!NumText(r).empty()) {
            out.Put('N');
            AppendQifText(out, NumText(r));
            out.Put('\n');
        }
        if (!DescriptionText(r).empty()) {
            out.Put('P');
            AppendQifText(out, DescriptionText(r));
            out.Put('\n');
        }
        out.Append("^\n");
    });
}
