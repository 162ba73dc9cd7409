// OFX's element values with their entities decoded.
#include "tools/import/ofx_elements.h"

#include <cctype>
#include <utility>

#include "platform/cp1252.h"

// Finds the tag a name stands for, and turns an element's raw value into plain text; the two
// functions share no state. The header's OfxTagOf comes here for names its single look cannot
// settle. The search starts at the hash's slot and steps on, wrapping round, until the letters
// match or an empty slot gives Other; it ends because over half the slots are empty.
OfxTag OfxTagOfAnyCase(std::string_view name) {
    const std::size_t size = name.size();
    if (size == 0) return OfxTag::Other;
    for (std::size_t at = ofx_tags::Hash(ofx_tags::HeadOf(name), size);; at = (at + 1) % ofx_tags::kSlots) {
        const std::uint8_t slot = ofx_tags::kSlotOf[at];
        if (slot == 0) return OfxTag::Other;
        const ofx_tags::Named& named = ofx_tags::kNamed[slot - 1];
        if (SameLetters(name, named.name)) return named.tag;
    }
}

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
                // Stops on the semicolon, which the loop's own step then passes.
                i += name.size();
                done = true;
            }
        if (!done && !rest.empty() && rest[0] == '#') {
            const bool hex = rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X');
            std::size_t k = hex ? 2 : 1;
            char32_t cp = 0;
            const std::size_t first = k;
            // Eight digits at most, so `cp` cannot overflow; a ninth stands where the semicolon
            // must be, and the text stays undecoded.
            for (; k < rest.size() && k < first + 8 && std::isxdigit(static_cast<unsigned char>(rest[k])); ++k) {
                const char c = rest[k];
                if (!hex && !std::isdigit(static_cast<unsigned char>(c))) break;
                const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (c | 0x20) - 'a' + 10;
                cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(d);
            }
            if (k > first && k < rest.size() && rest[k] == ';' && cp != 0 && cp <= 0x10FFFF &&
                (cp < 0xD800 || cp > 0xDFFF)) {
                platform::AppendUtf8(out, cp);
                // For "&#65;" `k` is 3, so `i` moves 4, onto the semicolon.
                i += k + 1;
                done = true;
            }
        }
        // Only the ampersand is written; what follows is copied as ordinary text.
        if (!done) out += '&';
    }
    return out;
}
