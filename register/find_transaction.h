// Finding a transaction: what a text typed into Find matches, the next transaction of the view
// that it matches, and the register moved there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ledger/acct_record.h"
#include "ledger/list.h"

// A text read once for everything it can stand for: a part of a description (any case), and,
// when it reads as one, an amount, a check number and a date in the current date format.
struct FindWhat {
    std::string text;
    std::optional<long long> cents;     // an amount above 0, in cents
    std::optional<uint16_t> number;     // digits only
    std::optional<std::string> yymmdd;  // a date, as the register shows it: two digits of the year
};
FindWhat ReadFindText(const std::string& text);

// The description contains the text, or the payment or the deposit is the amount, or the check
// number is the number, or the date is the date. An empty payment, deposit or check number is no
// amount and no number.
bool Matches(const AcctRecord& record, const FindWhat& what);

// The node of the focused row; nullptr when no row shows one.
ListNode* FocusedTransaction();

// The first transaction the view shows after `after` that matches, going on from the top of the
// list once past its end and ending with `after` itself; nullptr when none matches. With no
// `after`, from the top.
ListNode* FindNextTransaction(const FindWhat& what, const ListNode* after);

// Once the guards have stored (and maybe saved) the focused row: the rows drawn again as they are
// stored, so a transaction just marked R leaves the Current view as it does when its row is left,
// and the focus back in its row (or the last shown) and column.
void ShowStoredRows();

// The register moved to `node`, a transaction the view shows, as a click on it moves it once the
// focused row may be left: the node becomes the focused row, scrolled into the window when it was
// not shown, with the focus in its Description.
void GoToTransaction(ListNode* node);
