// brassleaf-import of 100,000 transactions in each format, beside the plain read of the same
// input: the whole import checked and ordered (a dry run, as nothing is written), and the
// import that writes the new account too, beside the read and the safe write of its bytes;
// the same again into the account they made, every one found there; and for the QIF, the bare
// making of its records, what any import of it must spend at least; and a CSV of a 10 MB header
// line. `--write-input=FORMAT` only writes the input of that format (bench-import.FORMAT) into
// the current folder and ends, so that scripts/bench can give the same file to another program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/floors.h"
#include "ledger/acct_record.h"
#include "platform/message.h"
#include "tools/import/import_command.h"
#include "values/date.h"

namespace {

constexpr int kCount = 100000;

std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Four transactions a day from 1990 (within the years the register shows), a cheque now and then.
std::string Input(const std::string& format) {
    const std::string name = "bench-import." + format;
    std::ofstream out(name, std::ios::binary);
    if (format == "csv") out << "Date,Num,Payee,Amount\n";
    if (format == "qif") out << "!Type:Bank\n";
    if (format == "ofx") out << "OFXHEADER:100\n\n<OFX><BANKTRANLIST>\n";
    for (int i = 0; i < kCount; ++i) {
        const int on = i / 4, year = 1990 + on / 336, month = 1 + (on / 28) % 12, day = 1 + on % 28;
        const std::string amount = (i % 3 ? "-" : "") + std::to_string(1 + i % 500) + "." + Two(i % 100);
        const std::string num = i % 7 == 0 ? std::to_string(100 + i % 9000) : "";
        if (format == "csv")
            out << year << "-" << Two(month) << "-" << Two(day) << "," << num << ",\"Payee " << i % 97 << ", Inc.\","
                << amount << "\n";
        if (format == "qif")
            out << "D" << Two(month) << "/" << Two(day) << "/" << year << "\nT" << amount << "\nN" << num << "\nPPayee "
                << i % 97 << "\n^\n";
        if (format == "ofx")
            out << "<STMTTRN><DTPOSTED>" << year << Two(month) << Two(day) << "<TRNAMT>" << amount << "<CHECKNUM>"
                << num << "<NAME>Payee " << i % 97 << "</STMTTRN>\n";
    }
    if (format == "ofx") out << "</BANKTRANLIST></OFX>\n";
    return name;
}

void BM_ReadFloor(benchmark::State& state, const std::string& format) {
    const std::string name = Input(format);
    for (auto _ : state) {
        const std::string text = RawRead(name);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

int Number(std::string_view digits) {
    int v = 0;
    for (char c : digits) v = v * 10 + (c - '0');
    return v;
}

// The least an import of the QIF can do: the read, each line found, and each transaction's
// date, amount, number and payee copied into a record, with nothing checked, converted or
// ordered. The generator's forms only (MM/DD/YYYY, plain amounts).
void BM_BareRecordsFloor(benchmark::State& state) {
    const std::string name = Input("qif");
    for (auto _ : state) {
        const std::string text = RawRead(name);
        std::vector<AcctRecord> records;
        records.reserve(kCount);
        AcctRecord r{};
        for (std::string_view rest(text); !rest.empty();) {
            const std::string_view line = rest.substr(0, rest.find('\n'));
            rest.remove_prefix(std::min(rest.size(), line.size() + 1));
            if (line.empty()) continue;
            const std::string_view value = line.substr(1);
            switch (line[0]) {
                case 'D':
                    if (value.size() < 10) break;
                    value.substr(6, 4).copy(r.szAcctDate, 4);
                    value.substr(0, 2).copy(r.szAcctDate + 4, 2);
                    value.substr(3, 2).copy(r.szAcctDate + 6, 2);
                    r.iAcctYear = static_cast<uint16_t>(Number(value.substr(6, 4)));
                    r.iAcctDay = static_cast<uint16_t>(
                        DayOfYear(r.iAcctYear, Number(value.substr(0, 2)), Number(value.substr(3, 2))));
                    break;
                case 'T': {
                    long cents = 0;
                    for (char c : value)
                        if (c >= '0' && c <= '9') cents = cents * 10 + (c - '0');
                    (value[0] == '-' ? r.dAcctPaym : r.dAcctDepos) = static_cast<double>(cents) / 100;
                    break;
                }
                case 'N':
                    value.substr(0, 4).copy(r.szAcctNum, 4);
                    break;
                case 'P':
                    value.substr(0, 89).copy(r.szAcctDesc, 89);
                    break;
                case '^':
                    records.push_back(r);
                    r = AcctRecord{};
                    break;
                default:
                    break;
            }
        }
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

// The account the import makes of `input`, written to `file` afresh; false when it failed.
bool MakeAccount(const std::string& file, const std::string& input) {
    std::remove(file.c_str());
    std::string report;
    return RunImport({"--new", file, input}, &report) == 0;
}

// The read of the input and a safe write of the account the import makes of it.
void BM_ReadAndSaveFloor(benchmark::State& state, const std::string& format) {
    const std::string name = Input(format);
    if (!MakeAccount("BENCH-IMPORT.BLF", name)) state.SkipWithError("the import failed");
    const std::string account = RawRead("BENCH-IMPORT.BLF");
    const std::vector<char> bytes(account.begin(), account.end());
    for (auto _ : state) {
        const std::string text = RawRead(name);
        benchmark::DoNotOptimize(text.data());
        RawAtomicWrite("BENCH-RAW.BLF", bytes);
    }
    std::remove("BENCH-IMPORT.BLF");
    std::remove("BENCH-RAW.BLF");
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_Import(benchmark::State& state, const std::string& format, bool write) {
    const std::string name = Input(format);
    for (auto _ : state) {
        std::remove("BENCH-IMPORT.BLF");
        std::string report;
        std::vector<std::string> args = {"--new", "BENCH-IMPORT.BLF", name};
        if (!write) args.insert(args.begin(), "--dry-run");
        if (RunImport(args, &report) != 0) state.SkipWithError("the import failed");
    }
    std::remove("BENCH-IMPORT.BLF");
    state.SetItemsProcessed(state.iterations() * kCount);
}

// The same 100,000 again into the account made of them: each is looked for among the account's
// and skipped (a dry run, so the account stays as it is for the next iteration).
void BM_ImportIntoChecked(benchmark::State& state, const std::string& format) {
    const std::string name = Input(format);
    if (!MakeAccount("BENCH-INTO.BLF", name)) state.SkipWithError("the import failed");
    std::string report;
    for (auto _ : state)
        if (RunImport({"--dry-run", "--into", "BENCH-INTO.BLF", name}, &report) != 0)
            state.SkipWithError("the import failed");
    std::remove("BENCH-INTO.BLF");
    state.SetItemsProcessed(state.iterations() * kCount);
}

// A CSV whose header line is its columns and 10 MB of short fields after them, and one row of
// as many fields (a row must have the header's): every field of the header is matched against
// the column names, in the header's length.
void BM_ImportLongHeader(benchmark::State& state) {
    const std::string name = "bench-import-header.csv";
    std::string fields;
    for (std::size_t i = 0; i < (std::size_t{10} << 20) / 2; ++i) fields += ",x";
    std::ofstream(name, std::ios::binary) << "Date,Payee,Amount" << fields << "\n2026-01-02,A,-1" << fields << "\n";
    for (auto _ : state) {
        std::string report;
        if (RunImport({"--dry-run", "--new", "BENCH-IMPORT.BLF", name}, &report) != 0)
            state.SkipWithError("the import failed");
    }
    std::remove(name.c_str());
    state.SetBytesProcessed(state.iterations() * 2 * static_cast<std::int64_t>(fields.size()));
}

}  // namespace

int main(int argc, char** argv) {
    constexpr std::string_view kWriteInput = "--write-input=";
    if (argc == 2 && std::string_view(argv[1]).starts_with(kWriteInput)) {
        const std::string format(std::string_view(argv[1]).substr(kWriteInput.size()));
        if (format != "qif" && format != "ofx" && format != "csv") {
            std::fprintf(stderr, "%s: the formats are qif, ofx and csv\n", argv[1]);
            return 2;
        }
        std::printf("%s\n", Input(format).c_str());
        return 0;
    }
    platform::SetMessageSink([](const platform::MessageRequest& r) {
        std::fprintf(stderr, "%s: %s\n", r.caption.c_str(), r.text.c_str());
        return platform::IDOK;
    });
    for (const char* format : {"qif", "ofx", "csv"}) {
        const std::string f = format;
        benchmark::RegisterBenchmark(("BM_ReadFloor/" + f).c_str(), [f](benchmark::State& s) {
            BM_ReadFloor(s, f);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ImportChecked/" + f).c_str(), [f](benchmark::State& s) {
            BM_Import(s, f, false);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ReadAndSaveFloor/" + f).c_str(), [f](benchmark::State& s) {
            BM_ReadAndSaveFloor(s, f);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ImportWritten/" + f).c_str(), [f](benchmark::State& s) {
            BM_Import(s, f, true);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ImportIntoChecked/" + f).c_str(), [f](benchmark::State& s) {
            BM_ImportIntoChecked(s, f);
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_BareRecordsFloor/qif", BM_BareRecordsFloor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ImportLongHeader/csv", BM_ImportLongHeader)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char* format : {"qif", "ofx", "csv"}) std::remove((std::string("bench-import.") + format).c_str());
    return 0;
}
