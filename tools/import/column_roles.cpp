// Column roles: a header's names scored into roles, `--columns` into the same columns, and the
// roles a headerless file's first row suggests.
#include "tools/import/column_roles.h"

#include <algorithm>
#include <utility>

#include "tools/import/bank_text.h"

namespace {

constexpr std::pair<std::string_view, ColumnRole> kRoleNames[] = {
    {"date", ColumnRole::Date},       {"num", ColumnRole::Num},         {"description", ColumnRole::Description},
    {"memo", ColumnRole::Memo},       {"amount", ColumnRole::Amount},   {"payment", ColumnRole::Payment},
    {"deposit", ColumnRole::Deposit}, {"cleared", ColumnRole::Cleared}, {"skip", ColumnRole::Skip},
};

// The column each role of `--columns` gives: a description is the counterparty's text, a memo
// the purpose after it, as a header's names give them.
constexpr std::pair<int Columns::*, ColumnRole> kRoleColumns[] = {
    {&Columns::date, ColumnRole::Date},         {&Columns::num, ColumnRole::Num},
    {&Columns::payee, ColumnRole::Description}, {&Columns::memo, ColumnRole::Memo},
    {&Columns::amount, ColumnRole::Amount},     {&Columns::payment, ColumnRole::Payment},
    {&Columns::deposit, ColumnRole::Deposit},   {&Columns::cleared, ColumnRole::Cleared},
};

// A name known whole beats a known second choice, which beats a name known by one of its words.
constexpr int kWholeScore = 3, kSecondScore = 2, kWordScore = 1;

bool IsMoney(HeaderRole role) {
    return role == HeaderRole::Amount || role == HeaderRole::Payment || role == HeaderRole::Deposit;
}

struct Scored {
    HeaderRole role{};
    int score = 0;
};

// A column's name as a message quotes it.
std::string Shown(std::string_view name) { return Excerpt(name, 60); }

}  // namespace

std::string Excerpt(std::string_view text, std::size_t most) {
    if (text.size() <= most) return std::string(text);
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::optional<ColumnRole> RoleNamed(std::string_view name) {
    const auto* row =
        std::find_if(std::begin(kRoleNames), std::end(kRoleNames), [&](const auto& r) { return r.first == name; });
    if (row == std::end(kRoleNames)) return std::nullopt;
    return row->second;
}

std::string RoleNames() {
    std::string names;
    for (const auto& [name, role] : kRoleNames) names.append(names.empty() ? "" : ", ").append(name);
    return names;
}

std::string_view RoleName(ColumnRole role) {
    return std::find_if(std::begin(kRoleNames), std::end(kRoleNames), [&](const auto& r) { return r.second == role; })
        ->first;
}

void HeaderScan::Note(std::string_view field) {
    const std::string_view name = Trim(field);
    const int at = fields_++;
    if (name.empty()) return;
    named_ = fields_;
    Scored scored;
    if (const HeaderName* whole = WholeName(NormalName(name, &normal_))) {
        scored = {whole->role, whole->fit == Fit::Second ? kSecondScore : kWholeScore};
    } else {
        // "Debit Amount" is a payment column: the first word qualifies the last.
        const HeaderName* word = FirstWordName(name);
        if (word == nullptr) word = LastWordName(name);
        // "Payment Reference", "Account Number Amount": a number, not the money.
        if (word != nullptr && !(IsMoney(word->role) && HoldsNotMoneyWord(name))) scored = {word->role, kWordScore};
    }
    if (scored.score == 0) return;
    Best& best = best_[static_cast<std::size_t>(scored.role)];
    const bool money = IsMoney(scored.role);
    if (scored.score > best.score) {
        best = {scored.score, at, false, money ? Shown(name) : std::string(), {}};
    } else if (scored.score == best.score && !best.tied) {
        best.tied = true;
        if (money) best.tie_name = Shown(name);
    }
}

Columns HeaderScan::Choose(std::optional<Undecided>* undecided) const {
    auto best = [&](HeaderRole role) -> const Best& { return best_[static_cast<std::size_t>(role)]; };
    auto decide = [&](HeaderRole role, ColumnRole named) {
        const Best& b = best(role);
        if (b.tied && !*undecided) *undecided = Undecided{named, b.name, b.tie_name};
        return b.at;
    };
    Columns c;
    c.width = static_cast<std::size_t>(fields_);
    c.named = static_cast<std::size_t>(named_);
    // Of two dates, the first: the booking date comes before the value date.
    c.date = best(HeaderRole::Date).at;
    c.num = best(HeaderRole::Num).at;
    c.cleared = best(HeaderRole::Cleared).at;
    c.kind = best(HeaderRole::Kind).at;
    c.account = best(HeaderRole::Account).at;
    // The counterparty and the purpose, where the bank writes them apart; else the one text.
    const int payee = best(HeaderRole::Payee).at, text = best(HeaderRole::Description).at;
    const int memo = best(HeaderRole::Memo).at;
    c.payee = payee >= 0 ? payee : text;
    c.memo = memo >= 0 ? memo : payee >= 0 ? text : -1;
    // One amount column, or the two of the money's ways ("Debit Amount" and "Credit Amount").
    const int amount = best(HeaderRole::Amount).score;
    if (amount > 0 && amount >= std::max(best(HeaderRole::Payment).score, best(HeaderRole::Deposit).score)) {
        c.amount = decide(HeaderRole::Amount, ColumnRole::Amount);
    } else {
        c.payment = decide(HeaderRole::Payment, ColumnRole::Payment);
        c.deposit = decide(HeaderRole::Deposit, ColumnRole::Deposit);
    }
    return c;
}

Columns ColumnsOfRoles(std::span<const ColumnRole> roles) {
    Columns c;
    c.width = roles.size();
    for (std::size_t i = 0; i < roles.size(); ++i) {
        const auto column = std::find_if(std::begin(kRoleColumns), std::end(kRoleColumns),
                                         [&](const auto& r) { return r.second == roles[i]; });
        if (column == std::end(kRoleColumns)) continue;  // skipped
        c.*column->first = static_cast<int>(i);
        c.named = i + 1;
    }
    return c;
}

std::string ColumnsOption(const Columns& c) {
    std::vector<ColumnRole> roles(c.width, ColumnRole::Skip);
    for (const auto& [column, role] : kRoleColumns)
        if (const int at = c.*column; at >= 0 && static_cast<std::size_t>(at) < roles.size())
            roles[static_cast<std::size_t>(at)] = role;
    std::string option = "--columns ";
    for (std::size_t i = 0; i < roles.size(); ++i) option.append(i == 0 ? "" : ",").append(RoleName(roles[i]));
    return option;
}

void RowGuess::Note(std::string_view field) {
    const std::string_view text = Trim(field);
    const int at = static_cast<int>(seen_.size());
    // Dates and amounts are short and hold a digit: any other field is text, and costs no more
    // than its length.
    constexpr std::size_t kLongest = 64;
    BankAmount amount;
    Seen seen = Seen::Text;
    if (text.empty()) {
        seen = Seen::Blank;
    } else if (text.size() > kLongest || text.find_first_of("0123456789") == std::string_view::npos) {
        seen = Seen::Text;
    } else if (ParseBankDate(text, DateOrder::Unknown)) {
        seen = Seen::Date;
    } else if (ParseBankAmount(text, DecimalMarkOf(text, comma_usual_), &amount)) {
        seen = text.find_first_not_of("0123456789") == std::string_view::npos ? Seen::Digits : Seen::Marked;
    }
    if (seen == Seen::Date && date_ < 0) date_ = at;
    if (seen == Seen::Marked && marked_ < 0) marked_ = at;
    if (seen == Seen::Digits) last_digits_ = at;
    seen_.push_back(seen);
}

int RowGuess::Amount() const { return marked_ >= 0 ? marked_ : last_digits_; }

std::string RowGuess::Option() const {
    Columns c;
    c.width = seen_.size();
    c.date = date_;
    c.amount = Amount();
    for (std::size_t i = 0; i < seen_.size(); ++i) {
        const int at = static_cast<int>(i);
        if (at == c.amount) continue;
        if (seen_[i] == Seen::Digits && c.num < 0) c.num = at;
        if (seen_[i] == Seen::Text && c.payee < 0)
            c.payee = at;
        else if (seen_[i] == Seen::Text && c.memo < 0)
            c.memo = at;
    }
    return ColumnsOption(c);
}
