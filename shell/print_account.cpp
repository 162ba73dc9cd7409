// Printing the register.
#include "shell/print_account.h"

#include "dialogs/dialog_templates.h"
#include "dialogs/print_dialogs.h"
#include "ledger/bounded_text.h"
#include "ledger/list.h"
#include "platform/message.h"
#include "program/program_state.h"
#include "report/account_report.h"
#include "storage/acct_file.h"
#include "values/date.h"

using namespace platform;

namespace {

void Tell(const std::string& text) { MessageBox(mainWindow, text, "Print", MB_OK | MB_ICONINFORMATION); }

}  // namespace

// Leaving the range or printer dialog returns silently; a job that was cancelled or failed is told
// to the user.
void PrintAccount() {
    if (!account_open) return;
    // The range starts as the whole account: its first and last dates.
    PrintRangeBlock range;
    // Takes the first and last dated records in list order without comparing dates, so it relies
    // on the list being sorted by date. If only the second and fifth records are dated, theirs are
    // used; with none, neither end is set.
    for (const ListNode* node = list_h; node != nullptr; node = node->pNext) {
        const std::string date(FieldText(node->pPAR->szAcctDate, 8));
        if (date.empty()) continue;
        if (range.from.empty()) range.from = date;
        range.to = date;
    }
    if (ShowDialog(mainWindow, kPrintRangeParam, PrintRangeProc, range) != 1) return;

    const std::string name(FieldText(acct_header.szAcctName, 88));
    std::unique_ptr<PrintDocument> document = ChoosePrinter(mainWindow, "Brassleaf - " + name);
    if (document == nullptr) return;  // the user cancelled the print dialog

    ReportRequest request;
    // When the whole account is chosen, the dates found above are not passed on as limits.
    if (!range.all) {
        request.from = range.from;
        request.to = range.to;
    }
    char today[9];
    Date::GetToday(today);
    request.today = today;
    PrintingJob job;
    // The layout needs the chosen printer's paper, so it must come after ChoosePrinter.
    job.pages = LayOutAccount(request, theDate, document->Paper());
    // The job only borrows the document, which this function owns until it returns.
    job.document = document.get();
    job.account_name = name;
    ShowDialog(mainWindow, kPrintingParam, PrintingProc, job);
    switch (job.outcome) {
        case PrintOutcome::Printed:
            return;
        case PrintOutcome::Cancelled:
            document->Abort();
            Tell(PRINT_CANCELLED_TEXT);
            return;
        case PrintOutcome::Failed: {
            // A reason given by the document goes on a second line.
            const std::string why = document->Error();
            Tell(why.empty() ? std::string(PRINT_FAILED_TEXT) : std::string(PRINT_FAILED_TEXT) + "\n" + why);
            return;
        }
    }
}
