// The import's OFX reader, SGML and XML.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>

#include "platform/cp1252.h"
#include "tools/import/bank_text.h"
#include "tools/import/readers.h"

namespace {

// Tags are matched without regard to case; they are ASCII, and the locale is not asked. Most
// files write them in capitals, which a plain comparison finds first.
template <std::size_t N>
bool SameTag(std::string_view written, const char (&upper)[N]) {
    constexpr std::size_t n = N - 1;
    if (written.size() != n) return false;
    if (std::memcmp(written.data(), upper, n) == 0) return true;
    for (std::size_t i = 0; i < n; ++i) {
        char c = written[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != upper[i]) return false;
    }
    return true;
}

// The text with XML's entities decoded in one pass, so what one decodes to is never decoded
// again ("&amp;lt;" is "&lt;"): the five named ones and numeric references, as UTF-8. An
// ampersand that starts none of them stays as it is, as OFX 1.x files write it.
std::string DecodeEntities(std::string_view v) {
    constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
    std::string out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] != '&') {
            out += v[i];
            continue;
        }
        const std::string_view rest = v.substr(i + 1);
        bool done = false;
        for (const auto& [name, c] : kNamed)
            if (!done && rest.substr(0, name.size()) == name) {
                out += c;
                i += name.size();
                done = true;
            }
        if (!done && !rest.empty() && rest[0] == '#') {
            const bool hex = rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X');
            std::size_t k = hex ? 2 : 1;
            char32_t cp = 0;
            const std::size_t first = k;
            for (; k < rest.size() && k < first + 8 && std::isxdigit(static_cast<unsigned char>(rest[k])); ++k) {
                const char c = rest[k];
                if (!hex && !std::isdigit(static_cast<unsigned char>(c))) break;
                const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (c | 0x20) - 'a' + 10;
                cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(d);
            }
            if (k > first && k < rest.size() && rest[k] == ';' && cp != 0 && cp <= 0x10FFFF &&
                (cp < 0xD800 || cp > 0xDFFF)) {
                platform::AppendUtf8(out, cp);
                i += k + 1;
                done = true;
            }
        }
        if (!done) out += '&';
    }
    return out;
}

// An element's value: the input's own text, or a decoded copy where it has entities.
struct Element {
    bool seen = false;
    std::string_view text;
    std::string decoded;

    void Take(std::string_view raw) {
        seen = true;
        text = Trim(raw);
        if (text.find('&') == std::string_view::npos) return;
        decoded = DecodeEntities(text);
        text = decoded;
    }
    void Reset() {
        seen = false;
        text = {};
    }
};

}  // namespace

// One pass over the tags. An element's value runs from its tag to the next tag or the line's
// end, which reads OFX 1.x (elements not closed) and 2.x (closed) alike. A transaction ends at
// its closing tag, the next transaction, the end of the list or the end of the input; the
// first of each element in it counts, as does the first ledger balance.
bool LooksLikeOfx(std::string_view opening) {
    std::string head(opening);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return head.find("OFXHEADER") != std::string::npos || head.find("<OFX>") != std::string::npos;
}

ImportData ReadOfx(const std::string& text, const ReadOptions& options, const TransactionSink& take) {
    const std::string_view wanted = options.account;
    ImportData data;
    ImportedTx tx;
    bool in_tx = false;
    Element date, amount, num, name, payee, memo;
    enum class Ledger { Before, In, Done } ledger = Ledger::Before;
    // A download may hold several accounts' statements (checking, savings, a card): one is
    // taken, as its transactions make one account, and the others are named. Which one is
    // known at the statement's ACCTID, or at its first transaction where it has none.
    enum class Statement { Open, Taken, Other } statement = Statement::Open;
    bool taken = false;
    std::string account_id;  // the statement's ACCTID
    auto decide = [&] {
        const bool take_it = !taken && (wanted.empty() || account_id == wanted);
        statement = take_it ? Statement::Taken : Statement::Other;
        taken = taken || take_it;
    };
    auto close_statement = [&] {
        if (statement == Statement::Other) data.other_accounts.push_back(account_id);
        statement = Statement::Open;
        account_id.clear();
    };
    Element ledger_date, ledger_amount;
    auto finish = [&] {
        if (!in_tx) return;
        in_tx = false;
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
    // Tags and values are short: they are scanned in place rather than searched for, and the
    // lines are counted on the way.
    const std::size_t size = text.size();
    std::size_t at = std::min(text.find('<'), size);
    int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    while (at < size) {
        const int tag_line = line;
        std::size_t close = at + 1;
        for (; close < size && text[close] != '>'; ++close)
            if (text[close] == '\n') ++line;
        if (close == size) break;
        const std::string_view tag(text.data() + at + 1, close - at - 1);
        std::size_t end = close + 1;
        while (end < size && text[end] != '<' && text[end] != '\n' && text[end] != '\r') ++end;
        const std::string_view raw(text.data() + close + 1, end - close - 1);
        if (SameTag(tag, "STMTTRN")) {
            finish();
            if (statement == Statement::Open) decide();
            if (statement == Statement::Taken) {
                tx.Clear();
                in_tx = true;
                for (Element* e : {&date, &amount, &num, &name, &payee, &memo}) e->Reset();
                tx.line = tag_line;
            }
        } else if (SameTag(tag, "/STMTTRN") || SameTag(tag, "/BANKTRANLIST")) {
            finish();
        } else if (SameTag(tag, "LEDGERBAL")) {
            finish();  // a list left open ends at the balance that follows it
            if (ledger == Ledger::Before && statement == Statement::Taken) ledger = Ledger::In;
        } else if (SameTag(tag, "STMTRS") || SameTag(tag, "CCSTMTRS")) {
            finish();
            close_statement();
        } else if (in_tx) {
            if (!date.seen && SameTag(tag, "DTPOSTED"))
                date.Take(raw);
            else if (!amount.seen && SameTag(tag, "TRNAMT"))
                amount.Take(raw);
            else if (!num.seen && SameTag(tag, "CHECKNUM"))
                num.Take(raw);
            else if (!name.seen && SameTag(tag, "NAME"))
                name.Take(raw);
            else if (payee.text.empty() && SameTag(tag, "PAYEE"))
                payee.Take(raw);
            else if (!memo.seen && SameTag(tag, "MEMO"))
                memo.Take(raw);
        } else if (statement == Statement::Open && SameTag(tag, "ACCTID")) {
            account_id = Trim(raw);
            decide();
        } else if (ledger == Ledger::In) {
            if (SameTag(tag, "/LEDGERBAL"))
                ledger = Ledger::Done;
            else if (ledger_date.text.empty() && SameTag(tag, "DTASOF"))
                ledger_date.Take(raw);
            else if (ledger_amount.text.empty() && SameTag(tag, "BALAMT"))
                ledger_amount.Take(raw);
        }
        for (at = end; at < size && text[at] != '<'; ++at)
            if (text[at] == '\n') ++line;
    }
    finish();
    close_statement();
    data.account_missing = !wanted.empty() && !taken;
    BankAmount v;
    const BankDate balance_date = ParseBankDate(ledger_date.text, DateOrder::YMD);
    if (ParseBankAmount(ledger_amount.text, DecimalMarkOf(ledger_amount.text, true), &v) && balance_date)
        data.ledger = LedgerBalance{v, balance_date};
    return data;
}

// One taken has three tags of its own at least: STMTTRN, DTPOSTED and TRNAMT.
std::size_t MostOfxTransactions(const std::string& text) { return CountOf(text, '<') / 3; }
