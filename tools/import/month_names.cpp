// One table per language: a language more is a table more, and the lookup stays as it is.
#include "tools/import/month_names.h"

#include <array>
#include <cstddef>

namespace {

// Each month's spellings in one language, January first, in lower case UTF-8 and apart by a
// space: its name, then the abbreviations its banks write, with and without the accents that
// plain-ASCII exports drop.
using Language = std::array<std::string_view, 12>;

constexpr Language kEnglish = {
    "january jan", "february feb", "march mar",          "april apr",   "may",          "june jun",
    "july jul",    "august aug",   "september sep sept", "october oct", "november nov", "december dec",
};

// With Austria's "Jänner".
constexpr Language kGerman = {
    "januar jan j\xC3\xA4nner j\xC3\xA4n",
    "februar feb",
    "m\xC3\xA4rz m\xC3\xA4r mrz maerz",
    "april apr",
    "mai",
    "juni jun",
    "juli jul",
    "august aug",
    "september sep sept",
    "oktober okt",
    "november nov",
    "dezember dez",
};

constexpr Language kFrench = {
    "janvier janv jan",
    "f\xC3\xA9vrier f\xC3\xA9vr f\xC3\xA9v fevrier fevr fev",
    "mars mar",
    "avril avr",
    "mai",
    "juin",
    "juillet juil",
    "ao\xC3\xBBt aout",
    "septembre sept sep",
    "octobre oct",
    "novembre nov",
    "d\xC3\xA9"
    "cembre d\xC3\xA9"
    "c decembre dec",
};

constexpr Language kDutch = {
    "januari jan", "februari feb", "maart mrt",          "april apr",   "mei",          "juni jun",
    "juli jul",    "augustus aug", "september sep sept", "oktober okt", "november nov", "december dec",
};

// With Latin America's "setiembre".
constexpr Language kSpanish = {
    "enero ene",   "febrero feb",   "marzo mar",
    "abril abr",   "mayo may",      "junio jun",
    "julio jul",   "agosto ago",    "septiembre setiembre sep sept set",
    "octubre oct", "noviembre nov", "diciembre dic",
};

constexpr Language kItalian = {
    "gennaio gen", "febbraio feb", "marzo mar",          "aprile apr",  "maggio mag",   "giugno giu",
    "luglio lug",  "agosto ago",   "settembre set sett", "ottobre ott", "novembre nov", "dicembre dic",
};

constexpr Language kPortuguese = {
    "janeiro jan", "fevereiro fev", "mar\xC3\xA7o marco mar", "abril abr",   "maio mai",     "junho jun",
    "julho jul",   "agosto ago",    "setembro set",           "outubro out", "novembro nov", "dezembro dez",
};
constexpr const Language* kLanguages[] = {&kEnglish, &kGerman, &kFrench, &kDutch, &kSpanish, &kItalian, &kPortuguese};

// Whether `each` answers true for one of the spellings of `month`.
template <typename Each>
constexpr bool AnySpelling(std::string_view month, Each each) {
    while (!month.empty()) {
        const std::size_t space = month.find(' ');
        if (each(month.substr(0, space))) return true;
        month.remove_prefix(space == std::string_view::npos ? month.size() : space + 1);
    }
    return false;
}

// 1 to 12 for `word` in lower case, else 0.
constexpr int MonthOfLower(std::string_view word) {
    for (const Language* language : kLanguages)
        for (std::size_t m = 0; m < 12; ++m)
            if (AnySpelling((*language)[m], [word](std::string_view s) { return s == word; }))
                return static_cast<int>(m) + 1;
    return 0;
}

// The longest spelling, and whether every spelling is lower case and the same month in every
// language that has it: an abbreviation that meant two months would make a date of a guess.
constexpr std::size_t Longest() {
    std::size_t most = 0;
    for (const Language* language : kLanguages)
        for (const std::string_view& month : *language)
            AnySpelling(month, [&most](std::string_view s) { return most = s.size() > most ? s.size() : most, false; });
    return most;
}

constexpr bool OneMonthEach() {
    for (const Language* language : kLanguages)
        for (std::size_t m = 0; m < 12; ++m)
            if (AnySpelling((*language)[m], [m](std::string_view s) {
                    for (const char c : s)
                        if (c >= 'A' && c <= 'Z') return true;
                    return MonthOfLower(s) != static_cast<int>(m) + 1;
                }))
                return false;
    return true;
}

constexpr std::size_t kLongest = Longest();
static_assert(OneMonthEach(), "a month's spelling is in upper case or names two months");

// The byte after the lead byte 0xC3 of an upper-case Latin-1 letter ("Ä", "É", "Ç", "Û"; not
// the sign "×"): its lower case is 0x20 further.
constexpr bool UpperAfterC3(unsigned char c) { return c >= 0x80 && c <= 0x9E && c != 0x97; }

}  // namespace

int MonthOfName(std::string_view word) {
    if (word.empty() || word.size() > kLongest) return 0;
    // Lower case into a buffer of the longest spelling's size: no allocation on a date's way.
    std::array<char, kLongest> buffer{};
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        const bool upper = (c >= 'A' && c <= 'Z') || (i > 0 && word[i - 1] == '\xC3' && UpperAfterC3(c));
        buffer[i] = static_cast<char>(upper ? c + 0x20 : c);
    }
    return MonthOfLower(std::string_view(buffer.data(), word.size()));
}
