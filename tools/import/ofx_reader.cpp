#include <algorithm>
#include <cctype>
#include <cstring>

#include "tools/import/bank_text.h"
#include "tools/import/readers.h"

namespace {

// The value after <TAG> up to the next tag or line end: the same for OFX 1.x, whose elements
// are not closed, and 2.x, whose are.
std::string Value(std::string_view block, std::string_view tag) {
    // `block` starts at the tag itself.
    std::size_t start = tag.size() + 2;
    if (block.size() < start) return {};
    std::size_t end = start;
    while (end < block.size() && block[end] != '<' && block[end] != '\n' && block[end] != '\r') ++end;
    std::string v(Trim(block.substr(start, end - start)));
    if (v.find('&') == std::string::npos) return v;
    // The few entities XML allows.
    for (auto [from, to] : {std::pair<const char*, const char*>{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"},
                            {"&quot;", "\""}, {"&apos;", "'"}}) {
        for (std::size_t p = v.find(from); p != std::string::npos; p = v.find(from, p + 1)) v.replace(p, std::strlen(from), to);
    }
    return v;
}

// Line numbers counted on from the last place asked about, so a long statement is read once.
class Lines {
public:
    explicit Lines(const std::string& text) : text_(text) {}
    int At(std::size_t offset) {
        line_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(done_),
                                             text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
        done_ = offset;
        return line_;
    }

private:
    const std::string& text_;
    std::size_t done_ = 0;
    int line_ = 1;
};

}  // namespace

ImportData ReadOfx(const std::string& text) {
    ImportData data;
    std::string upper = text;  // tags are matched without regard to case
    for (char& c : upper)  // ASCII only: tags are ASCII, and the locale's toupper is slow
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    std::size_t at = 0;
    Lines lines(text);
    while ((at = upper.find("<STMTTRN>", at)) != std::string::npos) {
        std::size_t end = upper.find("</STMTTRN>", at);
        const std::size_t next = upper.find("<STMTTRN>", at + 9);
        if (end == std::string::npos || (next != std::string::npos && next < end)) end = next;
        if (end == std::string::npos) end = upper.find("</BANKTRANLIST>", at);
        if (end == std::string::npos) end = upper.size();
        const std::string_view block_upper(upper.data() + at, end - at);
        const std::string_view block(text.data() + at, end - at);
        ImportedTx tx;
        tx.line = lines.At(at);
        // Tags from the upper-case copy, values from the original at the same place.
        // `open` is the tag as written in the upper-case copy: "<NAME>".
        auto value = [&](std::string_view open) {
            const std::size_t p = block_upper.find(open);
            if (p == std::string_view::npos) return std::string();
            return Value(block.substr(p), block.substr(p + 1, open.size() - 2));
        };
        tx.date = ParseBankDate(value("<DTPOSTED>"), DateOrder::YMD);
        tx.num = value("<CHECKNUM>");
        tx.payee = value("<NAME>");
        if (tx.payee.empty()) tx.payee = value("<PAYEE>");
        tx.memo = value("<MEMO>");
        const std::string amount = value("<TRNAMT>");
        double v = 0;
        if (tx.date.empty()) data.problems.push_back({tx.line, "a transaction without a date the tool can read"});
        else if (!ParseBankAmount(amount, '.', &v)) data.problems.push_back({tx.line, "a transaction without an amount"});
        else {
            tx.amount = v;
            data.txs.push_back(std::move(tx));
        }
        at = end;
    }
    const std::size_t ledger = upper.find("<LEDGERBAL>");
    if (ledger != std::string::npos) {
        const std::string_view block(text.data() + ledger, std::min<std::size_t>(400, text.size() - ledger));
        const std::string_view block_upper(upper.data() + ledger, block.size());
        auto value = [&](std::string_view tag) {
            const std::size_t p = block_upper.find("<" + std::string(tag) + ">");
            if (p == std::string_view::npos) return std::string();
            return Value(block.substr(p), block.substr(p + 1, tag.size()));
        };
        double v = 0;
        const std::string date = ParseBankDate(value("DTASOF"), DateOrder::YMD);
        if (ParseBankAmount(value("BALAMT"), '.', &v) && !date.empty()) data.ledger = LedgerBalance{v, date};
    }
    return data;
}
