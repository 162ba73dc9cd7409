// Load, balance pass, export and save of accounts of 1,000 to 1,000,000 transactions, beside the raw
// floors measured in the same run: one bulk read of the same file, and one write + flush +
// rename of the same bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench/floors.h"
#include "ledger/balance.h"
#include "ledger/bounded_text.h"
#include "ledger/list.h"
#include "platform/message.h"
#include "storage/acct_file.h"
#include "tools/export/export_command.h"

namespace {

std::string BenchFile(int64_t n) { return "bench-" + std::to_string(n) + ".BLF"; }

// Every fifth transaction reconciled, amounts that never overflow.
void FillList(int64_t n) {
    ListClass::FreeList();
    for (int64_t i = 0; i < n; ++i) {
        AcctRecord& r = *ListClass::MakeList()->pPAR;
        if (i % 5 == 0) r.szAcctR[0] = RECONCILED_MARK;
        SetFieldText(r.szAcctDate, "20041012");
        r.iAcctYear = 2004;
        r.iAcctDay = 286;
        SetFieldText(r.szAcctDesc, "Benchmark transaction");
        if (i % 2 == 0)
            r.dAcctPaym = 12.34;
        else
            r.dAcctDepos = 12.35;
    }
}

// Writes the account file once per size and keeps the list loaded.
// Prepare(-1) forgets what was prepared, so the next call builds the list again.
void Prepare(int64_t n) {
    static int64_t prepared = -1;
    if (n < 0) prepared = -1;
    if (prepared == n || n < 0) return;
    FillList(n);
    acct_header = AccountHeader{};
    acct_header.szSignature[0] = static_cast<char>(SIGNATURE_BYTE);
    SetFieldText(acct_header.szAcctName, "Benchmark");
    file_name = BenchFile(n);
    AcctFile file;
    if (!file.WriteAccount()) std::abort();
    prepared = n;
}

void BM_Load(benchmark::State& state) {
    Prepare(state.range(0));
    AcctFile file;
    for (auto _ : state) {
        if (file.ReadAccount() != READ_OK) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(list_t);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RawRead(benchmark::State& state) {
    Prepare(state.range(0));
    const std::string name = BenchFile(state.range(0));
    std::vector<char> buffer;
    for (auto _ : state) {
        if (RawReadInto(name, buffer) == 0) state.SkipWithError("the account could not be read");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The pass as the register runs it, again and again over the same list (the compact values in
// step), and the long way that reads every record (as after a load or a reordering).
void BalancePass(benchmark::State& state, int view, bool afresh) {
    Prepare(state.range(0));
    view_current = view;
    for (auto _ : state) {
        if (afresh)
            ForgetCompactBalances();
        else
            ForgetBalanceResults();  // a pass that runs, from the compact values
        benchmark::DoNotOptimize(CheckBalance());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_BalanceAll(benchmark::State& state) { BalancePass(state, 0, false); }
void BM_BalanceAllAfresh(benchmark::State& state) { BalancePass(state, 0, true); }

// The memory floor of a pass on this machine at this moment: the same records, read in order
// from one flat array, summed without a list to follow.
void BM_BalanceFloor(benchmark::State& state) {
    Prepare(state.range(0));
    std::vector<AcctRecord> flat;
    flat.reserve(static_cast<size_t>(state.range(0)));
    for (ListNode* n = list_h; n != nullptr; n = n->pNext) flat.push_back(*n->pPAR);
    for (auto _ : state) {
        double sum = 0.0;
        int marked = 0;
        for (const AcctRecord& r : flat) {
            sum += r.dAcctDepos - r.dAcctPaym;
            marked += IsReconciled(r);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(marked);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_BalanceCurrent(benchmark::State& state) { BalancePass(state, 1, false); }
void BM_BalanceCurrentAfresh(benchmark::State& state) { BalancePass(state, 1, true); }

void BM_Save(benchmark::State& state) {
    Prepare(state.range(0));
    AcctFile file;
    for (auto _ : state) {
        if (!file.WriteAccount()) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RawAtomicWrite(benchmark::State& state) {
    Prepare(state.range(0));
    const std::string name = BenchFile(state.range(0));
    std::vector<char> bytes(static_cast<size_t>(state.range(0) + 1) * RECORD_SIZE, 'x');
    for (auto _ : state) RawAtomicWrite(name + ".copy", bytes);
    ::unlink((name + ".copy").c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The export of the whole account, load and balance pass included, beside the plain load: what
// the streaming writers add per transaction is the difference.
void Export(benchmark::State& state, const char* format) {
    Prepare(state.range(0));
    const std::string name = BenchFile(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        ExportOutput out([&](std::string_view piece) { return bytes += piece.size(), true; });
        if (RunExport({"--format", format, name}, out) != 0 || !out.Flush()) state.SkipWithError("export failed");
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Prepare(-1);  // the export emptied the list
}
void BM_ExportJson(benchmark::State& state) { Export(state, "json"); }
void BM_ExportCsv(benchmark::State& state) { Export(state, "csv"); }

#define SIZES ->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_RawRead) SIZES;
BENCHMARK(BM_Load) SIZES;
BENCHMARK(BM_ExportJson) SIZES;
BENCHMARK(BM_ExportCsv) SIZES;
BENCHMARK(BM_BalanceFloor) SIZES;
BENCHMARK(BM_BalanceAll) SIZES;
BENCHMARK(BM_BalanceCurrent) SIZES;
BENCHMARK(BM_BalanceAllAfresh) SIZES;
BENCHMARK(BM_BalanceCurrentAfresh) SIZES;
BENCHMARK(BM_RawAtomicWrite) SIZES;
BENCHMARK(BM_Save) SIZES;

}  // namespace

int main(int argc, char** argv) {
    // The account the export comparisons give every program, written and named, nothing measured.
    constexpr std::string_view kWriteAccount = "--write-account=";
    if (argc == 2 && std::string_view(argv[1]).starts_with(kWriteAccount)) {
        const std::string count(std::string_view(argv[1]).substr(kWriteAccount.size()));
        char* end = nullptr;
        const long long n = std::strtoll(count.c_str(), &end, 10);
        if (count.empty() || *end != '\0' || n < 1 || n > 10000000) {
            std::fprintf(stderr, "%s: the transactions are a number from 1 to 10000000\n", argv[1]);
            return 2;
        }
        Prepare(n);
        ListClass::FreeList();
        std::printf("%s\n", BenchFile(n).c_str());
        return 0;
    }
    // A failed save would otherwise print its message for every iteration.
    platform::SetMessageSink([](const platform::MessageRequest& r) {
        std::fprintf(stderr, "%s: %s\n", r.caption.c_str(), r.text.c_str());
        return platform::IDOK;
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int64_t n : {1000, 100000, 1000000}) std::remove(BenchFile(n).c_str());
    return 0;
}
