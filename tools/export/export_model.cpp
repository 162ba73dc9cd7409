/*
 * Takes a snapshot of the ledger's global state as one ExportAccount. The heading comes from
 * acct_header and the totals from the balance globals, then the linked list is walked from list_h,
 * adding one transaction per node in list order. Texts are copied into strings cut to the widths
 * below. The balance pass must already have run, since the totals and each node's balance are only
 * read here.
 */
#include "tools/export/export_model.h"

#include "ledger/balance.h"
#include "ledger/bounded_text.h"
#include "ledger/list.h"
#include "storage/acct_file.h"
#include "values/date.h"

namespace {

// Widths the register shows at most.
constexpr std::size_t kMarkChars = 1;
constexpr std::size_t kDateChars = 8;
constexpr std::size_t kNumChars = 4;
constexpr std::size_t kDescriptionChars = 89;
constexpr std::size_t kNameChars = 88;

}  // namespace

ExportAccount CollectAccount(Date& date, bool view_all, int status) {
    ExportAccount account{};
    account.name = std::string(FieldText(acct_header.szAcctName, kNameChars));
    account.statement_balance = acct_header.dStmtBalance;
    account.statement_date = std::string(FieldText(acct_header.szStmtDate, kDateChars));
    account.statement_year = acct_header.iStmtYear;
    account.statement_day = acct_header.iStmtDay;
    account.view_all = view_all;
    account.status = status;
    account.visible = rec_count;
    account.opening_balance = opening_balance;
    account.ending_balance = ending_balance;

    for (const ListNode* node = list_h; node != nullptr; node = node->pNext) {
        const AcctRecord& record = *node->pPAR;
        ExportTransaction t{};
        t.r = std::string(FieldText(record.szAcctR, kMarkChars));
        t.sort_date = std::string(FieldText(record.szAcctDate, kDateChars));
        // Needs sort_date filled first: the call takes a C string, and this copy is terminated.
        t.date = date.GetDisplayDate(t.sort_date.c_str());
        t.year = record.iAcctYear;
        t.day = record.iAcctDay;
        t.num = std::string(FieldText(record.szAcctNum, kNumChars));
        // Keeps the low sixteen bits, so -1 becomes 65535.
        t.num_value = static_cast<uint16_t>(record.iAcctNum);
        t.description = std::string(FieldText(record.szAcctDesc, kDescriptionChars));
        t.payment = record.dAcctPaym;
        t.deposit = record.dAcctDepos;
        t.balance = node->dBalance;
        t.visible = IsVisible(node);
        account.transactions.push_back(std::move(t));
    }
    return account;
}
