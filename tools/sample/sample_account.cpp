// brassleaf-sample FILE: writes a sample checking account for a new user to look around in (a
// few months of ordinary transactions, the older ones reconciled), never over an existing file.
#include <array>
#include <cstdio>
#include <string>

#include "ledger/bounded_text.h"
#include "ledger/list.h"
#include "platform/files.h"
#include "storage/acct_file.h"
#include "values/date.h"

namespace {

// One row of the sample register, held as plain literals so the whole table can be constexpr; Fill
// turns it into a record.
struct Entry {
    // Fill cuts this by position, so all eight digits must be there: "20260901" gives 2026, 09 and
    // 01.
    const char* date;  // YYYYMMDD
    // Digits of a cheque number, or "" for an entry without one.
    const char* num;
    const char* desc;
    // In currency units, not cents. Each row has an amount on one side and 0 on the other.
    double payment;
    double deposit;
    bool reconciled;
};

// Our own made-up household: two paycheques a month, rent by cheque, groceries, bills.
constexpr std::array<Entry, 34> kEntries = {{
    {"20260901", "", "OPENING BALANCE", 0, 2450.00, true},
    {"20260901", "301", "Maple Court Apartments - rent", 1150.00, 0, true},
    {"20260903", "", "Corner Grocer", 86.42, 0, true},
    {"20260905", "", "City Power & Light", 64.18, 0, true},
    {"20260910", "", "Corner Grocer", 54.90, 0, true},
    {"20260915", "", "Paycheque - Northwind Tools", 0, 1850.00, true},
    {"20260917", "", "Corner Grocer", 71.35, 0, true},
    {"20260920", "302", "Dr. Alvarez - dental check-up", 120.00, 0, true},
    {"20260924", "", "Corner Grocer", 63.02, 0, true},
    {"20260930", "", "Paycheque - Northwind Tools", 0, 1850.00, true},
    {"20261001", "303", "Maple Court Apartments - rent", 1150.00, 0, true},
    {"20261002", "", "Corner Grocer", 92.77, 0, true},
    {"20261006", "", "City Power & Light", 58.40, 0, true},
    {"20261009", "", "Corner Grocer", 48.15, 0, true},
    {"20261012", "", "Phone and internet", 79.99, 0, true},
    {"20261015", "", "Paycheque - Northwind Tools", 0, 1850.00, true},
    {"20261016", "", "Corner Grocer", 66.80, 0, true},
    {"20261021", "304", "Birthday present for Sam", 45.00, 0, true},
    {"20261023", "", "Corner Grocer", 74.26, 0, true},
    {"20261031", "", "Paycheque - Northwind Tools", 0, 1850.00, false},
    {"20261101", "305", "Maple Court Apartments - rent", 1150.00, 0, false},
    {"20261104", "", "Corner Grocer", 81.64, 0, false},
    {"20261105", "", "City Power & Light", 71.22, 0, false},
    {"20261112", "", "Phone and internet", 79.99, 0, false},
    {"20261113", "", "Corner Grocer", 59.31, 0, false},
    {"20261115", "", "Paycheque - Northwind Tools", 0, 1850.00, false},
    {"20261120", "306", "Car insurance - quarterly", 312.50, 0, false},
    {"20261127", "", "Corner Grocer", 103.48, 0, false},
    {"20261130", "", "Paycheque - Northwind Tools", 0, 1850.00, false},
    {"20261201", "307", "Maple Court Apartments - rent", 1150.00, 0, false},
    {"20261204", "", "Corner Grocer", 77.09, 0, false},
    {"20261207", "", "City Power & Light", 88.63, 0, false},
    {"20261211", "", "Corner Grocer", 69.54, 0, false},
    {"20261215", "", "Paycheque - Northwind Tools", 0, 1850.00, false},
}};

// Writes the date and the cheque number twice, as text and as numbers, and both forms must agree.
// The record's other fields are left as they were.
void Fill(AcctRecord& r, const Entry& e) {
    const std::string date = e.date;
    // std::stoi throws on text that does not start with a number, and nothing here catches it, so
    // a malformed table date ends the program.
    const int y = std::stoi(date.substr(0, 4)), m = std::stoi(date.substr(4, 2)), d = std::stoi(date.substr(6, 2));
    SetFieldText(r.szAcctR, e.reconciled ? "R" : "");
    SetFieldText(r.szAcctDate, date);
    r.iAcctYear = static_cast<uint16_t>(y);
    // For "20261001" this is 273 days before October plus 1, so 274; 2026 has no leap day.
    r.iAcctDay = static_cast<uint16_t>(DayOfYear(y, m, d));
    SetFieldText(r.szAcctNum, e.num);
    // atoi gives 0 for the empty text, so an entry without a cheque number is stored as 0.
    r.iAcctNum = static_cast<int16_t>(std::atoi(e.num));
    SetFieldText(r.szAcctDesc, e.desc);
    r.dAcctPaym = e.payment;
    r.dAcctDepos = e.deposit;
}

}  // namespace

// Exits with 2 for wrong usage, 1 when a node or the file cannot be made, and 0 when the sample is
// written or the name is already in use.
int main(int argc, char** argv) {
    // An option is no file name: "--version" must not become a file of that name.
    if (argc != 2 || (argv[1][0] == '-' && argv[1][1] != '\0')) {
        std::fprintf(stderr, "usage: brassleaf-sample FILE\n");
        return 2;
    }
    file_name = argv[1];
    // An existing file counts as success and is left alone, before any of the account is built.
    if (platform::GetFileAttributes(file_name.c_str()) != platform::INVALID_FILE_ATTRIBUTES) return 0;
    acct_header = AccountHeader{};
    acct_header.szSignature[0] = static_cast<char>(SIGNATURE_BYTE);
    SetFieldText(acct_header.szAcctName, "Sample Checking (look around!)");
    // The statement's balance and date repeat the table's opening entry, 2450.00 on 20260901;
    // change them together.
    acct_header.dStmtBalance = 2450.00;
    SetFieldText(acct_header.szStmtDate, "20260901");
    acct_header.iStmtYear = 2026;
    acct_header.iStmtDay = static_cast<uint16_t>(DayOfYear(2026, 9, 1));
    for (const Entry& e : kEntries) {
        ListNode* node = ListClass::MakeList();
        if (node == nullptr) return 1;
        Fill(*node->pPAR, e);
    }
    // Made only where nothing has the name, even when two starts make it at once.
    AcctFile file;
    // The call is given only the mode: name, header and entries reach it through shared state, so
    // all must be set before it.
    const int written = file.WriteAccount(SaveMode::Create);
    // A name taken since the check above ends as that check does, with 0.
    return written == WRITE_OK || written == WRITE_NAME_TAKEN ? 0 : 1;
}
