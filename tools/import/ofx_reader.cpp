// The import's OFX reader, SGML and XML.
#include <algorithm>
#include <string>
#include <vector>

#include "tools/import/ascii_case.h"
#include "tools/import/bank_text.h"
#include "tools/import/import_report.h"
#include "tools/import/ofx_elements.h"
#include "tools/import/readers.h"

namespace {

// The line of a position, counted on from the last one asked for, as the reader asks in order.
class LineCounter {
  public:
    explicit LineCounter(std::string_view text) : text_(text) {}
    int At(std::size_t position) {
        line_ += static_cast<int>(CountOf(text_.substr(counted_, position - counted_), '\n'));
        counted_ = position;
        return line_;
    }

  private:
    std::string_view text_;
    std::size_t counted_ = 0;
    int line_ = 1;
};

// What the opening says unless a ledger balance can be used.
constexpr const char* kNoLedger =
    ": the account opens at 0.00, as without a statement (--statement-date and --statement-balance give"
    " its balance)";

// One account's statement. A download may hold several (checking, savings, a card, a broker's
// account): one is taken, as its transactions make one account, and the others are named.
struct Statement {
    enum class Kind { None, Bank, Investment } kind = Kind::None;  // None: what comes before any
    // Which one is known at the first transaction; where --account names one, at its ACCTID.
    enum class Choice { Open, Taken, Other } choice = Choice::Open;
    int line = 1;  // of its tag
    bool has_account = false;
    std::string account;  // its ACCTID
    std::size_t transactions = 0, trades = 0;
    enum class Ledger { Before, In, Done } ledger = Ledger::Before;  // its first ledger balance
    OfxElement ledger_date, ledger_amount;
};

// An investment statement met, for the report or the refusal.
struct Investment {
    int line;
    std::string account;
    std::size_t trades, cash_lines;
    bool taken;
};

// A STATUS whose SEVERITY is ERROR: the bank's answer to a request it could not meet.
struct BankError {
    int line;
    std::string code, message;

    std::string Text() const {
        return (message.empty() ? "OFX code " + code + " (the bank gives no message)"
                                : "\"" + message + "\" (OFX code " + code + ")");
    }
};

// The bank's ledger balance of the statement taken, or a note saying why it is left out.
void TakeLedger(const Statement& s, ImportData& data) {
    if (s.ledger == Statement::Ledger::Before) return;
    const std::string_view amount = s.ledger_amount.text, date = s.ledger_date.text;
    BankAmount v;
    const BankDate when = ParseBankDate(date, DateOrder::YMD);
    if (amount.empty())
        data.notes.push_back(std::string("the bank's ledger balance is empty") + kNoLedger);
    else if (!ParseBankAmount(amount, DecimalMarkOf(amount, true), &v))
        data.notes.push_back("the bank's ledger balance \"" + Visible(amount) + "\" is no amount" + kNoLedger);
    else if (!when)
        data.notes.push_back("the bank's ledger balance has no date the tool can read (\"" + Visible(date) + "\")" +
                             kNoLedger);
    else
        data.ledger = LedgerBalance{v, when};
}

// What the file's investment statements leave out, or why nothing can be taken of them.
void TellInvestments(const std::vector<Investment>& investments, bool nothing_taken, std::string_view wanted,
                     ImportData& data) {
    for (const Investment& inv : investments) {
        const std::string trades = Counted(inv.trades, "trade");
        if (inv.taken && inv.cash_lines == 0)
            data.problems.push_back({inv.line, "the investment statement holds no cash lines: its " + trades +
                                                   " are left out (the register holds no investments)"});
        else if (inv.taken)
            data.notes.push_back("an investment statement: its " + trades +
                                 " (buys, sales, income and the like) left out, as the register holds no"
                                 " investments; its " +
                                 Counted(inv.cash_lines, "cash line") + " taken");
        else if (!nothing_taken || !wanted.empty())
            data.notes.push_back("\"" + Visible(inv.account) + "\" is an investment statement: its " + trades +
                                 " left out with it (--account takes its cash lines only)");
    }
    if (!nothing_taken || !wanted.empty()) return;
    const auto first =
        std::find_if(investments.begin(), investments.end(), [](const Investment& i) { return !i.taken; });
    if (first == investments.end()) return;
    const std::string trades = Counted(first->trades, "trade");
    data.problems.push_back(
        {first->line, first->cash_lines == 0 ? "the file is an investment statement of " + trades +
                                                   " and no cash lines: the register holds no investments"
                      : first->account.empty()
                          ? "the file is an investment statement: its " + trades +
                                " are left out, and it names no account for --account to take its cash lines by"
                          : "the file is an investment statement: its " + trades + " are left out, and --account " +
                                first->account + " imports its " + Counted(first->cash_lines, "cash line")});
}

}  // namespace

bool LooksLikeOfx(std::string_view opening) {
    std::string head(opening);
    std::transform(head.begin(), head.end(), head.begin(), AsciiUpper);
    return head.find("OFXHEADER") != std::string::npos || head.find("<OFX>") != std::string::npos;
}

// One pass over the tags. An element's value runs from its tag to the next tag or the line's
// end, which reads OFX 1.x (elements not closed) and 2.x (closed) alike. A transaction ends at
// its closing tag, the next transaction, the end of the list or the end of the input; the
// first of each element in it counts, as does the first ledger balance of its statement.
ImportData ReadOfx(const std::string& text, const ReadOptions& options, const TransactionSink& take) {
    const std::string_view wanted = options.account;
    ImportData data;
    ImportedTx tx;
    bool in_tx = false;
    OfxElement date, amount, num, name, payee, memo;
    Statement st;
    bool taken = false;           // a statement has been taken
    std::size_t taken_count = 0;  // transactions of the statements taken
    bool any_statement = false, any_ofx = false, any_transaction = false;
    std::vector<Investment> investments;
    std::vector<BankError> errors;
    bool in_status = false;
    int status_line = 0;
    OfxElement code, severity, message;

    auto decide = [&] {
        const bool take_it = !taken && (wanted.empty() ? st.kind != Statement::Kind::Investment : st.account == wanted);
        st.choice = take_it ? Statement::Choice::Taken : Statement::Choice::Other;
        taken = taken || take_it;
    };
    auto close_statement = [&] {
        if (st.choice == Statement::Choice::Other) data.other_accounts.push_back(st.account);
        if (st.choice == Statement::Choice::Taken) TakeLedger(st, data);
        if (st.kind == Statement::Kind::Investment)
            investments.push_back(
                {st.line, st.account, st.trades, st.transactions, st.choice == Statement::Choice::Taken});
        else if (st.kind == Statement::Kind::Bank && st.choice == Statement::Choice::Open)
            data.notes.push_back((st.account.empty() ? std::string("a statement")
                                                     : "the statement of account \"" + Visible(st.account) + "\"") +
                                 " holds no transactions, and was left out");
    };
    auto end_status = [&] {
        in_status = false;
        if (SameLetters(severity.text, "ERROR"))
            errors.push_back({status_line, std::string(code.text), std::string(message.text)});
    };
    auto finish = [&] {
        if (!in_tx) return;
        in_tx = false;
        // Every field is set here, so the transaction needs no clearing between them.
        tx.date = date.seen ? ParseBankDate(date.text, DateOrder::YMD) : BankDate{};
        tx.date_text = date.text;
        tx.num = num.text;
        tx.payee = name.seen ? name.text : payee.text;
        tx.memo = memo.text;
        BankAmount v;
        if (!tx.date)
            data.problems.push_back({tx.line, date.text.empty()
                                                  ? std::string("a transaction without a date")
                                                  : "a date the tool cannot read: \"" + std::string(date.text) + "\""});
        else if (!amount.seen || !ParseBankAmount(amount.text, DecimalMarkOf(amount.text, true), &v))
            data.problems.push_back({tx.line, "a transaction without an amount"});
        else {
            tx.amount = v;
            take(tx);
        }
    };
    // Lines are counted only where one is needed.
    const std::size_t size = text.size();
    const char* const chars = text.data();
    LineCounter lines(text);
    std::size_t at = FindByte(text, 0, '<');
    while (at < size) {
        const std::size_t close = FindByte(text, at + 1, '>');
        if (close == size) break;
        const std::string_view name_of_tag(chars + at + 1, close - at - 1);
        const std::size_t next = FindByte(text, close + 1, '<');
        OfxTag tag = OfxTagOf(name_of_tag, size - at - 1);
        // A STATUS holds its code, severity and message, and ends at its closing tag or at the
        // first tag that is none of them.
        if (in_status) {
            if (tag == OfxTag::Code && !code.seen)
                code.Take(text, close + 1, next);
            else if (tag == OfxTag::Severity && !severity.seen)
                severity.Take(text, close + 1, next);
            else if (tag == OfxTag::Message && !message.seen)
                message.Take(text, close + 1, next);
            else if (tag != OfxTag::Code && tag != OfxTag::Severity && tag != OfxTag::Message)
                end_status();
        }
        switch (tag) {
            case OfxTag::Transaction:
                finish();
                any_transaction = true;
                ++st.transactions;
                if (st.choice == Statement::Choice::Open) decide();
                if (st.choice == Statement::Choice::Taken) {
                    in_tx = true;
                    ++taken_count;
                    for (OfxElement* e : {&date, &amount, &num, &name, &payee, &memo}) e->Reset();
                    tx.line = lines.At(at);
                }
                break;
            case OfxTag::TransactionEnd:
            case OfxTag::ListEnd:
                finish();
                break;
            case OfxTag::Ledger:
                finish();  // a list left open ends at the balance that follows it
                if (st.ledger == Statement::Ledger::Before) st.ledger = Statement::Ledger::In;
                break;
            case OfxTag::LedgerEnd:
                if (st.ledger == Statement::Ledger::In) st.ledger = Statement::Ledger::Done;
                break;
            case OfxTag::BankStatement:
            case OfxTag::CardStatement:
            case OfxTag::InvestmentStatement:
                finish();
                close_statement();
                st = Statement{};
                st.kind = tag == OfxTag::InvestmentStatement ? Statement::Kind::Investment : Statement::Kind::Bank;
                st.line = lines.At(at);
                any_statement = true;
                break;
            case OfxTag::Trade:
                if (st.kind != Statement::Kind::Investment) break;
                finish();  // a cash line left open ends at the trade after it
                ++st.trades;
                break;
            case OfxTag::Status:
                finish();
                in_status = true;
                status_line = lines.At(at);
                for (OfxElement* e : {&code, &severity, &message}) e->Reset();
                break;
            case OfxTag::StatusEnd:
                break;
            case OfxTag::Ofx:
                any_ofx = true;
                break;
            default:
                if (in_tx) {
                    OfxElement* const field = tag == OfxTag::Posted        ? &date
                                              : tag == OfxTag::Amount      ? &amount
                                              : tag == OfxTag::CheckNumber ? &num
                                              : tag == OfxTag::Name        ? &name
                                              : tag == OfxTag::Memo        ? &memo
                                                                           : nullptr;
                    if (field != nullptr && !field->seen)
                        field->Take(text, close + 1, next);
                    else if (tag == OfxTag::Payee && payee.text.empty())
                        payee.Take(text, close + 1, next);
                } else if (tag == OfxTag::AccountId && !st.has_account) {
                    st.has_account = true;
                    st.account =
                        Trim(text.substr(close + 1, FindEither(text, close + 1, next, '\n', '\n') - close - 1));
                    if (!wanted.empty()) decide();
                } else if (st.ledger == Statement::Ledger::In) {
                    if (tag == OfxTag::AsOf && !st.ledger_date.seen)
                        st.ledger_date.Take(text, close + 1, next);
                    else if (tag == OfxTag::BalanceAmount && !st.ledger_amount.seen)
                        st.ledger_amount.Take(text, close + 1, next);
                }
                break;
        }
        at = next;
    }
    finish();
    if (in_status) end_status();
    close_statement();
    data.account_missing = !wanted.empty() && !taken;
    const bool nothing_taken = taken_count == 0;
    // An error answers a request; the others' statements stand.
    for (const BankError& e : errors) {
        if (nothing_taken)
            data.problems.push_back({e.line, "the bank answered with an error: " + e.Text()});
        else
            data.notes.push_back("the bank answered one of the requests with an error: " + Visible(e.Text()));
    }
    if (!errors.empty() && nothing_taken) return data;
    TellInvestments(investments, nothing_taken, wanted, data);
    if (!any_statement && !any_transaction)
        data.problems.push_back({1, any_ofx ? "no OFX statement found (no STMTRS, CCSTMTRS or INVSTMTRS)"
                                            : "no OFX statement found: the file holds no <OFX> element"});
    return data;
}

// One taken has three tags of its own at least: STMTTRN, DTPOSTED and TRNAMT.
std::size_t MostOfxTransactions(const std::string& text) { return CountByte(text, '<') / 3; }
