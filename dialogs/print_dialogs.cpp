// The print dialogs: the range of dates to print, and the box shown while the pages go out.
#include "dialogs/print_dialogs.h"

#include "dialogs/dialog_procs.h"
#include "dialogs/dialog_templates.h"
#include "program/date_messages.h"
#include "program/program_state.h"
#include "values/date.h"

using namespace platform;

namespace {

constexpr int kAll = 1000;
constexpr int kRange = 1001;
constexpr int kFrom = 2100;
constexpr int kTo = 2101;
constexpr int kAccountName = 3070;

// Both buttons are written on each call, so one is left checked and the other clear whatever their
// state was before.
void Choose(HWND dialog, bool all) {
    SendDlgItemMessage(dialog, kAll, BM_SETCHECK, all ? BST_CHECKED : BST_UNCHECKED, 0);
    SendDlgItemMessage(dialog, kRange, BM_SETCHECK, all ? BST_UNCHECKED : BST_CHECKED, 0);
}

// The date of an entry in the current format into `sort_date`; false after the message of `kind`
// with the focus back in the entry and the date refused selected.
bool ReadDate(HWND dialog, int id, int kind, std::string* sort_date) {
    std::string text = GetDlgItemText(dialog, id, 8);
    // ParseDate leaves its result in the shared theDate, so the sort form is copied out at once,
    // before the other field's date is parsed into the same object.
    if (theDate.ParseDate(text) == 1) {
        *sort_date = theDate.szSortDate;
        return true;
    }
    SetFocus(GetDlgItem(dialog, id));
    DateErrorMsg(dialog, kind);
    SelectRefused(dialog, id);
    return false;
}

// An empty date stays an empty field and is not passed to GetDisplayDate.
std::string Shown(const std::string& sort_date) {
    return sort_date.empty() ? std::string() : std::string(theDate.GetDisplayDate(sort_date.c_str()));
}

}  // namespace

intptr_t PrintRangeProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    // Only WM_INITDIALOG brings the pointer in lparam. Later messages find it here, which allows
    // one showing at a time, and the caller's block must outlive the dialog.
    static PrintRangeBlock* block = nullptr;
    if (const intptr_t colour = DialogColour(message)) return colour;
    if (message == WM_INITDIALOG) {
        block = kPrintRangeParam.From(lparam);
        PlaceDialog(dialog, kPrintRangeParam.dialog, 0);
        Choose(dialog, true);
        if (block != nullptr) {
            SetDlgItemText(dialog, kFrom, Shown(block->from));
            SetDlgItemText(dialog, kTo, Shown(block->to));
        }
        return 1;
    }
    if (message != WM_COMMAND || block == nullptr) return 0;
    // The high word holds the notification and the low word the control, so edits are sorted out
    // here before the switch, which looks at the control alone.
    if (HIWORD(wparam) == EN_CHANGE) {
        // A date typed into either field asks for a range.
        if (LOWORD(wparam) == kFrom || LOWORD(wparam) == kTo) Choose(dialog, false);
        return 1;
    }
    switch (LOWORD(wparam)) {
        case kAll:
            Choose(dialog, true);
            return 1;
        case kRange:
            Choose(dialog, false);
            return 1;
        case IDOK: {
            // The choice is read from the button itself at OK. With all dates chosen the two
            // fields are not parsed, and the block's dates stay as they were.
            block->all = SendDlgItemMessage(dialog, kAll, BM_GETCHECK, 0, 0) == static_cast<LRESULT>(BST_CHECKED);
            if (!block->all) {
                // Both dates are held in locals until they pass every test, so a refused entry
                // leaves the block's dates unchanged and the dialog open.
                std::string from, to;
                if (!ReadDate(dialog, kFrom, ERR_RANGE_FROM, &from)) return 1;
                if (!ReadDate(dialog, kTo, ERR_RANGE_TO, &to)) return 1;
                // YYYYMMDD strings sort as text in date order: 20240305 to 20240229 is refused,
                // while equal dates pass as a range of one day.
                if (from > to) {  // the range must run forward: refused on its end
                    SetFocus(GetDlgItem(dialog, kTo));
                    DateErrorMsg(dialog, ERR_RANGE_TO);
                    SelectRefused(dialog, kTo);
                    return 1;
                }
                block->from = from;
                block->to = to;
            }
            EndDialog(dialog, 1);
            return 1;
        }
        case IDCANCEL:
            EndDialog(dialog, 2);
            return 1;
        default:
            return 0;
    }
}

// Each posted message prints one page and posts the next, so two pages take three messages, the
// last one finishing the document. The dialog ends with 1 for printed, 2 for cancelled and 3 for
// failed, and job->outcome says the same.
intptr_t PrintingProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    static PrintingJob* job = nullptr;
    if (const intptr_t colour = DialogColour(message)) return colour;
    if (message == WM_INITDIALOG) {
        job = kPrintingParam.From(lparam);
        PlaceDialog(dialog, kPrintingParam.dialog, 0);
        if (job != nullptr) SetDlgItemText(dialog, kAccountName, job->account_name);
        PostMessage(dialog, WM_PRINT_NEXT_PAGE, 0, 0);
        return 1;
    }
    if (job == nullptr || job->document == nullptr) return 0;
    if (message == WM_PRINT_NEXT_PAGE) {
        if (job->next < job->pages.size()) {
            // The index moves on before the result is known, so after a failure next already
            // points past the page that failed.
            if (!job->document->Page(job->pages[job->next++])) {
                job->outcome = PrintOutcome::Failed;
                job->document->Abort();
                EndDialog(dialog, 3);
                return 1;
            }
            PostMessage(dialog, WM_PRINT_NEXT_PAGE, 0, 0);
            return 1;
        }
        // Reached once next equals the number of pages, which for an empty job is the first
        // message. A failed Finish counts as a failed job even though each page went out.
        job->outcome = job->document->Finish() ? PrintOutcome::Printed : PrintOutcome::Failed;
        EndDialog(dialog, job->outcome == PrintOutcome::Printed ? 1 : 3);
        return 1;
    }
    if (message == WM_COMMAND && LOWORD(wparam) == IDCANCEL) {
        job->document->Abort();
        job->outcome = PrintOutcome::Cancelled;
        EndDialog(dialog, 2);
        return 1;
    }
    return 0;
}
