// The printed account: what goes where on each page. Plain layout over the loaded list, shared
// by the Print command and `brassleaf-export --format pdf`; the platform's print service draws
// the pages it describes.
#pragma once

#include <string>
#include <vector>

#include "platform/print.h"

class Date;

struct ReportRequest {
    std::string from;              // YYYYMMDD, or empty: from the first transaction
    std::string to;                // YYYYMMDD, or empty: to the last
    std::string today;             // YYYYMMDD, the date printed in the heading
    bool hide_reconciled = false;  // the Current view's rows only (the balances stay the All view's)
};

// Every dated transaction of the range in list order with its running balance as the All view
// computes it, then the Opening and Ending Balance; a heading on every page and "Page n of m" at
// its foot. A range opens with the balance carried from before it and ends with the balance
// after its last transaction, its Ending Balance, followed by the account's own two balances
// named as the account's. The totals are kept together on the last page. `date` gives the date
// format. The list's balances are left as the current view computes them.
std::vector<platform::PrintPage> LayOutAccount(const ReportRequest& request, Date& date, platform::PaperSize paper);
