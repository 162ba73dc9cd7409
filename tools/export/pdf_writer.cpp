// The export's PDF: the printed register's pages, written by the print helper.
#include <string>

#include "platform/message.h"
#include "report/account_report.h"
#include "tools/export/export_writers.h"
#include "values/date.h"

// Lays the account out into pages first, then writes them in order to the requested output,
// returning 0 on success or 1 after a message box.
int WritePdf(const PdfRequest& request, Date& date, bool hide_reconciled) {
    ReportRequest report;
    report.from = request.from;
    report.to = request.to;
    char today[9];
    Date::GetToday(today);
    report.today = today;
    report.hide_reconciled = hide_reconciled;
    const std::vector<platform::PrintPage> pages = LayOutAccount(report, date, request.paper);

    std::string error;
    auto document = platform::OpenPdfDocument(request.output, request.paper, &error);
    bool written = document != nullptr;
    // The first page that fails ends the loop, and Finish is then skipped; with no pages, Finish
    // still runs.
    for (std::size_t i = 0; written && i < pages.size(); ++i) written = document->Page(pages[i]);
    if (written) written = document->Finish();
    if (!written) {
        // A failed open gives no document to ask, so `error` keeps what the open call put there;
        // later failures take the document's own text before Abort.
        if (document) {
            error = document->Error();
            document->Abort();
        }
        platform::MessageBox(nullptr, error + " (" + request.output + ")", "File Error", platform::MB_OK);
        return 1;
    }
    return 0;
}
