// A new account's opening balance and header.
#include "tools/import/opening_balance.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>

#include "ledger/bounded_text.h"
#include "tools/import/bank_text.h"
#include "tools/import/record_maker.h"
#include "tools/import/text_decoding.h"
#include "values/date.h"

namespace {

// Of a YYYYMMDD date, read locale-free.
BankDate DateOfText(std::string_view d) {
    auto number = [&](std::size_t at, std::size_t n) {
        int v = 0;
        std::from_chars(d.data() + at, d.data() + at + n, v);
        return v;
    };
    return {number(0, 4), number(4, 2), number(6, 2)};
}

// The day before a YYYYMMDD date.
std::string DayBefore(std::string_view d) {
    BankDate date = DateOfText(d);
    if (--date.day == 0) {
        if (--date.month == 0) {
            date.month = 12;
            --date.year;
        }
        date.day = MonthLength(date.month, date.year);
    }
    return date.Text();
}

}  // namespace

bool OpenAccount(const OpeningAsked& asked, const ImportData& data, const std::string& input,
                 std::vector<AcctRecord>& records, Opening* opening, int* replaced, std::string* error) {
    std::int64_t cents = 0;
    std::string date;
    if (!asked.statement_date.empty()) {
        BankAmount typed;
        if (!ParseBankAmount(asked.statement_balance, DecimalMarkOf(asked.statement_balance, false), &typed)) {
            *error = "the statement balance \"" + asked.statement_balance + "\" is no amount";
            return false;
        }
        cents = typed.cents;
        date = asked.statement_date;
        // Already in the statement's balance: left out, and counted.
        const auto before = std::stable_partition(records.begin(), records.end(), [&](const AcctRecord& r) {
            return FieldText(r.szAcctDate, 8) > std::string_view(date);
        });
        opening->left_out = static_cast<int>(records.end() - before);
        records.erase(before, records.end());
    } else {
        char today[9];
        Date::GetToday(today);
        date = records.empty() ? std::string(today) : DayBefore(FieldText(records.front().szAcctDate, 8));
        // The opening balance is a row of the register too.
        date = std::max(date, BankDate{FIRST_REGISTER_YEAR, 1, 1}.Text());
        // The bank's ledger balance less what is imported, in cents, so the opening balance is
        // the one the statement's digits give.
        if (data.ledger) {
            cents = data.ledger->amount.cents;
            for (const AcctRecord& r : records) cents -= CentsOf(r);
        }
    }
    opening->balance = static_cast<double>(cents) / 100;
    opening->date = date;
    AccountHeader& header = opening->header;
    header.szSignature[0] = static_cast<char>(SIGNATURE_BYTE);
    std::string name = asked.name.empty() ? data.account_name : asked.name;
    if (name.empty()) name = std::filesystem::path(input).stem().string();
    std::string held;
    AppendCp1252(name, &held, replaced);
    SetFieldText(header.szAcctName, std::string_view(held).substr(0, 88));
    // The opening balance as a new account of the program has it, on the statement's date.
    AcctRecord& first = opening->record;
    SetFieldText(first.szAcctR, "R");
    SetDate(first, DateOfText(date));
    SetFieldText(first.szAcctDesc, "OPENING BALANCE");
    if (cents > 0) first.dAcctDepos = opening->balance;
    if (cents < 0) first.dAcctPaym = -opening->balance;
    header.dStmtBalance = opening->balance;
    SetFieldText(header.szStmtDate, date);
    header.iStmtYear = first.iAcctYear;
    header.iStmtDay = first.iAcctDay;
    return true;
}
