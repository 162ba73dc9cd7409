// Any bytes as a bank's file, read as QIF, OFX, CSV or as the tool guesses (the first byte
// chooses, and the date order): the import must stay in bounds and defined; what it refuses
// must leave no file; what it takes must be an account the program reads, in date order, with
// balances the register can show; and importing the same file again into that account must
// skip every transaction and leave the file's bytes as they were.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ledger/balance.h"
#include "ledger/bounded_text.h"
#include "ledger/list.h"
#include "ledger/ordering.h"
#include "platform/message.h"
#include "storage/acct_file.h"
#include "tests/fuzz/fuzz_folder.h"
#include "tools/import/import_command.h"
#include "values/amount.h"
#include "values/date.h"

namespace {

[[noreturn]] void Fault(const char* what, const std::string& report = {}) {
    std::fprintf(stderr, "import fuzz: %s\n%s", what, report.c_str());
    std::abort();
}

bool Exists(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (f != nullptr) std::fclose(f);
    return f != nullptr;
}

// The account as the program loads it: its transactions in order, its balances in reach.
void CheckAccount(const std::string& file, const std::string& report) {
    file_name = file;
    AcctFile account;
    if (account.ReadAccount() != READ_OK) Fault("the new account does not load", report);
    if (list_h == nullptr || FieldText(list_h->pPAR->szAcctDesc) != "OPENING BALANCE" || !IsReconciled(*list_h->pPAR))
        Fault("the account does not open with its reconciled opening balance", report);
    for (const ListNode* node = list_h; node != nullptr; node = node->pNext)
        if (node->pPAR->iAcctYear < FIRST_REGISTER_YEAR || node->pPAR->iAcctYear > LAST_REGISTER_YEAR)
            Fault("a date the register cannot show was taken", report);
    for (const ListNode* node = list_h; node->pNext != nullptr; node = node->pNext) {
        const AcctRecord& later = *node->pNext->pPAR;
        if (IsOutOfOrder(*node->pPAR, later)) Fault("two transactions out of date order", report);
        if (later.dAcctPaym > AMOUNT_LIMIT + ZERO_TOLERANCE || later.dAcctDepos > AMOUNT_LIMIT + ZERO_TOLERANCE)
            Fault("an amount beyond 999,999.99 was taken", report);
    }
    for (int view : {0, 1}) {
        view_current = view;
        if (CheckBalance() != BALANCE_OK) Fault("balances beyond the register's reach were written", report);
    }
    ListClass::FreeList();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFolder folder;
    static const std::string input = folder.File("bank-input");
    static const std::string account = folder.File("IMPORTED.BLF");
    if (size == 0) return 0;
    static constexpr const char* formats[] = {nullptr, "qif", "ofx", "csv"};
    static constexpr const char* orders[] = {nullptr, "mdy", "dmy", "ymd"};
    const char* format = formats[data[0] % 4];
    const char* order = orders[(data[0] / 4) % 4];
    FuzzFolder::Write(input, data + 1, size - 1);
    std::remove(account.c_str());
    platform::RecordingSink quiet;  // the tool's messages are answered, not printed

    std::vector<std::string> options;
    if (format != nullptr) options.insert(options.end(), {"--format", format});
    if (order != nullptr) options.insert(options.end(), {"--date-order", order});
    const auto run = [&](std::vector<std::string> args, std::string* report) {
        args.insert(args.begin(), options.begin(), options.end());
        args.push_back(input);
        return RunImport(args, report);
    };

    std::string report;
    const int checked = run({"--dry-run", "--new", account}, &report);
    if (Exists(account)) Fault("a dry run wrote the account", report);
    const int imported = run({"--new", account}, &report);
    if (imported != checked) Fault("the dry run and the import answered differently", report);
    if (imported != 0) {
        if (Exists(account)) Fault("a refused import left a file", report);
        return 0;
    }
    CheckAccount(account, report);
    const std::string before = FuzzFolder::Read(account);
    std::string again;
    if (run({"--into", account}, &again) != 0) Fault("the same file could not be imported again", again);
    if (again.find(" 0 added") == std::string::npos) Fault("importing the same file again added to it", again);
    if (FuzzFolder::Read(account) != before) Fault("importing the same file again changed the account", again);
    return 0;
}
