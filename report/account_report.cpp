// The printed register's layout, page by page.
#include "report/account_report.h"

#include <algorithm>
#include <string_view>

#include "ledger/balance.h"
#include "ledger/bounded_text.h"
#include "ledger/list.h"
#include "storage/acct_file.h"
#include "values/amount.h"
#include "values/date.h"

using platform::PrintLine;
using platform::PrintPage;
using platform::PrintText;
using platform::TextAlign;

namespace {

constexpr double kMargin = 40.0;
constexpr double kRow = 12.0;  // one line of the register
constexpr double kGap = 6.0;   // between columns

// The columns, left to right; the Description takes what the others leave.
struct Column {
    const char* heading;
    double width;
    TextAlign align;
};
constexpr Column kColumns[] = {
    {"R", 14, TextAlign::Centre},      {"Date", 52, TextAlign::Left},
    {"Num", 32, TextAlign::Left},      {"Transaction Description", 0, TextAlign::Left},
    {"Payment", 68, TextAlign::Right}, {"Deposit", 68, TextAlign::Right},
    {"Balance", 74, TextAlign::Right},
};
constexpr int kColumnCount = 7;

constexpr int kDescription = 3;
constexpr int kBalance = 6;

struct Row {
    std::string cells[kColumnCount];
    bool bold = false;
    bool total = false;  // a total's label runs on over the empty Payment and Deposit columns
};

class Pages {
  public:
    explicit Pages(platform::PaperSize paper) : paper_(paper) {
        const double content = paper.width - 2 * kMargin;
        double fixed = 0;
        for (const Column& c : kColumns) fixed += c.width;
        double x = kMargin;
        for (int i = 0; i < kColumnCount; ++i) {
            left_[i] = x;
            width_[i] = kColumns[i].width > 0 ? kColumns[i].width : content - fixed - kGap * (kColumnCount - 1);
            x += width_[i] + kGap;
        }
    }

    // The heading's texts: first page in full, the following ones the account name alone. The
    // last `together` rows (the totals) are never split over two pages.
    void Lay(const std::vector<Row>& rows, std::size_t together, const std::vector<std::string>& heading,
             const std::string& name) {
        const double footer = paper_.height - kMargin + 10;
        std::size_t next = 0;
        do {
            PrintPage page;
            double y = kMargin + 14;
            const bool first = pages_.empty();
            if (first) {
                Add(page, kMargin, y, paper_.width - 2 * kMargin, heading[0], TextAlign::Left, 14, true);
                for (std::size_t i = 1; i < heading.size(); ++i) {
                    y += kRow + 2;
                    Add(page, kMargin, y, paper_.width - 2 * kMargin, heading[i], TextAlign::Left, 9, false);
                }
            } else {
                Add(page, kMargin, y, paper_.width - 2 * kMargin, name, TextAlign::Left, 11, true);
            }
            y += kRow * 2;
            for (int c = 0; c < kColumnCount; ++c)
                Add(page, left_[c], y, width_[c], kColumns[c].heading, kColumns[c].align, 9, true);
            page.lines.push_back(PrintLine{kMargin, y + 3, paper_.width - kMargin, y + 3});
            y += kRow + 2;
            const double last_line = footer - kRow * 2;
            const std::size_t first_row = next;
            while (next < rows.size() && y <= last_line) {
                const std::size_t left = rows.size() - next;
                if (left == together && next > first_row && y + kRow * static_cast<double>(left - 1) > last_line) break;
                const Row& row = rows[next++];
                for (int c = 0; c < kColumnCount; ++c) {
                    if (row.cells[c].empty()) continue;
                    const double width = row.total && c == kDescription ? left_[kBalance] - kGap - left_[c] : width_[c];
                    Add(page, left_[c], y, width, row.cells[c], kColumns[c].align, 9, row.bold);
                }
                y += kRow;
            }
            pages_.push_back(std::move(page));
        } while (next < rows.size());
        const std::size_t total = pages_.size();
        for (std::size_t n = 0; n < total; ++n) {
            Add(pages_[n], kMargin, footer, paper_.width - 2 * kMargin,
                "Page " + std::to_string(n + 1) + " of " + std::to_string(total), TextAlign::Right, 8, false);
        }
    }

    std::vector<PrintPage> Take() { return std::move(pages_); }

  private:
    static void Add(PrintPage& page, double x, double y, double w, const std::string& text, TextAlign align,
                    double size, bool bold) {
        page.texts.push_back(PrintText{x, y, w, text, align, size, bold});
    }

    platform::PaperSize paper_;
    double left_[kColumnCount] = {};
    double width_[kColumnCount] = {};
    std::vector<PrintPage> pages_;
};

// A line of the totals: its label where the descriptions stand, its amount under Balance.
Row Total(const char* label, double balance, bool bold) {
    Row row;
    row.cells[kDescription] = label;
    row.cells[kBalance] = BalanceDisplay(balance);
    row.bold = bold;
    row.total = true;
    return row;
}

bool InRange(std::string_view date, const ReportRequest& r) {
    if (!r.from.empty() && date < std::string_view(r.from)) return false;
    if (!r.to.empty() && date > std::string_view(r.to)) return false;
    return true;
}

}  // namespace

std::vector<PrintPage> LayOutAccount(const ReportRequest& request, Date& date, platform::PaperSize paper) {
    // The running balances of the All view, whichever view the register shows.
    const int view = view_current;
    view_current = 0;
    CheckBalance();

    std::vector<Row> rows;
    const bool ranged = !request.from.empty() || !request.to.empty();
    bool carried = false;
    double before = 0.0;
    double range_end = 0.0;  // the balance after the range's last transaction
    const auto carry = [&] {
        rows.push_back(Total("Balance carried forward", before, false));
        range_end = before;
        carried = true;
    };
    for (const ListNode* node = list_h; node != nullptr; node = node->pNext) {
        const AcctRecord& r = *node->pPAR;
        const std::string sort_date(FieldText(r.szAcctDate, 8));
        if (sort_date.empty()) continue;  // the empty new transaction is not one yet
        if (!request.from.empty() && sort_date < request.from) {
            before = BalanceOf(node);
            continue;
        }
        if (!InRange(sort_date, request)) continue;
        if (!request.from.empty() && !carried) carry();
        range_end = BalanceOf(node);
        if (request.hide_reconciled && IsReconciled(r)) continue;
        Row row;
        row.cells[0] = IsReconciled(r) ? "R" : "";
        row.cells[1] = date.GetDisplayDate(sort_date.c_str());
        row.cells[2] = std::string(FieldText(r.szAcctNum, 4));
        row.cells[3] = std::string(FieldText(r.szAcctDesc, 89));
        row.cells[4] = AmountDisplay(r.dAcctPaym);
        row.cells[5] = AmountDisplay(r.dAcctDepos);
        row.cells[6] = BalanceDisplay(BalanceOf(node));
        rows.push_back(row);
    }
    if (!request.from.empty() && !carried) carry();  // nothing in the range: the carried balance alone

    // The totals: a range ends with its own balance, and the account's two follow it, named as
    // the account's so that neither is taken for the other.
    std::vector<Row> totals;
    if (ranged) {
        totals.push_back(Total("Ending Balance", range_end, true));
        totals.emplace_back();
        totals.push_back(Total("Account's Opening Balance (reconciled)", opening_balance, true));
        totals.push_back(Total("Account's Ending Balance", ending_balance, true));
    } else {
        totals.emplace_back();  // a blank line before the totals
        totals.push_back(Total("Opening Balance (reconciled)", opening_balance, true));
        totals.push_back(Total("Ending Balance", ending_balance, true));
    }
    rows.insert(rows.end(), totals.begin(), totals.end());

    // The date object shows one date at a time: each is copied out before the next.
    const auto shown = [&date](const std::string& sort_date) {
        return std::string(date.GetDisplayDate(sort_date.c_str()));
    };
    const std::string name(FieldText(acct_header.szAcctName, 88));
    const std::string statement = shown(std::string(FieldText(acct_header.szStmtDate, 8)));
    std::string range = ", all transactions";
    if (ranged) {
        const std::string from = request.from.empty() ? "the first" : shown(request.from);
        const std::string to = request.to.empty() ? "the last" : shown(request.to);
        range = ", transactions from " + from + " to " + to;
    }
    const std::vector<std::string> heading = {
        name,
        "Last statement: " + statement + ", balance " + BalanceDisplay(acct_header.dStmtBalance),
        "Printed " + shown(request.today) + range,
    };

    view_current = view;
    CheckBalance();
    Pages pages(paper);
    pages.Lay(rows, totals.size(), heading, name);
    return pages.Take();
}
