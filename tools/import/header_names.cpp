// The column names of bank statements in the languages of the banks whose files the import
// reads, and their lookup.
#include "tools/import/header_names.h"

#include <algorithm>
#include <bit>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "tools/import/bank_text.h"

namespace {

using enum HeaderRole;
using enum Fit;

// Maps the column headers of bank statements to roles, and finds the words that mark a column as
// no amount or a row as a summary. A raw header goes through NormalName first, and WholeName looks
// up the result as it stands; the word lookups take text in either case and lower each word
// themselves. Tables per language are checked at compile time and merged into one hash index on
// first use, so a lookup never asks which language a file is in. Bit masks of the known lengths
// turn away most other sizes of text before anything is hashed.
struct Language {
    std::string_view name;
    // Views of the constant arrays below, so a Language owns nothing and copies cheaply.
    std::span<const HeaderName> headers;
    // Words that make a column no amount wherever they stand in its name: references,
    // identifiers, account numbers and balances are numbers, but never the money moved.
    std::span<const std::string_view> not_money;
    // Words of the rows that state a balance or a total.
    std::span<const std::string_view> summary;
};

// Each table holds whole names; a name of `Word` also stands as a word of a longer one.
constexpr HeaderName kEnglish[] = {
    {"date", Date, Word},
    {"posted", Date},
    {"transaction date", Date},
    {"booking date", Date},
    {"posting date", Date},
    {"post date", Date},
    {"date posted", Date},
    {"trans. date", Date},
    {"value date", Date, Second},
    {"num", Num},
    {"number", Num},
    {"check", Num, Word},
    {"cheque", Num, Word},
    {"check number", Num},
    {"cheque number", Num},
    {"check no.", Num},
    {"check #", Num},
    {"payee", Payee, Word},
    {"name", Payee},
    {"payee name", Payee},
    {"partner name", Payee},
    {"counterparty", Payee},
    {"merchant", Payee},
    {"merchant name", Payee},
    {"beneficiary", Payee},
    {"description", Description, Word},
    {"transaction description", Description},
    {"narrative", Description},
    {"details", Description},
    {"detail", Description},
    {"transaction details", Description},
    {"particulars", Description},
    {"text", Description},
    {"memo", Memo},
    {"note", Memo},
    {"notes", Memo},
    {"payment reference", Memo},
    {"purpose", Memo},
    {"amount", Amount, Word},
    {"transaction amount", Amount},
    // PayPal's Net is what the balance moves by, its Gross that before the fee: Net wins where
    // both stand.
    {"net", Amount},
    {"gross", Amount, Second},
    {"debit", Payment, Word},
    {"debits", Payment, Word},
    {"payment", Payment, Word},
    {"payments", Payment, Word},
    {"withdrawal", Payment, Word},
    {"withdrawals", Payment, Word},
    {"paid out", Payment},
    {"money out", Payment},
    {"outflow", Payment},
    {"credit", Deposit, Word},
    {"credits", Deposit, Word},
    {"deposit", Deposit, Word},
    {"deposits", Deposit, Word},
    {"paid in", Deposit},
    {"money in", Deposit},
    {"inflow", Deposit},
    {"cleared", Cleared},
    {"reconciled", Cleared},
    {"status", Cleared},
    {"type", Kind},
    {"transaction type", Kind},
    {"debit/credit", Kind},
    {"credit/debit", Kind},
    {"dr/cr", Kind},
    {"cr/dr", Kind},
    {"account", Account},
    {"account name", Account},
};
// Each entry is a single word because HoldsWord compares word by word. "account" thus covers
// "Account number" as well, while an entry of two words could never match.
constexpr std::string_view kEnglishNotMoney[] = {"reference", "ref", "id", "iban", "account", "balance", "bal"};
// "balance" is in both lists because they answer separate questions: whether a column holds money
// moved, and whether a row is a transaction at all.
constexpr std::string_view kEnglishSummary[] = {"balance", "total", "totals", "subtotal", "summary"};

// Spellings with "ü" and with "ue" need an entry each, since lookup lowers letters but never
// converts one spelling into the other.
constexpr HeaderName kGerman[] = {
    {"datum", Date, Word},
    {"buchungstag", Date},
    {"buchungsdatum", Date},
    {"buchung", Date},
    {"belegdatum", Date},
    {"wertstellung", Date, Second},
    {"wertstellungsdatum", Date, Second},
    {"valuta", Date, Second},
    {"valutadatum", Date, Second},
    {"auftraggeber", Payee},
    {"empfänger", Payee},
    {"zahlungsempfänger", Payee},
    {"auftraggeber/empfänger", Payee},
    {"auftraggeber/begünstigter", Payee},
    {"begünstigter", Payee},
    {"beguenstigter", Payee},
    {"begünstigter/zahlungspflichtiger", Payee},
    {"beguenstigter/zahlungspflichtiger", Payee},
    {"name", Payee},
    {"buchungstext", Description},
    {"text", Description},
    {"beschreibung", Description},
    {"vorgang", Description},
    {"verwendungszweck", Memo},
    {"notiz", Memo},
    {"bemerkung", Memo},
    {"betrag", Amount, Word},
    {"umsatz", Amount},
    {"soll", Payment},
    {"haben", Deposit},
    {"soll/haben", Kind},
    {"s/h", Kind},
};
// A compound is one word to the lookup, so "konto" does not match inside "kontonummer" or
// "kontostand"; each needs its own entry.
constexpr std::string_view kGermanNotMoney[] = {"referenz", "konto", "kontonummer", "saldo", "kontostand"};
constexpr std::string_view kGermanSummary[] = {"kontostand", "saldo", "anfangssaldo", "endsaldo", "summe", "gesamt"};

// Plain "date" is not repeated here: the English table has it as a Word and the index is shared,
// so "Date" in a French file is found all the same.
constexpr HeaderName kFrench[] = {
    {"date opération", Date},
    {"date operation", Date},
    {"date d'opération", Date},
    {"date comptable", Date},
    {"date valeur", Date, Second},
    {"date de valeur", Date, Second},
    {"bénéficiaire", Payee},
    {"tiers", Payee},
    {"libellé", Description},
    {"libelle", Description},
    {"libellé opération", Description},
    {"intitulé", Description},
    {"détail", Description},
    {"détails", Description},
    {"remarque", Memo},
    {"remarques", Memo},
    {"commentaire", Memo},
    {"motif", Memo},
    {"montant", Amount, Word},
    {"débit", Payment, Word},
    {"crédit", Deposit, Word},
};
// The form without accents, "reference", is matched through the English list, as all languages go
// into one set.
constexpr std::string_view kFrenchNotMoney[] = {"référence", "compte", "solde"};
constexpr std::string_view kFrenchSummary[] = {"solde", "total"};

// "datum" and "valutadatum" are in the German table too. That is allowed only while role and fit
// are the same in both; TablesAgree stops the build otherwise.
constexpr HeaderName kDutch[] = {
    {"datum", Date, Word},
    {"transactiedatum", Date},
    {"boekingsdatum", Date},
    {"boekdatum", Date},
    {"rentedatum", Date, Second},
    {"valutadatum", Date, Second},
    {"naam", Payee},
    {"naam/omschrijving", Payee},
    {"naam tegenpartij", Payee},
    {"tegenpartij", Payee},
    {"begunstigde", Payee},
    {"omschrijving", Description, Word},
    {"mededelingen", Memo},
    {"mededeling", Memo},
    {"opmerking", Memo},
    {"bedrag", Amount, Word},
    {"transactiebedrag", Amount},
    {"debet", Payment},
    {"af bij", Kind},
    {"af/bij", Kind},
    {"bij/af", Kind},
};
constexpr std::string_view kDutchNotMoney[] = {"rekening", "tegenrekening", "rekeningnummer",
                                               "saldo",    "kenmerk",       "referentie"};
constexpr std::string_view kDutchSummary[] = {"saldo", "totaal", "beginsaldo", "eindsaldo"};

// "fecha valor" needs its entry as a whole name: its last word alone is "valor", which
// LastWordName would report as an Amount.
constexpr HeaderName kSpanish[] = {
    {"fecha", Date, Word},       {"fecha operación", Date}, {"fecha de operación", Date}, {"fecha valor", Date, Second},
    {"beneficiario", Payee},     {"ordenante", Payee},      {"concepto", Description},    {"descripción", Description},
    {"movimiento", Description}, {"detalle", Description},  {"observaciones", Memo},      {"notas", Memo},
    {"importe", Amount, Word},   {"monto", Amount},         {"valor", Amount, Word},      {"cargo", Payment},
    {"cargos", Payment},         {"débito", Payment, Word}, {"abono", Deposit},           {"abonos", Deposit},
    {"crédito", Deposit, Word},
};
constexpr std::string_view kSpanishNotMoney[] = {"referencia", "cuenta", "saldo"};
constexpr std::string_view kSpanishSummary[] = {"saldo", "total"};

// "dare" and "avere" are not marked Word, so they count only as the full name of a column and not
// as part of a longer one.
constexpr HeaderName kItalian[] = {
    {"data", Date, Word},         {"data operazione", Date},
    {"data contabile", Date},     {"data valuta", Date, Second},
    {"beneficiario", Payee},      {"controparte", Payee},
    {"descrizione", Description}, {"descrizione operazione", Description},
    {"causale", Description},     {"note", Memo},
    {"importo", Amount, Word},    {"dare", Payment},
    {"uscite", Payment},          {"avere", Deposit},
    {"entrate", Deposit},
};
constexpr std::string_view kItalianNotMoney[] = {"riferimento", "conto", "saldo"};
constexpr std::string_view kItalianSummary[] = {"saldo", "totale"};

// "lançamento" alone is a Description, yet "data lançamento" is a Date. Without the Word mark the
// shorter name is never picked out of the longer one.
constexpr HeaderName kPortuguese[] = {
    {"data", Date, Word},         {"data lançamento", Date},  {"data do lançamento", Date}, {"data movimento", Date},
    {"data valor", Date, Second}, {"favorecido", Payee},      {"beneficiário", Payee},      {"histórico", Description},
    {"historico", Description},   {"descrição", Description}, {"descricao", Description},   {"lançamento", Description},
    {"lancamento", Description},  {"observações", Memo},      {"observação", Memo},         {"valor", Amount, Word},
    {"débito", Payment, Word},    {"saída", Payment},         {"saídas", Payment},          {"crédito", Deposit, Word},
    {"entrada", Deposit},         {"entradas", Deposit},
};
constexpr std::string_view kPortugueseNotMoney[] = {"referência", "conta", "saldo"};
constexpr std::string_view kPortugueseSummary[] = {"saldo", "total"};

// A new language must be added here to be checked, measured for the length masks and indexed; its
// tables alone have no effect.
constexpr Language kLanguages[] = {
    {"English", kEnglish, kEnglishNotMoney, kEnglishSummary},
    {"German", kGerman, kGermanNotMoney, kGermanSummary},
    {"French", kFrench, kFrenchNotMoney, kFrenchSummary},
    {"Dutch", kDutch, kDutchNotMoney, kDutchSummary},
    {"Spanish", kSpanish, kSpanishNotMoney, kSpanishSummary},
    {"Italian", kItalian, kItalianNotMoney, kItalianSummary},
    {"Portuguese", kPortuguese, kPortugueseNotMoney, kPortugueseSummary},
};

// Letters, digits and every byte of a UTF-8 sequence make words; anything else parts them.
constexpr bool IsWordChar(char c) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and fail
    // the comparison, and "débit" would break into "d" and "bit".
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The test for empty is needed because all_of is true of an empty range.
constexpr bool IsOneWord(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), IsWordChar); }

// Lower case, no space at an end, twice or beside a '/': as `NormalName` writes names.
constexpr bool IsNormal(std::string_view s) {
    // Lengths are kept as bits of a 64-bit mask, so a name of 64 bytes or more has no bit to stand
    // for it.
    if (s.empty() || s.front() == ' ' || s.back() == ' ' || s.size() >= 64) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] >= 'A' && s[i] <= 'Z') return false;
        // Both neighbours exist, since a space at either end was refused above.
        if (s[i] == ' ' && (s[i + 1] == ' ' || s[i + 1] == '/' || s[i - 1] == '/')) return false;
    }
    return true;
}

// Every name normal, every `Word` one word, and a name in two tables of one role and fit, so
// a header's name means one thing whatever its language.
constexpr bool TablesAgree() {
    for (const Language& language : kLanguages) {
        for (const HeaderName& h : language.headers) {
            // A name that is not normal could never equal what NormalName writes, and a Word with
            // a separator in it could never equal what FirstWord or LastWord cuts out.
            if (!IsNormal(h.name) || (h.fit == Word && !IsOneWord(h.name))) return false;
            for (const Language& other : kLanguages)
                for (const HeaderName& o : other.headers)
                    if (o.name == h.name && (o.role != h.role || o.fit != h.fit)) return false;
        }
        for (const auto words : {language.not_money, language.summary})
            for (const std::string_view w : words)
                if (!IsOneWord(w) || !IsNormal(w)) return false;
    }
    return true;
}
static_assert(TablesAgree());

// A bit for each length (below 64) of the words `pick` notes in the tables.
template <typename Pick>
constexpr std::uint64_t LengthsOf(Pick pick) {
    // Lengths are in bytes, as size() counts them: "date" sets bit 4, and "débit" sets bit 6
    // because "é" takes two bytes.
    std::uint64_t lengths = 0;
    for (const Language& language : kLanguages)
        pick(language, [&](std::string_view w) { lengths |= std::uint64_t{1} << w.size(); });
    return lengths;
}
constexpr std::uint64_t kWholeLengths = LengthsOf([](const Language& l, auto note) {
    for (const HeaderName& h : l.headers) note(h.name);
});
// Kept apart from the whole names, as a word of a longer header may match only the entries marked
// Word.
constexpr std::uint64_t kWordLengths = LengthsOf([](const Language& l, auto note) {
    for (const HeaderName& h : l.headers)
        if (h.fit == Word) note(h.name);
});
constexpr std::uint64_t kNotMoneyLengths = LengthsOf([](const Language& l, auto note) {
    for (const std::string_view w : l.not_money) note(w);
});
constexpr std::uint64_t kSummaryLengths = LengthsOf([](const Language& l, auto note) {
    for (const std::string_view w : l.summary) note(w);
});
// The highest set bit is the longest length: with lengths 4 and 6 the mask is 80, its bit width 7,
// and the result 6. An empty mask would wrap around below zero.
constexpr std::size_t Longest(std::uint64_t lengths) { return static_cast<std::size_t>(std::bit_width(lengths)) - 1; }
// A header's name with spaces and a currency after it may be somewhat longer than the name.
constexpr std::size_t kLongestRawName = 2 * Longest(kWholeLengths) + 8;

// The size is tested first because shifting a 64-bit value by 64 or more is undefined. A set bit
// says only that some entry has this length, so the hash lookup still decides.
bool OfLength(std::uint64_t lengths, std::size_t size) { return size < 64 && (lengths >> size & 1) != 0; }

// Keys and pointers refer to the constant tables, which last as long as the program, so no name is
// copied.
struct Index {
    std::unordered_map<std::string_view, const HeaderName*> whole, words;
    std::unordered_set<std::string_view> not_money, summary;
};

const Index& TheIndex() {
    // Built once, on the first call that gets past its length check or needs a word set, and only
    // read from then on.
    static const Index index = [] {
        Index built;
        for (const Language& language : kLanguages) {
            for (const HeaderName& h : language.headers) {
                // For a name found in several languages emplace keeps the first entry; TablesAgree
                // makes the others equal in role and fit.
                built.whole.emplace(h.name, &h);
                if (h.fit == Word) built.words.emplace(h.name, &h);
            }
            built.not_money.insert(language.not_money.begin(), language.not_money.end());
            built.summary.insert(language.summary.begin(), language.summary.end());
        }
        return built;
    }();
    return index;
}

// `text` in lower case into `out`: ASCII letters, and the Latin-1 capitals ("Ä", "É") of UTF-8.
void LowerInto(std::string_view text, std::string* out) {
    // Appends to `out` without clearing it, which lets NormalName build a name piece by piece.
    // Lowering keeps the number of bytes, so callers can check a length before they lower.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            out->push_back(static_cast<char>(c - 'A' + 'a'));
        } else if (const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
                   c == '\xC3' && next >= 0x80 && next <= 0x9E && next != 0x97) {
            out->push_back(c);
            // In UTF-8 these capitals lie 0x20 below their small letters: "É" is C3 89 and "é" is
            // C3 A9. The excluded 0x97 is the multiplication sign, which has no case.
            out->push_back(static_cast<char>(next + 0x20));
            ++i;
        } else {
            out->push_back(c);
        }
    }
}

// `word` in `set`, in lower case.
template <typename Set>
auto Find(const Set& set, std::string_view word) {
    // Needed only during the search: the iterator returned points at the table's own key, not at
    // this string.
    std::string lower;
    LowerInto(word, &lower);
    return set.find(lower);
}

std::string_view FirstWord(std::string_view text) {
    // Text without a word character leaves both iterators at the end and gives an empty view.
    const auto start = std::find_if(text.begin(), text.end(), IsWordChar);
    const auto end = std::find_if_not(start, text.end(), IsWordChar);
    return text.substr(static_cast<std::size_t>(start - text.begin()), static_cast<std::size_t>(end - start));
}

std::string_view LastWord(std::string_view text) {
    // Searches backwards, so `end` is met before `start`. In "Paid (EUR)" the ")" is skipped,
    // `start` stops at "(", and the result is the three bytes from position 6, "EUR".
    const auto end = std::find_if(text.rbegin(), text.rend(), IsWordChar);
    const auto start = std::find_if_not(end, text.rend(), IsWordChar);
    return text.substr(static_cast<std::size_t>(text.rend() - start), static_cast<std::size_t>(start - end));
}

// A word of a longer name: a name that is one word is known whole, or not at all.
const HeaderName* WordNamed(std::string_view word, std::string_view text) {
    // Equal sizes mean the text is this one word, which is left to WholeName. The length check
    // comes before Find so that most words cost no lowered copy.
    if (word.size() == text.size() || !OfLength(kWordLengths, word.size())) return nullptr;
    const auto& words = TheIndex().words;
    const auto it = Find(words, word);
    return it == words.end() ? nullptr : it->second;
}

// Whether a word of `text` is in `set`: each word is looked at once, so a name of any length
// costs its length.
bool HoldsWord(std::string_view text, const std::unordered_set<std::string_view>& set, std::uint64_t lengths) {
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view word = FirstWord(rest);
        if (word.empty()) return false;
        if (OfLength(lengths, word.size()) && Find(set, word) != set.end()) return true;
        // Drops the separators before the word together with the word itself, so each round
        // shortens `rest` and the loop ends.
        rest.remove_prefix(static_cast<std::size_t>(word.data() - rest.data()) + word.size());
    }
    return false;
}

}  // namespace

std::string_view NormalName(std::string_view text, std::string* out) {
    // The result is a view into `out`, valid until the caller changes or reuses that string.
    // `text` must not itself view `out`, which is emptied here.
    out->clear();
    text = Trim(text);
    // The empty result matches no name, as no table entry has length zero.
    if (text.size() > kLongestRawName) return {};
    bool space = false;  // spaces before the next character, written only before a word
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsBlank(text[i])) {
            space = true;
            continue;
        }
        // Dropping spaces around a slash turns "Debit / Credit" into "debit/credit", the form the
        // tables use. Calling back() relies on Trim having removed leading blanks, so that
        // something is already written when a space is pending.
        if (space && text[i] != '/' && out->back() != '/') out->push_back(' ');
        space = false;
        // The lead byte C3 is passed on with the byte after it, because LowerInto can lower such a
        // letter only when it sees both.
        LowerInto(text.substr(i, text[i] == '\xC3' ? 2 : 1), out);
        if (text[i] == '\xC3') ++i;
    }
    // A currency in parentheses ("(EUR)", "($)", "(€)", "(R$)") or after " in ".
    std::string& s = *out;
    const std::size_t open = s.rfind('(');
    if (!s.empty() && s.back() == ')' && open != std::string::npos && open > 0) {
        // The limit counts bytes, which is why "€" with its three still fits. "amount (eur)" has
        // its "(" at 7 and an inner size of 3, and is cut to "amount"; "amount (total)" stays
        // whole.
        const std::size_t inner = Trim(std::string_view(s).substr(open + 1, s.size() - open - 2)).size();
        if (inner >= 1 && inner <= 3) s.resize(Trim(std::string_view(s).substr(0, open)).size());
    } else if (const std::size_t in = s.rfind(" in "); in != std::string::npos && in > 0) {
        const std::size_t after = s.size() - in - 4;
        // In "amount in eur" the match is at 6 and 3 bytes follow, so "amount" is left. "paid in"
        // has no space after "in" and keeps its full name.
        if (after >= 1 && after <= 3 && s.find(' ', in + 4) == std::string::npos) s.resize(in);
    }
    return s;
}

const HeaderName* WholeName(std::string_view normal) {
    // Nothing is lowered here, so the argument has to be in the form NormalName writes; "Date"
    // with its capital would not be found.
    if (!OfLength(kWholeLengths, normal.size())) return nullptr;
    const auto& whole = TheIndex().whole;
    const auto it = whole.find(normal);
    return it == whole.end() ? nullptr : it->second;
}

// Finds names that carry something extra behind them: "Amount EUR" gives the entry for "amount".
const HeaderName* FirstWordName(std::string_view text) { return WordNamed(FirstWord(text), text); }
// Finds names with something in front: "Total amount" gives the entry for "amount".
const HeaderName* LastWordName(std::string_view text) { return WordNamed(LastWord(text), text); }

// Catches headers that a word lookup alone would take for money: "Credit account" begins with a
// Deposit word, but "account" makes this true.
bool HoldsNotMoneyWord(std::string_view text) { return HoldsWord(text, TheIndex().not_money, kNotMoneyLengths); }
// Compares whole words only: "Closing balance" is a match, "balanced" is not.
bool HoldsSummaryWord(std::string_view text) { return HoldsWord(text, TheIndex().summary, kSummaryLengths); }
