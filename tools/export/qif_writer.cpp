#include "ledger/list.h"
#include "tools/export/export_text.h"
#include "tools/export/export_writers.h"

// A bank register as finance programs import it: one entry per dated transaction of the view,
// the amount signed (deposits positive), the reconciled mark as cleared status "X".
void WriteQif(ExportOutput& out) {
    out.Append("!Type:Bank\n");
    for (const ListNode* node = list_h; node != nullptr; node = node->pNext) {
        const AcctRecord& r = *node->pPAR;
        if (!IsVisible(node) || !IsDated(r)) continue;
        const std::string_view date = SortDateText(r);
        out.Put('D');
        out.Append(date.substr(4, 2));
        out.Put('/');
        out.Append(date.substr(6, 2));
        out.Put('/');
        out.Append(date.substr(0, 4));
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
    }
}
