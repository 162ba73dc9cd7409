// The balance pass: running balances, the opening and ending totals and their display limits.
#include "ledger/balance.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ledger/list.h"
#include "values/amount.h"

double opening_balance = 0.0;
double ending_balance = 0.0;

namespace {

// A branch rather than a select: it is almost never taken and predicted, so the running sum's
// chain of additions does not wait for the comparison.
inline double Banded(double v) {
    if (__builtin_expect(v > -ZERO_TOLERANCE && v < ZERO_TOLERANCE, 0)) return 0.0;
    return v;
}

// Written as "not within" so that NaN, which fails every comparison, is out of range too.
inline bool OutOfRange(double v) { return !(v >= -DISPLAY_LIMIT && v <= DISPLAY_LIMIT); }

inline double Net(const AcctRecord& r) { return r.dAcctDepos - r.dAcctPaym; }

int Answer(bool ending_out, bool opening_out) {
    if (ending_out) return BALANCE_ENDING_OVERFLOW;
    return opening_out ? BALANCE_OPENING_OVERFLOW : BALANCE_OK;
}

// Each transaction's net amount and mark, in list order, beside the record it was taken from.
// A pass that finds every node still holding the record of its place reads these instead of
// the 128-byte records; the sums run over the same values in the same order, so every result
// is the same to the bit. A record changed in place is noted (ChangeRecord); a node whose
// record is not the one of its place (a record moved, added or removed) sends the pass the
// long way, which takes the values afresh.
struct Compact {
    std::vector<const AcctRecord*> record;
    std::vector<double> net;
    std::vector<uint8_t> marked;
    std::size_t size = 0;
    std::size_t hint = 0;  // where the last noted record was found
    bool valid = false;

    void Start() {
        size = 0;
        valid = false;
    }
    void Add(const AcctRecord* r) {
        if (size == record.size()) {
            const std::size_t grown = size < 1024 ? 1024 : 2 * size;
            record.resize(grown);
            net.resize(grown);
            marked.resize(grown);
        }
        record[size] = r;
        net[size] = Net(*r);
        marked[size] = IsReconciled(*r) ? 1 : 0;
        ++size;
    }
};

Compact& Values() {
    static Compact compact;
    return compact;
}

// The results of the last pass, and whether they still hold: until a record's net amount or
// mark changes, a record moves or comes or goes, or the view changes, a pass would compute the
// same to the bit, so the register's several passes for one event cost one.
struct LastPass {
    bool holds = false;
    int view = 0;
    int answer = BALANCE_OK;
    double opening = 0.0, ending = 0.0;
    int count = 0;
};

LastPass& Last() {
    static LastPass last;
    return last;
}

int Remember(int answer) {
    Last() = {true, view_current, answer, opening_balance, ending_balance, rec_count};
    return answer;
}

// Records are read through their nodes; the long way asks for the records a few nodes ahead,
// so their cache lines are on the way while the sums run.
constexpr int kAhead = 12;
inline const ListNode* Ahead(const ListNode* node) {
    for (int i = 0; i < kAhead && node != nullptr; ++i) node = node->pNext;
    return node;
}
inline void Prefetch(const ListNode*& ahead) {
    if (ahead == nullptr) return;
    const char* record = reinterpret_cast<const char*>(ahead->pPAR);
    __builtin_prefetch(record);
    __builtin_prefetch(record + 64);
    __builtin_prefetch(ahead->pNext);
    ahead = ahead->pNext;
}

// The sums are carried in locals and the globals written once at the end: the compiler cannot
// keep a global in a register across the stores into the nodes.

// All view: the reconciled total and the running balance are independent sums over the same
// walk; the running balance is stored last, so every row shows the plain balance of the account.
// `Source` gives the i-th node's net and mark: from its record (the long way) or the compact
// values (answering false when the node no longer holds the record of its place).
template <typename Source>
bool PassAll(Source&& source, int* answer) {
    double opening = 0.0;
    bool opening_out = false;
    bool running_out = false;
    double running = 0.0;
    int count = 0;
    for (ListNode* node = list_h; node != nullptr; node = node->pNext) {
        double net;
        bool marked;
        if (!source(node, static_cast<std::size_t>(count), &net, &marked)) return false;
        if (marked) {
            opening = Banded(net + opening);
            opening_out |= OutOfRange(opening);
        }
        running = Banded(count == 0 ? net : net + running);
        node->dBalance = running;
        // The head's balance is not range-tested.
        running_out |= count != 0 && OutOfRange(running);
        ++count;
    }
    // The head's balance escapes the range test, but a value that is not finite stays so to the
    // end of the sum, so the last balance tells whether one was met.
    running_out |= !std::isfinite(running);
    opening_balance = opening;
    ending_balance = list_t != nullptr ? list_t->dBalance : 0.0;
    rec_count = count;
    *answer = Answer(running_out, opening_out);
    return true;
}

int LongAll() {
    Compact& values = Values();
    values.Start();
    const ListNode* ahead = Ahead(list_h);
    int answer = BALANCE_OK;
    PassAll(
        [&](ListNode* node, std::size_t, double* net, bool* marked) {
            Prefetch(ahead);
            values.Add(node->pPAR);
            *net = values.net[values.size - 1];
            *marked = values.marked[values.size - 1] != 0;
            return true;
        },
        &answer);
    values.valid = true;
    return answer;
}

// Current view, the long way: one walk sums the reconciled records and notes each unreconciled
// node with its net amount; the running balances then need those alone, not the records.
int LongCurrent() {
    static std::vector<ListNode*> shown;
    static std::vector<double> nets;
    Compact& values = Values();
    values.Start();
    std::size_t count = 0;
    double opening = 0.0;
    bool opening_out = false;
    const ListNode* ahead = Ahead(list_h);
    for (ListNode* node = list_h; node != nullptr; node = node->pNext) {
        Prefetch(ahead);
        values.Add(node->pPAR);
        const double net = values.net[values.size - 1];
        // Unreconciled means "not marked", the same test that decides what the view shows, so a
        // damaged mark byte cannot make the count disagree with the rows on screen.
        if (values.marked[values.size - 1]) {
            opening = Banded(net + opening);
            node->dBalance = opening;
            opening_out |= OutOfRange(opening);
        } else {
            if (count == shown.size()) {
                shown.resize(count < 1024 ? 1024 : 2 * count);
                nets.resize(shown.size());
            }
            shown[count] = node;
            nets[count++] = net;
        }
    }
    values.valid = true;
    double ending = opening;
    bool ending_out = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(shown[i + kAhead], 1);
        ending = Banded(nets[i] + ending);
        shown[i]->dBalance = ending;
        ending_out |= OutOfRange(ending);
    }
    ending_out |= !std::isfinite(ending);  // a damaged reconciled amount with no row after it
    opening_balance = opening;
    ending_balance = ending;
    rec_count = static_cast<int>(count);
    return Answer(ending_out, opening_out);
}

// Current view from the compact values: the reconciled total first (no node or record read),
// then one walk that writes both running sums into the nodes.
bool ShortCurrent(int* answer) {
    const Compact& values = Values();
    double opening = 0.0;
    bool opening_out = false;
    for (std::size_t i = 0; i < values.size; ++i) {
        if (values.marked[i]) {
            opening = Banded(values.net[i] + opening);
            opening_out |= OutOfRange(opening);
        }
    }
    double partial = 0.0;
    double ending = opening;
    bool ending_out = false;
    std::size_t i = 0;
    int count = 0;
    for (ListNode* node = list_h; node != nullptr; node = node->pNext, ++i) {
        if (i >= values.size || node->pPAR != values.record[i]) return false;
        if (values.marked[i]) {
            partial = Banded(values.net[i] + partial);
            node->dBalance = partial;
        } else {
            ending = Banded(values.net[i] + ending);
            node->dBalance = ending;
            ending_out |= OutOfRange(ending);
            ++count;
        }
    }
    if (i != values.size) return false;
    ending_out |= !std::isfinite(ending);
    opening_balance = opening;
    ending_balance = ending;
    rec_count = count;
    *answer = Answer(ending_out, opening_out);
    return true;
}

void NoteRecordChanged(const AcctRecord* record) {
    Compact& values = Values();
    if (!values.valid) return;
    // Edits come one row at a time, near each other: the search starts where the last one was.
    for (std::size_t step = 0; step < values.size; ++step) {
        const std::size_t i = (values.hint + step) % values.size;
        if (values.record[i] != record) continue;
        values.net[i] = Net(*record);
        values.marked[i] = IsReconciled(*record) ? 1 : 0;
        values.hint = i;
        return;
    }
}

}  // namespace

void ChangeRecord(AcctRecord& record, const std::function<void(AcctRecord&)>& change) {
    const double net = Net(record);
    const bool marked = IsReconciled(record);
    change(record);
    ++list_changes;
    // A text changed (a description, a number) leaves every balance as it was. Compared bit for
    // bit, so a damaged amount that is no number counts as changed.
    const double now = Net(record);
    if (std::memcmp(&now, &net, sizeof net) == 0 && IsReconciled(record) == marked) return;
    Last().holds = false;
    NoteRecordChanged(&record);
}

void ForgetCompactBalances() {
    ++list_changes;
    Values().valid = false;
    Last().holds = false;
}

void ForgetBalanceResults() { Last().holds = false; }

int CheckBalance() {
    const LastPass& last = Last();
    if (last.holds && last.view == view_current) {
        opening_balance = last.opening;
        ending_balance = last.ending;
        rec_count = last.count;
        return last.answer;
    }
    rec_count = 0;
    if (view_current == 1) return Remember(CheckBalanceR());
    int answer = BALANCE_OK;
    const Compact& values = Values();
    if (values.valid &&
        PassAll(
            [&](ListNode* node, std::size_t i, double* net, bool* marked) {
                if (i >= values.size || node->pPAR != values.record[i]) return false;
                *net = values.net[i];
                *marked = values.marked[i] != 0;
                return true;
            },
            &answer) &&
        static_cast<std::size_t>(rec_count) == values.size)
        return Remember(answer);
    return Remember(LongAll());
}

int CheckBalanceR() {
    // It writes the Current view's balances into the nodes, whatever view the last pass had.
    Last().holds = false;
    int answer = BALANCE_OK;
    if (Values().valid && ShortCurrent(&answer)) return answer;
    return LongCurrent();
}
