// The balance pass: running balances, the opening and ending totals and their display limits.
#include "ledger/balance.h"

#include <algorithm>
#include <bit>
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
// chain of additions does not wait for the comparison. One comparison of the magnitude, not two
// of the value: the same answer for every value (NaN fails both forms), without a branch that
// half the values take.
inline double Banded(double v) {
    if (__builtin_expect(std::fabs(v) < ZERO_TOLERANCE, 0)) return 0.0;
    return v;
}

// Written as "not within" so that NaN, which fails every comparison, is out of range too.
inline bool OutOfRange(double v) { return !(std::fabs(v) <= DISPLAY_LIMIT); }

inline double Net(const AcctRecord& r) { return r.dAcctDepos - r.dAcctPaym; }

int Answer(bool ending_out, bool opening_out) {
    if (ending_out) return BALANCE_ENDING_OVERFLOW;
    return opening_out ? BALANCE_OPENING_OVERFLOW : BALANCE_OK;
}

// The eight marks from marks[i] on (each 0 or 1) as one word with the lowest bit of byte k set
// where mark i + k is `marked`, so that eight rows are looked at with one test.
template <bool marked>
inline uint64_t MarksOf(const uint8_t* marks, std::size_t i) {
    static_assert(std::endian::native == std::endian::little, "the lowest byte is the first mark");
    uint64_t word;
    std::memcpy(&word, marks + i, sizeof word);
    return (marked ? word : ~word) & 0x0101010101010101ull;
}

// Calls take(i), in order, for each i in [begin, end) whose mark is `marked`. A run of rows of
// the other kind costs a test each eight: the reconciled rows of an account are mostly its old
// ones, the shown rows its last.
template <bool marked, typename Take>
inline void ForEachOfMark(const uint8_t* marks, std::size_t begin, std::size_t end, Take&& take) {
    std::size_t i = begin;
    for (; i + 8 <= end; i += 8) {
        for (uint64_t bits = MarksOf<marked>(marks, i); bits != 0; bits &= bits - 1)
            take(i + static_cast<std::size_t>(std::countr_zero(bits)) / 8);
    }
    for (; i < end; ++i)
        if ((marks[i] != 0) == marked) take(i);
}

// Where a pass stands before a transaction: what it has summed so far. A pass that restarts
// from a transaction takes up the state kept before it and adds the same values in the same
// order, so every result is the same to the bit as a pass from the first.
struct PassState {
    double running = 0.0;  // All view: the balance so far
    double opening = 0.0;  // the reconciled total so far (All view; Current view: the partial)
    double ending = 0.0;   // Current view: the balance of the shown rows so far
    int count = 0;         // Current view: the rows shown so far
    bool running_out = false, opening_out = false, ending_out = false;
};

// Each transaction's node, net amount and mark, in list order. The passes read these rather
// than the 128-byte records or the chain of nodes; they are taken afresh from the list after
// any change of its order or length (ForgetCompactBalances), and a record changed in place is
// noted (ChangeRecord). Every kBlock transactions the state of the last pass is kept, so an
// edit among the last rows of a long account costs a few rows.
constexpr std::size_t kBlock = 256;

struct Compact {
    std::vector<ListNode*> node;
    std::vector<double> net;
    std::vector<uint8_t> marked;
    std::size_t size = 0;
    std::size_t hint = 0;  // where the last noted record was found
    bool valid = false;

    // What the nodes' balances are, and from where they are out of date.
    int nodes_view = -1;          // the view whose balances the nodes hold; -1 for none
    std::vector<PassState> kept;  // the state before transaction kBlock * k, of that view's pass
    // The last balance read (BalanceOf) and the state after it: readers go down the rows in order.
    std::size_t read_at = 0;
    PassState read_state;
    bool read_valid = false;       // `read_state` is of the last pass (`read_at` stays a place to search from)
    double current_opening = 0.0;  // the Current view's reconciled total, of its last pass
    bool current_opening_out = false;
    std::size_t changed_from = 0;  // the first transaction whose net or mark changed since
    bool mark_changed = false;     // a reconciled transaction's net or a mark changed since

    void Take() {
        size = 0;
        // The records are read through their nodes: those a few nodes ahead are asked for, so
        // their cache lines are on the way while these are taken.
        constexpr int kAhead = 12;
        const ListNode* ahead = list_h;
        for (int k = 0; k < kAhead && ahead != nullptr; ++k) ahead = ahead->pNext;
        for (ListNode* n = list_h; n != nullptr; n = n->pNext) {
            if (ahead != nullptr) {
                const char* record = reinterpret_cast<const char*>(ahead->pPAR);
                __builtin_prefetch(record);
                __builtin_prefetch(record + 64);
                __builtin_prefetch(ahead->pNext);
                ahead = ahead->pNext;
            }
            if (size == node.size()) {
                const std::size_t grown = size < 1024 ? 1024 : 2 * size;
                node.resize(grown);
                net.resize(grown);
                marked.resize(grown);
            }
            node[size] = n;
            net[size] = Net(*n->pPAR);
            // Unreconciled means "not marked", the same test that decides what the view shows,
            // so a damaged mark byte cannot make the count disagree with the rows on screen.
            marked[size] = IsReconciled(*n->pPAR) ? 1 : 0;
            ++size;
        }
        valid = true;
        nodes_view = -1;
    }
};

Compact& Values() {
    static Compact compact;
    return compact;
}

// All view from transaction `from` on: the reconciled total and the running balance are
// independent sums over the same values; each row shows the plain balance of the account. The
// walk goes a block at a time, the state kept at each block's start.
int PassAll(Compact& v, std::size_t from) {
    PassState s = from == 0 ? PassState{} : v.kept[from / kBlock];
    v.kept.resize(v.size / kBlock + 1);
    const double* net = v.net.data();
    const uint8_t* marked = v.marked.data();
    for (std::size_t block = from; block < v.size; block += kBlock) {
        v.kept[block / kBlock] = s;
        const std::size_t end = std::min(block + kBlock, v.size);
        std::size_t i = block;
        if (i == 0) {
            // The head's balance is its own net, not added to a zero (which would turn -0 into
            // +0), and is not range-tested.
            if (marked[0]) {
                s.opening = Banded(net[0] + s.opening);
                s.opening_out |= OutOfRange(s.opening);
            }
            s.running = Banded(net[0]);
            ++i;
        }
        for (; i < end; ++i) {
            if (marked[i]) {
                s.opening = Banded(net[i] + s.opening);
                s.opening_out |= OutOfRange(s.opening);
            }
            s.running = Banded(net[i] + s.running);
            s.running_out |= OutOfRange(s.running);
        }
    }
    // The head's balance escapes the range test, but a value that is not finite stays so to the
    // end of the sum, so the last balance tells whether one was met.
    const bool running_out = s.running_out || !std::isfinite(s.running);
    opening_balance = s.opening;
    ending_balance = v.size != 0 ? s.running : 0.0;
    rec_count = static_cast<int>(v.size);
    return Answer(running_out, s.opening_out);
}

// Current view from transaction `from` on. Every shown balance starts from the reconciled
// total, so that is summed first (unless a restart keeps it), its partial sums kept at each
// block's start for the reconciled rows a reader asks about; then the shown rows alone are
// summed onto it, their state kept beside those partials.
int PassCurrent(Compact& v, std::size_t from) {
    v.kept.resize(v.size / kBlock + 1);
    const double* net = v.net.data();
    const uint8_t* marked = v.marked.data();
    if (from == 0) {
        double opening = 0.0;
        bool opening_out = false;
        for (std::size_t block = 0; block < v.size; block += kBlock) {
            v.kept[block / kBlock].opening = opening;
            const std::size_t end = std::min(block + kBlock, v.size);
            ForEachOfMark<true>(marked, block, end, [&](std::size_t i) {
                opening = Banded(net[i] + opening);
                opening_out |= OutOfRange(opening);
            });
        }
        v.current_opening = opening;
        v.current_opening_out = opening_out;
    }
    PassState s = from == 0 ? PassState{0.0, 0.0, v.current_opening, 0, false, false, false} : v.kept[from / kBlock];
    for (std::size_t block = from; block < v.size; block += kBlock) {
        PassState& kept = v.kept[block / kBlock];
        kept.ending = s.ending;
        kept.count = s.count;
        kept.ending_out = s.ending_out;
        const std::size_t end = std::min(block + kBlock, v.size);
        ForEachOfMark<false>(marked, block, end, [&](std::size_t i) {
            s.ending = Banded(net[i] + s.ending);
            s.ending_out |= OutOfRange(s.ending);
            ++s.count;
        });
    }
    const bool ending_out = s.ending_out || !std::isfinite(s.ending);  // a damaged reconciled amount, no row after
    opening_balance = v.current_opening;
    ending_balance = s.ending;
    rec_count = s.count;
    return Answer(ending_out, v.current_opening_out);
}

// The pass of `view`, from the first transaction changed where the nodes hold that view's
// balances of the last pass and nothing the rows before it read has changed; else from the first.
int Pass(int view) {
    Compact& v = Values();
    if (!v.valid) v.Take();
    std::size_t from = 0;
    if (v.nodes_view == view && !(view == 1 && v.mark_changed))
        from = std::min(v.changed_from, v.size) / kBlock * kBlock;
    const int answer = view == 1 ? PassCurrent(v, from) : PassAll(v, from);
    v.nodes_view = view;
    v.read_valid = false;
    v.changed_from = v.size;
    v.mark_changed = false;
    return answer;
}

void NoteRecordChanged(const AcctRecord* record, bool was_marked) {
    Compact& v = Values();
    if (!v.valid) return;
    // Edits come one row at a time, near each other: the search starts where the last one was.
    for (std::size_t step = 0; step < v.size; ++step) {
        const std::size_t i = (v.hint + step) % v.size;
        if (v.node[i]->pPAR != record) continue;
        v.net[i] = Net(*record);
        v.marked[i] = IsReconciled(*record) ? 1 : 0;
        v.hint = i;
        v.changed_from = std::min(v.changed_from, i);
        v.mark_changed = v.mark_changed || was_marked || v.marked[i] != 0;
        return;
    }
    v.valid = false;  // a record of no node the values know: they are taken afresh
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
    NoteRecordChanged(&record, marked);
}

void ForgetCompactBalances() {
    ++list_changes;
    Values().valid = false;
    Last().holds = false;
}

void ForgetBalanceResults() {
    Last().holds = false;
    Values().nodes_view = -1;  // the nodes may hold anything: the next pass starts at the first
}

int CheckBalance() {
    LastPass& last = Last();
    if (last.holds && last.view == view_current) {
        opening_balance = last.opening;
        ending_balance = last.ending;
        rec_count = last.count;
        return last.answer;
    }
    const int answer = Pass(view_current == 1 ? 1 : 0);
    last = {true, view_current, answer, opening_balance, ending_balance, rec_count};
    return answer;
}

double BalanceOf(const ListNode* node) {
    Compact& v = Values();
    if (!v.valid || v.nodes_view < 0 || v.size == 0) return 0.0;
    // Rows are read near the last one read (a screenful, or the whole list in order, each
    // perhaps more than once): the search goes out from there both ways.
    const std::size_t at = std::min(v.read_at, v.size - 1);
    std::size_t i = v.size;
    for (std::size_t d = 0; d < v.size && i == v.size; ++d) {
        if (at + d < v.size && v.node[at + d] == node)
            i = at + d;
        else if (d != 0 && d <= at && v.node[at - d] == node)
            i = at - d;
        else if (d > at && at + d >= v.size)
            break;  // both ways at their ends
    }
    if (i == v.size) return 0.0;  // a node the last pass did not see
    const bool current = v.nodes_view == 1;
    auto balance = [&](const PassState& state) {
        if (!current) return state.running;
        return v.marked[i] ? state.opening : state.ending;
    };
    if (v.read_valid && i == v.read_at) return v.node[i]->dBalance = balance(v.read_state);
    // The same sums as the pass, from the state kept before the row's block, or after the last
    // row read where that is on the way.
    PassState s;
    std::size_t from;
    if (v.read_valid && v.read_at < i && i - v.read_at <= kBlock) {
        s = v.read_state;
        from = v.read_at + 1;
    } else {
        from = i / kBlock * kBlock;
        s = v.kept[from / kBlock];
    }
    for (std::size_t k = from; k <= i; ++k) {
        const double net = v.net[k];
        if (v.marked[k])
            s.opening = Banded(net + s.opening);
        else if (current)
            s.ending = Banded(net + s.ending);
        if (!current) s.running = Banded(k == 0 ? net : net + s.running);
    }
    v.read_at = i;
    v.read_state = s;
    v.read_valid = true;
    return v.node[i]->dBalance = balance(s);
}

ListNode* ShownNode(int n, bool current_view) {
    const Compact& v = Values();
    if (!v.valid || v.size == 0 || n < 0) return nullptr;
    const auto wanted = static_cast<std::size_t>(n);
    if (!current_view) return v.node[std::min(wanted, v.size - 1)];
    // The unreconciled rows counted eight marks at a time, the row itself found in its word.
    std::size_t seen = 0, i = 0;
    for (; i + 8 <= v.size; i += 8) {
        const auto shown = static_cast<std::size_t>(std::popcount(MarksOf<false>(v.marked.data(), i)));
        if (seen + shown > wanted) break;
        seen += shown;
    }
    for (; i < v.size; ++i)
        if (v.marked[i] == 0 && seen++ == wanted) return v.node[i];
    return v.node[v.size - 1];
}

int CheckBalanceR() {
    // It writes the Current view's balances into the nodes, whatever view the last pass had.
    Last().holds = false;
    return Pass(1);
}
