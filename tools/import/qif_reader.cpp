// The import's QIF reader.
#include <algorithm>
#include <cstdint>

#include "tools/import/bank_text.h"
#include "tools/import/readers.h"

namespace {

bool IsBankType(std::string_view type) { return type == "Bank" || type == "CCard" || type == "Cash"; }

}  // namespace

bool LooksLikeQif(std::string_view opening) {
    // A header line starts the file's first list, after blank lines at most.
    const std::size_t first = opening.find_first_not_of(" \t\n");
    if (first == std::string_view::npos) return false;
    const std::string_view line = opening.substr(first, opening.find('\n', first) - first);
    return line.rfind("!Type:", 0) == 0 || line.rfind("!Account", 0) == 0 || line.rfind("!Option", 0) == 0 ||
           line.rfind("!Clear", 0) == 0;
}

ImportData ReadQif(const std::string& text, const ReadOptions& options, const TransactionSink& take) {
    const DateOrder order = options.order;
    const std::string_view wanted = options.account;
    ImportData data;
    std::size_t next = 0;
    int line = 0;
    bool in_account = false;  // inside an !Account description
    std::string account;      // the account the next !Type belongs to
    bool taken = false;       // the first bank account's list has been met
    bool taking = false;      // transactions go in
    ImportedTx tx;
    bool has_total = false, has_split = false;
    BankAmount split_sum;  // in cents, so 0.10 and 0.20 make the 0.30 a user would type
    int tx_line = 0;
    std::string_view date_text;  // the D line's, for the message when it is no date
    auto finish = [&] {
        if (!taking) return;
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
        has_total = has_split = false;
        split_sum = {};
        date_text = {};
        tx_line = 0;
    };
    while (next < text.size()) {
        const std::size_t end = std::min(text.find('\n', next), text.size());
        const std::string_view raw(text.data() + next, end - next);
        next = end + 1;
        ++line;
        const std::string_view l = Trim(raw);
        if (l.empty()) continue;
        if (l[0] == '!') {
            if (l.rfind("!Account", 0) == 0) {
                in_account = true;
                account.clear();
                continue;
            }
            if (l.rfind("!Type:", 0) == 0) {
                const std::string_view type = Trim(l.substr(6));
                in_account = false;
                if (IsBankType(type) && !taken && (wanted.empty() || account == wanted)) {
                    taking = true;
                    taken = true;
                    if (data.account_name.empty()) data.account_name = account;
                } else {
                    taking = false;
                    if (IsBankType(type)) data.other_accounts.push_back(account);
                }
                reset();
                continue;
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
        if (!taking) continue;
        if (tx_line == 0 && code != '^') tx_line = line;
        switch (code) {
            case 'D':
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
            case '^':
                finish();
                reset();
                break;
            default:
                break;  // L (category), S and E of a split, A (address)
        }
    }
    if (tx_line != 0) finish();
    data.account_missing = !wanted.empty() && !taken;
    return data;
}

// Each ends at its '^' but the last, which may end with the file.
std::size_t MostQifTransactions(const std::string& text) { return CountOf(text, '^') + 1; }
