// The export's CSV.
#include "tools/export/export_text.h"
#include "tools/export/export_writers.h"

// RFC 4180: CRLF line ends, fields quoted when they hold a comma, quote or line end.
bool WriteCsv(ExportOutput& out, ExportedAccount& account) {
    out.Append("Reconciled,Date,Num,Description,Payment,Deposit,Balance\r\n");
    return ForEachDatedShown(account, [&](const AcctRecord& r, double balance) {
        AppendCsvCell(out, MarkText(r));
        out.Put(',');
        AppendDate(out, r, DateLayout::Iso);
        out.Put(',');
        AppendCsvCell(out, NumText(r));
        out.Put(',');
        AppendCsvCell(out, DescriptionText(r));
        out.Put(',');
        AppendTwoDecimals(out, r.dAcctPaym);
        out.Put(',');
        AppendTwoDecimals(out, r.dAcctDepos);
        out.Put(',');
        AppendTwoDecimals(out, balance);
        out.Append("\r\n");
    });
}
