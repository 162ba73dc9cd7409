// The pieces every format writes: texts of a record converted from Windows-1252 to UTF-8 and
// quoted as the format wants, and numbers, all appended straight to the output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ledger/acct_record.h"
#include "storage/account_header.h"
#include "tools/export/export_output.h"
#include "tools/export/exported_account.h"

// A record's texts, read up to their terminators and never past the widths the register shows.
std::string_view MarkText(const AcctRecord& record);
std::string_view SortDateText(const AcctRecord& record);
std::string_view NumText(const AcctRecord& record);
std::string_view DescriptionText(const AcctRecord& record);
std::string_view NameText(const AccountHeader& header);
std::string_view StatementDateText(const AccountHeader& header);

// A transaction is dated when its sortable date has all eight characters; the empty new row at
// the end of an account is not.
inline bool IsDated(const AcctRecord& record) { return SortDateText(record).size() == 8; }

// Calls `row(record, balance)` for each dated transaction the view shows, in file order: the
// transactions CSV and QIF carry. False once a failed read has been shown.
template <typename Row>
bool ForEachDatedShown(ExportedAccount& account, Row row) {
    return account.Rows([&](const AcctRecord& record, double balance, bool visible) {
        if (visible && IsDated(record)) row(record, balance);
    });
}

// A dated record's date with its full year: "YYYY-MM-DD" (ISO) or "MM/DD/YYYY" (QIF).
enum class DateLayout { Iso, MonthDayYear };
void AppendDate(ExportOutput& out, const AcctRecord& record, DateLayout layout);

void AppendUtf8(ExportOutput& out, std::string_view cp1252);
// JSON string with its quotes; control characters escaped.
void AppendJsonString(ExportOutput& out, std::string_view cp1252);
// RFC 4180 field: quoted only when it holds a comma, a quote or a line end.
void AppendCsvCell(ExportOutput& out, std::string_view cp1252);
// One QIF line's text: line ends become blanks, since QIF has no escaping.
void AppendQifText(ExportOutput& out, std::string_view cp1252);

// An amount as a JSON number of cents, rounded as the register shows it and written without
// trailing zeros ("84.56", never the sum's 84.55999999999995); "null" for what JSON cannot hold.
void AppendJsonAmount(ExportOutput& out, double value);
void AppendInteger(ExportOutput& out, uint32_t value);

// One amount's JSON number (as AppendJsonAmount writes it) and its register text as a JSON
// string (AmountDisplay's, or BalanceDisplay's for a balance), from one conversion where the
// value lies in the register's common range; past it, from those functions themselves.
class AmountForms {
  public:
    AmountForms(double value, bool balance);
    void AppendNumber(ExportOutput& out) const;
    void AppendText(ExportOutput& out) const;

  private:
    double value_;
    bool balance_;
    bool common_;
    std::string cents_;  // "%.2f" of the value, in the common range
};
// As "%.2f" prints it.
void AppendTwoDecimals(ExportOutput& out, double value);
