// The import's QIF reader.
#include <algorithm>
#include <array>
#include <cstdint>

#include "tools/import/ascii_case.h"
#include "tools/import/bank_text.h"
#include "tools/import/import_report.h"
#include "tools/import/readers.h"

namespace {

// The lists of an account the register can hold, as QIF names them after "!Type:"; the others
// are investments (Invst) or no account's transactions at all (Cat, Class, Memorized...).
constexpr std::array<std::string_view, 5> kBankLike = {"BANK", "CASH", "CCARD", "OTH A", "OTH L"};

bool IsBankLike(std::string_view type) {
    return std::any_of(kBankLike.begin(), kBankLike.end(), [&](std::string_view t) { return SameLetters(type, t); });
}

// What the reader does with the lines of the list it is in.
enum class Section {
    None,        // no list yet, or one of no account (categories, classes, memorized ones)
    Undecided,   // an account's list before its first transaction: an empty one is no account
    Taken,       // the account taken
    Other,       // another account's
    Investment,  // an investment account's, which the register cannot hold
};

}  // namespace

bool LooksLikeQif(std::string_view opening) {
    // A header line starts the file's first list, after blank lines at most.
    const std::size_t first = opening.find_first_not_of(" \t\n");
    if (first == std::string_view::npos) return false;
    const std::string_view line = opening.substr(first, opening.find('\n', first) - first);
    return StartsWithLetters(line, "!TYPE:") || StartsWithLetters(line, "!ACCOUNT") ||
           StartsWithLetters(line, "!OPTION") || StartsWithLetters(line, "!CLEAR");
}

// A file's lists ("!Type:Bank" and what follows) belong to the account its last "!Account"
// named, or to none before one. Every list of the same account (or of none) is that account's:
// some programs repeat the header before each transaction. The first account with a
// transaction is taken (the one asked for, if any), whole, and the others are named.
ImportData ReadQif(const std::string& text, const ReadOptions& options, const TransactionSink& take) {
    const DateOrder order = options.order;
    const std::string_view wanted = options.account;
    ImportData data;
    std::size_t next = 0;
    int line = 0;
    bool in_account = false;  // inside an !Account description
    std::string account;      // the account the next !Type belongs to
    bool taken = false;       // an account's transactions have been met
    std::string taken_account;
    Section section = Section::None;
    std::size_t investments = 0;  // transactions of investment accounts, left out
    ImportedTx tx;
    bool has_date = false, has_total = false, has_split = false;
    BankAmount split_sum;        // in cents, so 0.10 and 0.20 make the 0.30 a user would type
    int tx_line = 0;             // of the transaction's first line; 0 before it has one
    std::string_view date_text;  // the D line's, for the message when it is no date
    auto finish = [&] {
        if (!tx.date) {
            data.problems.push_back({tx_line, date_text.empty()
                                                  ? std::string("a transaction without a date")
                                                  : "a date the tool cannot read: \"" + std::string(date_text) + "\""});
        } else if (!has_total && !has_split) {
            data.problems.push_back({tx_line, "a transaction without an amount"});
        } else {
            if (!has_total) tx.amount = split_sum;
            tx.line = tx_line;
            take(tx);
        }
    };
    auto reset = [&] {
        tx.Clear();
        has_date = has_total = has_split = false;
        split_sum = {};
        date_text = {};
        tx_line = 0;
    };
    // A header ends the transaction before it, '^' or not.
    auto end_transaction = [&] {
        if (tx_line != 0 && section == Section::Taken) finish();
        if (tx_line != 0 && section == Section::Investment) ++investments;
        reset();
    };
    auto decide = [&] {
        const bool take_it = taken ? account == taken_account : wanted.empty() || account == wanted;
        if (take_it && !taken) {
            taken = true;
            taken_account = account;
            data.account_name = account;
        }
        if (!take_it) data.other_accounts.push_back(account);
        section = take_it ? Section::Taken : Section::Other;
    };
    while (next < text.size()) {
        const std::size_t end = std::min(text.find('\n', next), text.size());
        const std::string_view raw(text.data() + next, end - next);
        next = end + 1;
        ++line;
        const std::string_view l = Trim(raw);
        if (l.empty()) continue;
        if (l[0] == '!') {
            end_transaction();
            if (StartsWithLetters(l, "!ACCOUNT")) {
                in_account = true;
                account.clear();
                section = Section::None;
            } else if (StartsWithLetters(l, "!TYPE:")) {
                const std::string_view type = Trim(l.substr(6));
                in_account = false;
                section = IsBankLike(type)             ? Section::Undecided
                          : SameLetters(type, "INVST") ? Section::Investment
                                                       : Section::None;
            }
            continue;  // !Option, !Clear and others
        }
        const char code = l[0];
        const std::string_view value = Trim(l.substr(1));
        if (in_account) {
            if (code == 'N') account = std::string(value);
            if (code == '^') in_account = false;
            continue;
        }
        // A '^' with nothing before it (a stray one, or one after another) ends nothing.
        if (code == '^') {
            end_transaction();
            continue;
        }
        if (section == Section::Undecided) decide();
        if (section == Section::Investment && tx_line == 0) tx_line = line;
        if (section != Section::Taken) continue;
        if (tx_line == 0) tx_line = line;
        switch (code) {
            // A split may have a date of its own; the transaction's is the first.
            case 'D':
                if (has_date) break;
                has_date = true;
                date_text = value;
                tx.date_text = value;
                tx.date = ParseBankDate(value, order, &tx.evidence);
                break;
            case 'T':
            case 'U': {
                BankAmount v;
                if (ParseBankAmount(value, DecimalMarkOf(value, false), &v)) {
                    tx.amount = v;
                    has_total = true;
                } else {
                    data.problems.push_back({line, "an amount the tool cannot read: \"" + std::string(value) + "\""});
                }
                break;
            }
            case '$': {
                BankAmount v;
                // A split the tool cannot read would leave the sum of the others as the amount.
                if (ParseBankAmount(value, DecimalMarkOf(value, false), &v)) {
                    split_sum.cents += v.cents;
                    split_sum.rounded = split_sum.rounded || v.rounded;
                    has_split = true;
                } else {
                    data.problems.push_back(
                        {line, "a split amount the tool cannot read: \"" + std::string(value) + "\""});
                }
                break;
            }
            case 'N':
                tx.num = value;
                break;
            case 'P':
                tx.payee = value;
                break;
            case 'M':
                tx.memo = value;
                break;
            // X and R are reconciled; '*' is only cleared, not yet balanced against a statement.
            case 'C':
                tx.cleared = value == "X" || value == "x" || value == "R" || value == "r";
                break;
            default:
                break;  // L (category), S and E of a split, A (address)
        }
    }
    end_transaction();
    if (investments > 0)
        data.notes.push_back(Counted(investments, "investment transaction") +
                             " (!Type:Invst) left out: the register holds bank, cash, card and other"
                             " asset or liability accounts");
    data.account_missing = !wanted.empty() && !taken;
    return data;
}

// Each ends at its '^' but the last, which may end with the file.
std::size_t MostQifTransactions(const std::string& text) { return CountOf(text, '^') + 1; }
