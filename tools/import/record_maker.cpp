// Making the register's records of imported transactions.
#include "tools/import/record_maker.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "ledger/bounded_text.h"
#include "ledger/ordering.h"
#include "tools/import/bank_text.h"
#include "tools/import/text_decoding.h"
#include "values/date.h"

void SetDate(AcctRecord& r, const BankDate& d) {
    const std::array<char, 8> digits = d.Digits();
    std::copy(digits.begin(), digits.end(), std::begin(r.szAcctDate));
    r.szAcctDate[digits.size()] = '\0';
    r.iAcctYear = static_cast<uint16_t>(d.year);
    r.iAcctDay = static_cast<uint16_t>(DayOfYear(d.year, d.month, d.day));
}

BankDate DateOfRecord(const AcctRecord& r) {
    const std::string_view d = FieldText(r.szAcctDate, 8);
    auto digits = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n && i < d.size(); ++i) v = v * 10 + (d[i] - '0');
        return v;
    };
    return {digits(0, 4), digits(4, 2), digits(6, 2)};
}

std::int64_t CentsOf(const AcctRecord& r) {
    // Each amount is a whole number of cents over a hundred, so the product rounds back to it.
    return std::llround(r.dAcctDepos * 100) - std::llround(r.dAcctPaym * 100);
}

std::string_view ChequeNumberOf(std::string_view num) {
    num = Trim(num);
    if (!num.empty() && num.front() == '#') num = Trim(num.substr(1));
    // Banks pad numbers with zeros ("0000001501"): those beyond the register's four go first.
    while (num.size() > 4 && num.front() == '0') num.remove_prefix(1);
    if (num.empty() || num.size() > 4 || num.find_first_not_of("0123456789") != std::string_view::npos ||
        num.find_first_not_of('0') == std::string_view::npos)
        return {};
    return num;
}

void RecordMaker::Make(const ImportedTx& tx, AcctRecord& r) {
    if (keep_reconciled_ && tx.cleared) SetFieldText(r.szAcctR, "R");
    SetDate(r, tx.date);
    desc_.clear();
    AppendCp1252(Trim(tx.payee), &desc_, &counts.replaced);
    memo_.clear();
    AppendCp1252(Trim(tx.memo), &memo_, &counts.replaced);
    // The memo follows the payee, as far as the field reaches: a bank's purpose ("invoice
    // 4711") is worth its first words even where it is long; what is cut is counted.
    if (!memo_.empty() && memo_ != desc_) {
        if (desc_.empty())
            desc_ = memo_;
        else if (desc_.size() + 3 < kDescriptionWidth)
            desc_.append(" - ").append(memo_);
    }
    const std::string_view written = Trim(tx.num);
    if (const std::string_view digits = ChequeNumberOf(written); !digits.empty()) {
        SetFieldText(r.szAcctNum, digits);
        int number = 0;
        for (const char c : digits) number = number * 10 + (c - '0');
        r.iAcctNum = static_cast<int16_t>(number);
    } else if (!written.empty() && written.find_first_not_of('0') != std::string_view::npos) {
        // A reference is no cheque number: it goes after the description, where there is room.
        num_.clear();
        AppendCp1252(written, &num_, &counts.replaced);
        if (desc_.find(num_) != std::string::npos) {
            // already said there
        } else if (desc_.size() + (desc_.empty() ? 0 : 1) + num_.size() <= kDescriptionWidth) {
            desc_.append(desc_.empty() ? "" : " ").append(num_);
            ++counts.moved_numbers;
        } else {
            ++counts.dropped_numbers;
        }
    }
    if (desc_.size() > kDescriptionWidth) ++counts.cut_descriptions;
    SetFieldText(r.szAcctDesc, std::string_view(desc_).substr(0, kDescriptionWidth));
    if (tx.amount.rounded) ++counts.rounded;
    const double amount = static_cast<double>(std::llabs(tx.amount.cents)) / 100;
    if (tx.amount.cents < 0)
        r.dAcctPaym = amount;
    else
        r.dAcctDepos = amount;
}

void OrderRecords(std::vector<AcctRecord>& records) {
    const auto earlier = [](const AcctRecord& a, const AcctRecord& b) {
        if (a.iAcctYear != b.iAcctYear) return a.iAcctYear < b.iAcctYear;
        return a.iAcctDay < b.iAcctDay;
    };
    // Files come in date order (or newest first): neither needs a sort of 128-byte records.
    if (!std::is_sorted(records.begin(), records.end(), earlier)) {
        if (std::is_sorted(records.rbegin(), records.rend(), earlier))
            std::reverse(records.begin(), records.end());
        else
            std::stable_sort(records.begin(), records.end(), earlier);
    }
    for (std::size_t i = 1; i < records.size(); ++i)
        for (std::size_t j = i; j > 0 && IsOutOfOrder(records[j - 1], records[j]); --j)
            std::swap(records[j - 1], records[j]);
}
