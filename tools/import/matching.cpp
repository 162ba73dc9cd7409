// Matching imported transactions to an account's own.
#include "tools/import/matching.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ledger/bounded_text.h"
#include "ledger/ordering.h"
#include "tools/import/record_maker.h"

namespace {

bool SameTransaction(const AcctRecord& a, const AcctRecord& b) {
    if (FieldText(a.szAcctDate, 8) != FieldText(b.szAcctDate, 8)) return false;
    if (a.dAcctPaym != b.dAcctPaym || a.dAcctDepos != b.dAcctDepos) return false;
    if (a.iAcctNum != 0 && b.iAcctNum != 0) return a.iAcctNum == b.iAcctNum;
    return FieldText(a.szAcctDesc) == FieldText(b.szAcctDesc);
}

// Days since 1 March of year 0, so two dates' distance is a subtraction.
std::int64_t DayNumber(const AcctRecord& r) {
    const BankDate d = DateOfRecord(r);
    const std::int64_t y = d.month <= 2 ? d.year - 1 : d.year;
    const std::int64_t m = d.month <= 2 ? d.month + 9 : d.month - 3;
    return y * 365 + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + d.day;
}

struct Entry {
    std::uint64_t date;  // the date's characters as a number, to compare without reading the text
    double payment, deposit;
    std::size_t index;  // in the account
    bool taken;
};

Entry EntryOf(const AcctRecord& r, std::size_t index) {
    std::uint64_t date = 0;
    for (char c : FieldText(r.szAcctDate, 8)) date = date << 8 | static_cast<unsigned char>(c);
    return {date, r.dAcctPaym, r.dAcctDepos, index, false};
}

// A damaged amount that is no number sorts after every number, so the order stays whole.
bool Less(double a, double b) { return a < b || (std::isnan(b) && !std::isnan(a)); }

bool Before(const Entry& a, const Entry& b) {
    if (a.date != b.date) return a.date < b.date;
    if (Less(a.payment, b.payment)) return true;
    if (Less(b.payment, a.payment)) return false;
    return Less(a.deposit, b.deposit);
}

// Of the account's transactions not taken by the first pass, those of an amount, by date.
struct Near {
    std::int64_t cents;
    std::int64_t day;
    int num;
    std::size_t index;
};

bool IsOpeningBalance(const AcctRecord& r) {
    return FieldText(r.szAcctDesc) == "OPENING BALANCE" && FieldText(r.szAcctR) == "R";
}

}  // namespace

MatchResult MatchImported(const std::vector<AcctRecord>& account, const std::vector<AcctRecord>& imported,
                          int match_days) {
    MatchResult result;
    // The first pass: the same transaction, found among those of its date and amounts.
    std::vector<Entry> entries;
    entries.reserve(account.size());
    for (std::size_t i = 0; i < account.size(); ++i) entries.push_back(EntryOf(account[i], i));
    std::stable_sort(entries.begin(), entries.end(), Before);
    std::vector<char> account_taken(account.size(), 0);
    std::vector<std::size_t> left;  // imported transactions the first pass did not place
    for (std::size_t k = 0; k < imported.size(); ++k) {
        const AcctRecord& r = imported[k];
        const auto [first, last] = std::equal_range(entries.begin(), entries.end(), EntryOf(r, 0), Before);
        auto it =
            std::find_if(first, last, [&](const Entry& e) { return !e.taken && SameTransaction(account[e.index], r); });
        if (it != last) {
            it->taken = true;
            account_taken[it->index] = 1;
            ++result.skipped;
        } else {
            left.push_back(k);
        }
    }
    // The second pass, over what is left of both, by amount and then date.
    std::vector<Near> near;
    if (!left.empty())
        for (std::size_t i = 0; i < account.size(); ++i)
            if (!account_taken[i] && !IsOpeningBalance(account[i]) && !std::isnan(account[i].dAcctPaym) &&
                !std::isnan(account[i].dAcctDepos))
                near.push_back({CentsOf(account[i]), DayNumber(account[i]), account[i].iAcctNum, i});
    std::sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
        if (a.cents != b.cents) return a.cents < b.cents;
        if (a.day != b.day) return a.day < b.day;
        return a.index < b.index;
    });
    std::vector<char> near_taken(near.size(), 0);
    std::vector<char> placed(imported.size(), 0);
    for (const std::size_t k : left) {
        const AcctRecord& r = imported[k];
        const std::int64_t cents = CentsOf(r), day = DayNumber(r);
        const auto by_cents = [](const Near& n, std::int64_t c) { return n.cents < c; };
        const auto from = std::lower_bound(near.begin(), near.end(), cents, by_cents);
        std::size_t best = near.size();
        std::int64_t best_distance = std::numeric_limits<std::int64_t>::max();
        bool best_by_number = false;
        for (auto it = from; it != near.end() && it->cents == cents; ++it) {
            const std::size_t at = static_cast<std::size_t>(it - near.begin());
            if (near_taken[at]) continue;
            const bool numbered = r.iAcctNum != 0 && it->num != 0;
            if (numbered && it->num != r.iAcctNum) continue;
            const std::int64_t distance = std::llabs(it->day - day);
            if (!numbered && distance > match_days) continue;
            // Agreeing cheque numbers say more than any date; among equals the closest date.
            if ((numbered && !best_by_number) || (numbered == best_by_number && distance < best_distance)) {
                best = at;
                best_distance = distance;
                best_by_number = numbered;
            }
        }
        if (best == near.size()) continue;
        near_taken[best] = 1;
        placed[k] = 1;
        ++result.skipped;
        result.near.push_back({r, account[near[best].index]});
    }
    result.fresh.reserve(imported.size() - static_cast<std::size_t>(result.skipped));
    std::size_t next_left = 0;
    for (std::size_t k = 0; k < imported.size(); ++k) {
        const bool was_left = next_left < left.size() && left[next_left] == k;
        if (was_left) ++next_left;
        if (was_left && !placed[k]) result.fresh.push_back(imported[k]);
    }
    // Pairs the same but for nothing the user would notice are not worth a line.
    std::erase_if(result.near, [](const MatchedPair& p) {
        return FieldText(p.imported.szAcctDate, 8) == FieldText(p.account.szAcctDate, 8) &&
               FieldText(p.imported.szAcctDesc) == FieldText(p.account.szAcctDesc);
    });
    return result;
}

std::vector<AcctRecord> MergeInDateOrder(const std::vector<AcctRecord>& account, const std::vector<AcctRecord>& fresh) {
    std::vector<AcctRecord> merged;
    merged.reserve(account.size() + fresh.size());
    std::size_t i = 0, j = 0;
    while (i < account.size() || j < fresh.size()) {
        const bool take_new =
            j < fresh.size() &&
            (i == account.size() || (account[i].szAcctDate[0] != '\0' && IsOutOfOrder(account[i], fresh[j])));
        merged.push_back(take_new ? fresh[j++] : account[i++]);
    }
    return merged;
}
