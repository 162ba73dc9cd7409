// Any bytes as the options file: loading it, showing dates in the format it names, and saving
// it back must stay in bounds and defined, and the saved record must read back as it was kept.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/message.h"
#include "storage/program_options.h"
#include "tests/fuzz/fuzz_folder.h"
#include "values/date.h"

namespace {

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "options fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFolder folder;
    static const std::string file = folder.File(OPTIONS_FILE_NAME);
    FuzzFolder::Write(file, data, size);
    platform::RecordingSink quiet;
    // The program's own file is named in the working folder; the fuzzer's is in its folder.
    const auto in_folder = [](ProgramOptions& o) {
        std::snprintf(o.szFileName.data(), o.szFileName.size(), "%s", file.c_str());
    };

    ProgramOptions options;
    in_folder(options);
    Date date;
    options.LoadOptions(date);
    if (date.DateFormat() < 0 || date.DateFormat() > 3) Fault("a date format outside 0..3 was taken");
    char name[9];
    char example[9];
    date.GetFormatText(name, example);
    for (int kind = 0; kind < 4; ++kind) (void)date.DateErrorText(kind);
    (void)date.GetDisplayDate("20041012");

    // What a save writes: the record as kept, with the format the dates now show in.
    OptionsData kept = options.data();
    kept.dateFormat = date.DateFormat();
    options.SaveOptions(date);
    ProgramOptions reread;
    in_folder(reread);
    Date date_again;
    reread.LoadOptions(date_again);
    if (std::memcmp(&reread.data(), &kept, sizeof kept) != 0) Fault("the saved options differ");
    return 0;
}
