#include "ledger/list.h"
#include "tools/export/export_text.h"
#include "tools/export/export_writers.h"

// RFC 4180: CRLF line ends, fields quoted when they hold a comma, quote or line end.
void WriteCsv(ExportOutput& out) {
    out.Append("Reconciled,Date,Num,Description,Payment,Deposit,Balance\r\n");
    for (const ListNode* node = list_h; node != nullptr; node = node->pNext) {
        const AcctRecord& r = *node->pPAR;
        if (!IsVisible(node) || !IsDated(r)) continue;
        const std::string_view date = SortDateText(r);
        AppendCsvCell(out, MarkText(r));
        out.Put(',');
        out.Append(date.substr(0, 4));
        out.Put('-');
        out.Append(date.substr(4, 2));
        out.Put('-');
        out.Append(date.substr(6, 2));
        out.Put(',');
        AppendCsvCell(out, NumText(r));
        out.Put(',');
        AppendCsvCell(out, DescriptionText(r));
        out.Put(',');
        AppendTwoDecimals(out, r.dAcctPaym);
        out.Put(',');
        AppendTwoDecimals(out, r.dAcctDepos);
        out.Put(',');
        AppendTwoDecimals(out, node->dBalance);
        out.Append("\r\n");
    }
}
