// Any bytes as an account file: loading it, both balance passes in both views, every export
// format and date layout, and saving it back must stay in bounds and defined, and the saved
// file must read back to the same header and records.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/balance.h"
#include "ledger/list.h"
#include "platform/message.h"
#include "storage/acct_file.h"
#include "tests/fuzz/fuzz_folder.h"
#include "tools/export/export_command.h"

namespace {

// What the fuzzer must never see: a saved account that does not read back as it was.
[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "account fuzz: %s\n", what);
    std::abort();
}

std::vector<AcctRecord> ListRecords() {
    std::vector<AcctRecord> records;
    for (const ListNode* node = list_h; node != nullptr; node = node->pNext) records.push_back(*node->pPAR);
    return records;
}

// Every format in both views; the date layout is taken from the input, so that the fuzzer
// reaches each of them without paying for all four every time.
void ExportEveryWay(const std::string& file, const char* layout) {
    static constexpr const char* formats[] = {"json", "csv", "qif"};
    static constexpr const char* views[] = {"all", "current"};
    for (const char* format : formats)
        for (const char* view : views) {
            // The bytes go nowhere; only the path to them is under test.
            ExportOutput out([](std::string_view) { return true; });
            RunExport({"--format", format, "--view", view, "--date-format", layout, file}, out);
            out.Flush();
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFolder folder;
    const std::string input = folder.File("INPUT.BLF");
    const std::string saved = folder.File("SAVED.BLF");
    FuzzFolder::Write(input, data, size);
    platform::RecordingSink quiet;  // the loader's messages are answered, not printed

    AcctFile account;
    file_name = input;
    if (account.ReadAccount() != READ_OK) return 0;
    for (int view : {0, 1}) {
        view_current = view;
        CheckBalance();
        CheckBalanceR();
    }
    const AccountHeader header = acct_header;
    const std::vector<AcctRecord> records = ListRecords();

    static constexpr const char* layouts[] = {"0", "1", "2", "3"};
    ExportEveryWay(input, layouts[size == 0 ? 0 : data[size / 2] & 3]);

    // The export replaced the list; load again, save under another name, and read that back.
    file_name = input;
    if (account.ReadAccount() != READ_OK) Fault("a second load of the same bytes failed");
    file_name = saved;
    if (account.WriteAccount() != 1) Fault("saving a loaded account failed");
    if (account.ReadAccount() != READ_OK) Fault("the saved account does not load");
    if (std::memcmp(&acct_header, &header, sizeof header) != 0) Fault("the saved header differs");
    const std::vector<AcctRecord> again = ListRecords();
    if (again.size() != records.size() ||
        std::memcmp(again.data(), records.data(), records.size() * sizeof(AcctRecord)) != 0)
        Fault("the saved records differ");
    ListClass::FreeList();
    return 0;
}
