// Any bytes as a bank's file, read as QIF, OFX, CSV or as the tool guesses: the import must
// stay in bounds and defined; what it refuses must leave no file; what it takes must be an
// account the program reads, in date order, with balances the register can show; and importing
// the same file again into that account, with any --match-days, must skip every transaction
// and leave the file's bytes as they were (the exact pass finds each, and each of the account's
// transactions stands for one imported one at most).
//
// The first two bytes steer the run, the rest is the file:
//   byte 0: the format (bits 0-1), the date order (bits 2-3), --match-days of the second
//           import (bits 4-5: as the tool's default, 0, 30, 365)
//   byte 1: the line ends (bits 0-1: as written, CR only, CRLF), UTF-16 without a byte-order
//           mark (bits 2-3: no, little-endian, big-endian), --skip-lines (bits 4-5: 0 to 3),
//           --columns (bit 6), the roles then taken from the bytes after it: a count byte
//           (1 to 8 roles; below 0x80 a date and an amount are added where missing), one byte
//           a role.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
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

// How the file's bytes are given to the tool, and the options that shape its reading.
struct Shape {
    enum LineEnds { AsWritten, CrOnly, CrLf } line_ends;
    enum Utf16 { No, LittleEndian, BigEndian } utf16;
    int skip_lines;
    bool columns;
};

Shape ShapeOf(uint8_t byte) {
    static constexpr Shape::LineEnds kEnds[] = {Shape::AsWritten, Shape::CrOnly, Shape::CrLf, Shape::AsWritten};
    static constexpr Shape::Utf16 kUtf16[] = {Shape::No, Shape::LittleEndian, Shape::BigEndian, Shape::No};
    return {kEnds[byte % 4], kUtf16[(byte >> 2) % 4], (byte >> 4) % 4, (byte & 0x40) != 0};
}

// A --columns list taken from the front of `bytes`, which lose what it took: some lists the
// tool must refuse (a role twice, or no date), most ones it can follow.
std::string Roles(std::span<const uint8_t>* bytes) {
    static constexpr const char* kRoles[] = {"date",    "num",     "description", "memo", "amount",
                                             "payment", "deposit", "cleared",     "skip"};
    if (bytes->empty()) return "date,amount";
    const uint8_t count = bytes->front();
    const std::size_t n = std::min<std::size_t>(count % 8 + 1, bytes->size() - 1);
    std::vector<std::string_view> roles;
    for (std::size_t i = 1; i <= n; ++i) roles.push_back(kRoles[(*bytes)[i] % std::size(kRoles)]);
    *bytes = bytes->subspan(n + 1);
    if (count < 0x80)
        for (const std::string_view needed : {"date", "amount"})
            if (std::find(roles.begin(), roles.end(), needed) == roles.end()) roles.push_back(needed);
    std::string list;
    for (const std::string_view role : roles) list.append(list.empty() ? "" : ",").append(role);
    return list;
}

// The file as the shape writes it: its line ends changed, then in UTF-16 without a mark, each
// byte a code unit (every other byte zero, as the tool tells that UTF-16 from its bytes).
std::string Shaped(std::span<const uint8_t> bytes, const Shape& shape) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t b : bytes) {
        if (b != '\n' || shape.line_ends == Shape::AsWritten)
            text += static_cast<char>(b);
        else
            text += shape.line_ends == Shape::CrOnly ? "\r" : "\r\n";
    }
    if (shape.utf16 == Shape::No) return text;
    std::string wide;
    wide.reserve(text.size() * 2);
    for (const char c : text) {
        if (shape.utf16 == Shape::BigEndian) wide += '\0';
        wide += c;
        if (shape.utf16 == Shape::LittleEndian) wide += '\0';
    }
    return wide;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFolder folder;
    static const std::string input = folder.File("bank-input");
    static const std::string account = folder.File("IMPORTED.BLF");
    if (size < 2) return 0;
    static constexpr const char* formats[] = {nullptr, "qif", "ofx", "csv"};
    static constexpr const char* orders[] = {nullptr, "mdy", "dmy", "ymd"};
    static constexpr const char* match_days[] = {nullptr, "0", "30", "365"};
    const char* format = formats[data[0] % 4];
    const char* order = orders[(data[0] >> 2) % 4];
    const char* days = match_days[(data[0] >> 4) % 4];
    const Shape shape = ShapeOf(data[1]);
    std::span<const uint8_t> rest(data + 2, size - 2);
    std::vector<std::string> options;
    if (format != nullptr) options.insert(options.end(), {"--format", format});
    if (order != nullptr) options.insert(options.end(), {"--date-order", order});
    if (shape.columns) options.insert(options.end(), {"--columns", Roles(&rest)});
    if (shape.skip_lines > 0) options.insert(options.end(), {"--skip-lines", std::to_string(shape.skip_lines)});
    const std::string bytes = Shaped(rest, shape);
    FuzzFolder::Write(input, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    std::remove(account.c_str());
    platform::RecordingSink quiet;  // the tool's messages are answered, not printed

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
    std::vector<std::string> into = {"--into", account};
    if (days != nullptr) into.insert(into.end(), {"--match-days", days});
    if (run(into, &again) != 0) Fault("the same file could not be imported again", again);
    if (again.find(" 0 added") == std::string::npos) Fault("importing the same file again added to it", again);
    if (FuzzFolder::Read(account) != before) Fault("importing the same file again changed the account", again);
    return 0;
}
