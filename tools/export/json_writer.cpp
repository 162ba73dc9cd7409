// The export's JSON.
#include <cstring>

#include "tools/export/export_text.h"
#include "tools/export/export_writers.h"
#include "values/amount.h"
#include "values/date.h"

namespace {

// Each key is written with its quotes, its colon and the separator before it, in one piece.
template <std::size_t N, typename Value>
void Field(ExportOutput& out, const char (&key)[N], Value write_value) {
    // The key has to be a string literal: AppendLiteral takes its length from the array size and
    // drops the terminator.
    out.AppendLiteral(key);
    write_value();
}

}  // namespace

// The totals, count and status go out before the first record, so the balance pass must have
// filled them in already. Rows then recomputes each record's balance, starting from
// account.opening.
bool WriteJson(ExportOutput& out, ExportedAccount& account, Date& date) {
    const AccountHeader& h = account.stream.header();
    // The heading's fields each end with ", ", the last of each line too.
    Field(out, "{\"account\": ", [&] { AppendJsonString(out, NameText(h)); });
    Field(out, ", \"statement\": {\"balance\": ", [&] { AppendJsonAmount(out, h.dStmtBalance); });
    Field(out, ", \"date\": ", [&] { AppendJsonString(out, StatementDateText(h)); });
    Field(out, ", \"year\": ", [&] { AppendInteger(out, h.iStmtYear); });
    Field(out, ", \"day\": ", [&] { AppendInteger(out, h.iStmtDay); });
    // The leading brace closes the "statement" object, so "view" and what follows belong to the
    // outer object.
    Field(out, "},\n\"view\": ", [&] { out.Append(account.view_all ? "\"all\"" : "\"current\""); });
    Field(out, ", \"status\": ", [&] { AppendInteger(out, static_cast<uint32_t>(account.status)); });
    Field(out, ", \"visible\": ", [&] { AppendInteger(out, static_cast<uint32_t>(account.shown)); });
    Field(out, ", \n\"opening_balance\": ", [&] { AppendJsonAmount(out, account.opening); });
    Field(out, ", \"opening_text\": ", [&] { AppendJsonString(out, BalanceDisplay(account.opening)); });
    Field(out, ", \"ending_balance\": ", [&] { AppendJsonAmount(out, account.ending); });
    Field(out, ", \"ending_text\": ", [&] { AppendJsonString(out, BalanceDisplay(account.ending)); });
    out.Append(", \n\"transactions\": [");
    bool first = true;
    const bool read = account.Rows([&](const AcctRecord& r, double balance, bool visible) {
        // The comma goes before every record but the first, because the walk does not tell which
        // record is the last.
        out.Append(first ? "\n  {\"r\": " : ",\n  {\"r\": ");
        first = false;
        const std::string_view sort_date = SortDateText(r);
        // GetDisplayDate needs a terminated string and the view has no terminator of its own. The
        // date is at most eight characters, so the ninth byte stays zero: "20240315" fills bytes 0
        // to 7, and an empty date gives "".
        char sort_text[9] = {};
        std::memcpy(sort_text, sort_date.data(), sort_date.size());
        AppendJsonString(out, MarkText(r));
        Field(out, ", \"date\": ", [&] { AppendJsonString(out, date.GetDisplayDate(sort_text)); });
        Field(out, ", \"sort_date\": ", [&] { AppendJsonString(out, sort_date); });
        Field(out, ", \"year\": ", [&] { AppendInteger(out, r.iAcctYear); });
        Field(out, ", \"day\": ", [&] { AppendInteger(out, r.iAcctDay); });
        Field(out, ", \"num\": ", [&] { AppendJsonString(out, NumText(r)); });
        // Goes through sixteen bits first: -1 is written as 65535, not 4294967295.
        Field(out, ", \"num_value\": ", [&] { AppendInteger(out, static_cast<uint16_t>(r.iAcctNum)); });
        Field(out, ", \"description\": ", [&] { AppendJsonString(out, DescriptionText(r)); });
        // Each amount is written twice, so it is converted once here. A payment of 1234.5 gives
        // the number 1234.5 and the text "1,234.50"; a payment of zero gives 0 and an empty text,
        // while a zero balance keeps its "0.00".
        const AmountForms payment(r.dAcctPaym, false), deposit(r.dAcctDepos, false), shown(balance, true);
        Field(out, ", \"payment\": ", [&] { payment.AppendNumber(out); });
        Field(out, ", \"deposit\": ", [&] { deposit.AppendNumber(out); });
        Field(out, ", \"payment_text\": ", [&] { payment.AppendText(out); });
        Field(out, ", \"deposit_text\": ", [&] { deposit.AppendText(out); });
        Field(out, ", \"balance\": ", [&] { shown.AppendNumber(out); });
        Field(out, ", \"balance_text\": ", [&] { shown.AppendText(out); });
        Field(out, ", \"visible\": ", [&] { out.Append(visible ? "true" : "false"); });
        out.Put('}');
    });
    // Written after a failed read too, so the brackets still close; only the answer tells the
    // caller that records are missing.
    out.Append("\n]}\n");
    return read;
}
