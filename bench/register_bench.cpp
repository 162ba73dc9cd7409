// The register as the user drives it, at 1,000 to 1,000,000 transactions on an offscreen
// window: Tab out of a changed Description (the row stored, the balances redrawn, no save) and
// Down out of a changed row (stored and saved), beside the floors measured in the same run (one
// balance pass; one raw write, flush and rename of the same bytes), and opening the account
// beside the raw read of its file and one pass.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "accounts/account_lifecycle.h"
#include "bench/floors.h"
#include "ledger/balance.h"
#include "ledger/bounded_text.h"
#include "ledger/list.h"
#include "platform/message.h"
#include "platform/ui.h"
#include "program/program_state.h"
#include "register/multi_records.h"
#include "shell/main_window.h"
#include "shell/painting.h"
#include "storage/acct_file.h"

namespace {

constexpr int kRow = 5;  // the row the edits are made in

// An account of n transactions, every fifth reconciled, spread over the hundred years a
// two-digit year can name (so a row read back keeps its date), opened as the program opens one
// (the Current view, its last screenful).
void OpenAccountOf(int64_t n) {
    static int64_t opened = -1;
    if (opened == n) return;
    ListClass::FreeList();
    for (int64_t i = 0; i < n; ++i) {
        AcctRecord& r = *ListClass::MakeList()->pPAR;
        if (i % 5 == 0) r.szAcctR[0] = RECONCILED_MARK;
        using namespace std::chrono;
        const sys_days day = sys_days{year{1980} / January / 1} + days{i * 36000 / n};
        const year_month_day ymd{day};
        const auto two = [](unsigned v) { return (v < 10 ? "0" : "") + std::to_string(v); };
        const std::string date = std::to_string(static_cast<int>(ymd.year())) +
                                 two(static_cast<unsigned>(ymd.month())) + two(static_cast<unsigned>(ymd.day()));
        SetFieldText(r.szAcctDate, date);
        r.iAcctYear = static_cast<uint16_t>(static_cast<int>(ymd.year()));
        r.iAcctDay = static_cast<uint16_t>((day - sys_days{ymd.year() / January / 1}).count() + 1);
        SetFieldText(r.szAcctDesc, "Benchmark transaction");
        if (i % 2 == 0)
            r.dAcctPaym = 12.34;
        else
            r.dAcctDepos = 12.35;
    }
    acct_header = AccountHeader{};
    acct_header.szSignature[0] = static_cast<char>(SIGNATURE_BYTE);
    SetFieldText(acct_header.szAcctName, "Benchmark");
    file_name = "BRASS1.BLF";
    AcctFile file;
    if (!file.WriteAccount()) std::abort();
    account_open = 0;
    prev_file_name = file_name;
    OpenAccount();
    if (!account_open) std::abort();
    opened = n;
}

// What the user typed: the Description differs from the stored one at every iteration.
void ChangeDescription(int64_t i) {
    multiRecords.setFocus(kRow, COL_DESC);
    const std::string text = (i % 2) ? "Groceries" : "Groceries and milk";
    platform::SetWindowText(fieldWindows[static_cast<std::size_t>(7 * kRow + COL_DESC)], text);
    needs_saving = 1;
}

// The Payment typed anew at every iteration, so its balance and every one after it change.
void ChangePayment(int64_t i) {
    multiRecords.setFocus(kRow, COL_PAYMENT);
    platform::SetWindowText(fieldWindows[static_cast<std::size_t>(7 * kRow + COL_PAYMENT)],
                            (i % 2) ? "12.34" : "43.21");
    needs_saving = 1;
}

void Send(int key) {
    eventMsg = EventMsg{};
    eventMsg.type = KEYBD;
    eventMsg.key = key;
    eventMsg.n = 7 * multiRecords.focus + multiRecords.Row(multiRecords.focus).focus;
    multiRecords.RunWindow(eventMsg);
}

// Each iteration a field is changed (untimed), then `key` leaves it; `saves` tells whether the
// key must have saved the account.
void EditAndLeave(benchmark::State& state, int key, bool saves, void (*change)(int64_t) = ChangeDescription) {
    OpenAccountOf(state.range(0));
    int64_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        change(i++);
        state.ResumeTiming();
        Send(key);
    }
    if ((needs_saving == 0) != saves) state.SkipWithError(saves ? "the key did not save" : "the key saved");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TabOutOfChangedDescription(benchmark::State& state) { EditAndLeave(state, KEY_TAB, false); }
void BM_DownOutOfChangedRow(benchmark::State& state) { EditAndLeave(state, KEY_LINE_DOWN, true); }
void BM_TabOutOfChangedPayment(benchmark::State& state) { EditAndLeave(state, KEY_TAB, false, ChangePayment); }

// One pass that runs (not the last one's results answered again), as after an amount changed.
void BM_FloorBalancePass(benchmark::State& state) {
    OpenAccountOf(state.range(0));
    for (auto _ : state) {
        ForgetBalanceResults();
        benchmark::DoNotOptimize(CheckBalance());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FloorRawAtomicWrite(benchmark::State& state) {
    OpenAccountOf(state.range(0));
    std::vector<char> bytes(static_cast<size_t>(state.range(0) + 1) * RECORD_SIZE, 'x');
    for (auto _ : state) RawAtomicWrite("floor.copy", bytes);
    std::remove("floor.copy");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Down out of a changed row and its floor (the raw atomic write of the same bytes and one pass)
// in turns within each iteration, so that the disk's moods, which are most of a save's time at
// a million, fall on both alike: the counters give each one's mean and their ratio.
void BM_DownBesideItsFloor(benchmark::State& state) {
    OpenAccountOf(state.range(0));
    std::vector<char> bytes(static_cast<size_t>(state.range(0) + 1) * RECORD_SIZE, 'x');
    using Clock = std::chrono::steady_clock;
    Clock::duration down{}, floor{};
    int64_t i = 0;
    for (auto _ : state) {
        ChangeDescription(i++);
        const Clock::time_point start = Clock::now();
        Send(KEY_LINE_DOWN);
        const Clock::time_point between = Clock::now();
        RawAtomicWrite("floor.copy", bytes);
        ForgetBalanceResults();
        benchmark::DoNotOptimize(CheckBalance());
        floor += Clock::now() - between;
        down += between - start;
        if (needs_saving != 0) state.SkipWithError("the key did not save");
    }
    std::remove("floor.copy");
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["down_ms"] = ms(down);
    state.counters["floor_ms"] = ms(floor);
    state.counters["ratio"] = ms(floor) > 0 ? ms(down) / ms(floor) : 0.0;
}

// From the list's OK to the register painted: the account read, one pass the long way, its
// last screenful shown and painted, as the program opens one.
void BM_OpenAccount(benchmark::State& state) {
    OpenAccountOf(state.range(0));
    for (auto _ : state) {
        multiRecords.clearRecords();
        ListClass::FreeList();
        acctFile.UnlockAccount();
        account_open = 0;
        prev_file_name = file_name;
        OpenAccount();
        if (!account_open) state.SkipWithError("the account did not open");
        platform::UpdateWindow(mainWindow);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Its floor: the raw read of the same file (its bytes copied, into memory read before) and one
// balance pass.
void BM_FloorReadAndPass(benchmark::State& state) {
    OpenAccountOf(state.range(0));
    std::vector<char> bytes;
    for (auto _ : state) {
        if (RawReadInto(file_name, bytes) == 0) state.SkipWithError("the account could not be read");
        benchmark::DoNotOptimize(bytes.data());
        ForgetBalanceResults();
        benchmark::DoNotOptimize(CheckBalance());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

#define SIZES ->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_FloorBalancePass) SIZES;
BENCHMARK(BM_TabOutOfChangedDescription) SIZES;
BENCHMARK(BM_TabOutOfChangedPayment) SIZES;
BENCHMARK(BM_FloorRawAtomicWrite) SIZES;
BENCHMARK(BM_DownOutOfChangedRow) SIZES;
BENCHMARK(BM_DownBesideItsFloor) SIZES;
BENCHMARK(BM_FloorReadAndPass) SIZES;
BENCHMARK(BM_OpenAccount) SIZES;

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::InitApplication(&argc, argv);
    platform::SetMessageSink([](const platform::MessageRequest& r) {
        std::fprintf(stderr, "%s: %s\n", r.caption.c_str(), r.text.c_str());
        return platform::IDOK;
    });
    RegisterMainClass();
    firstPaint = 0;  // the benchmark opens its accounts itself
    if (!InitInstance(platform::SW_SHOWNORMAL)) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    account_open = 0;
    needs_saving = 0;
    platform::DestroyWindow(mainWindow);
    std::remove("BRASS1.BLF");
    return 0;
}
