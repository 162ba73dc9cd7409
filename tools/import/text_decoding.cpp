// The import's text decoding: UTF-8, UTF-16 and Windows-1252 in, UTF-8 out, and Windows-1252
// for the records.
#include "tools/import/text_decoding.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/cp1252.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One UTF-8 sequence at `at`: its code point and length, or length 0 where the bytes are no
// character (a stray continuation, a cut sequence, an overlong form, a surrogate, beyond
// U+10FFFF).
struct Sequence {
    char32_t cp;
    std::size_t length;
};

Sequence Utf8At(std::string_view text, std::size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) return {c, 1};
    std::size_t n;
    char32_t cp, least;
    if ((c >> 5) == 6)
        n = 2, cp = c & 0x1F, least = 0x80;
    else if ((c >> 4) == 14)
        n = 3, cp = c & 0x0F, least = 0x800;
    else if ((c >> 3) == 30)
        n = 4, cp = c & 0x07, least = 0x10000;
    else
        return {0, 0};
    if (at + n > text.size()) return {0, 0};
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(text[at + k]);
        if ((b >> 6) != 2) return {0, 0};
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
    return {cp, n};
}

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        // Most bank text is ASCII: eight bytes at a time until a byte above 0x7F.
        std::uint64_t word;
        if (at + 8 <= text.size()) {
            std::memcpy(&word, text.data() + at, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                at += 8;
                continue;
            }
        }
        const Sequence s = Utf8At(text, at);
        if (s.length == 0) return false;
        at += s.length;
    }
    return true;
}

// UTF-8 as it stands; a byte that starts no character is taken as Windows-1252's.
std::string MendedUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Sequence s = Utf8At(text, at);
        if (s.length == 0) {
            out += platform::Cp1252ToUtf8(text.substr(at, 1));
            ++at;
        } else {
            out.append(text, at, s.length);
            at += s.length;
        }
    }
    return out;
}

// UTF-16 (a spreadsheet's "Unicode text", some banks' downloads) as UTF-8; what is no
// character (a lone surrogate, an odd last byte) becomes U+FFFD, which Windows-1252 cannot
// hold, so it is counted with the others.
std::string Utf8OfUtf16(std::string_view bytes, bool little_endian) {
    auto unit = [&](std::size_t at) {
        const auto a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(little_endian ? (b << 8 | a) : (a << 8 | b));
    };
    std::string out;
    out.reserve(bytes.size() / 2);
    std::size_t at = 0;
    for (; at + 1 < bytes.size(); at += 2) {
        const char32_t u = unit(at);
        if (u >= 0xD800 && u <= 0xDBFF && at + 3 < bytes.size()) {
            const char32_t low = unit(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                platform::AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                at += 2;
                continue;
            }
        }
        platform::AppendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? kReplacement : u);
    }
    if (at < bytes.size()) platform::AppendUtf8(out, kReplacement);
    return out;
}

// UTF-16 without a mark: in the opening, the high byte of nearly every unit is zero (the text
// is mostly Latin), on the same side each time. 0 for none, 1 little-endian, 2 big-endian.
int Utf16WithoutMark(std::string_view bytes) {
    const std::size_t pairs = std::min<std::size_t>(bytes.size(), 512) / 2;
    if (pairs < 2) return 0;
    std::size_t even_zero = 0, odd_zero = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        even_zero += bytes[2 * i] == '\0';
        odd_zero += bytes[2 * i + 1] == '\0';
    }
    // Nine in ten: a few characters beyond Latin-1 in the opening still leave it plain.
    if (odd_zero * 10 >= pairs * 9 && even_zero * 10 < pairs) return 1;
    if (even_zero * 10 >= pairs * 9 && odd_zero * 10 < pairs) return 2;
    return 0;
}

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return out;
}

// What an OFX file's header says of its bytes: 1252 for a Windows or Latin-1 character set,
// 8 for UTF-8, 0 where it says nothing (or is no OFX file).
int OfxCharset(std::string_view text) {
    const std::string head = UpperAscii(text.substr(0, 1024));
    if (head.find("OFXHEADER") == std::string::npos && head.find("<OFX") == std::string::npos) return 0;
    auto value = [&](std::string_view key) -> std::string {
        const std::size_t at = head.find(key);
        if (at == std::string::npos) return {};
        std::size_t from = at + key.size();
        while (from < head.size() && (head[from] == ' ' || head[from] == '"' || head[from] == '\'')) ++from;
        std::size_t to = from;
        while (to < head.size() && (std::isalnum(static_cast<unsigned char>(head[to])) || head[to] == '-')) ++to;
        return head.substr(from, to - from);
    };
    // OFX 1.x: "ENCODING:UTF-8" or "ENCODING:USASCII" with "CHARSET:1252"; 2.x: the XML line.
    const std::string encoding = value("ENCODING:"), charset = value("CHARSET:"), xml = value("ENCODING=");
    if (encoding == "UTF-8" || xml == "UTF-8") return 8;
    if (charset == "1252" || charset == "ISO-8859-1" || charset == "8859-1" || charset == "LATIN1" ||
        xml == "WINDOWS-1252" || xml == "ISO-8859-1" || xml == "CP1252")
        return 1252;
    return 0;
}

// Where a file is not all UTF-8, each line that is stays so and each other line is taken as
// Windows-1252: a file put together from two sources keeps both readable.
std::string Utf8ByLine(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
        const std::string_view line = text.substr(at, end - at);
        if (IsUtf8(line))
            out.append(line);
        else
            out += platform::Cp1252ToUtf8(line);
        at = end;
    }
    return out;
}

// "\r\n" and a lone '\r' become '\n', in place.
void EndLinesWithNewline(std::string& text) {
    std::size_t read = text.find('\r');
    if (read == std::string::npos) return;
    std::size_t write = read;
    while (read < text.size()) {
        const char c = text[read++];
        if (c == '\r') {
            text[write++] = '\n';
            if (read < text.size() && text[read] == '\n') ++read;
        } else {
            text[write++] = c;
        }
    }
    text.resize(write);
}

}  // namespace

std::optional<std::string> ReadInputFile(const std::string& path) {
    // A folder opens as a stream on some systems, and tells no size a read could trust.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in && !in.eof()) return std::nullopt;
    return bytes;
}

std::string DecodeText(std::string bytes) {
    std::string text;
    const std::string_view view(bytes);
    if (view.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.erase(0, 3);
        text = IsUtf8(bytes) ? std::move(bytes) : MendedUtf8(bytes);
    } else if (view.substr(0, 2) == "\xFF\xFE") {
        text = Utf8OfUtf16(view.substr(2), true);
    } else if (view.substr(0, 2) == "\xFE\xFF") {
        text = Utf8OfUtf16(view.substr(2), false);
    } else if (const int utf16 = Utf16WithoutMark(view); utf16 != 0) {
        text = Utf8OfUtf16(view, utf16 == 1);
    } else {
        const int charset = OfxCharset(view);
        if (charset == 1252)
            text = platform::Cp1252ToUtf8(view);
        else if (IsUtf8(view))
            text = std::move(bytes);
        else
            text = charset == 8 ? MendedUtf8(view) : Utf8ByLine(view);
    }
    EndLinesWithNewline(text);
    return text;
}

void AppendCp1252(std::string_view utf8, std::string* out, int* replaced) {
    // Most bank text is ASCII, which is the same in both.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        out->append(utf8);
        return;
    }
    for (std::size_t i = 0; i < utf8.size();) {
        const Sequence s = Utf8At(utf8, i);
        // The decoding leaves only UTF-8; a byte that is none is one unheld character.
        const std::optional<char> mapped = s.length == 0 ? std::nullopt : platform::CodePointToCp1252(s.cp);
        i += std::max<std::size_t>(s.length, 1);
        if (mapped) {
            *out += *mapped;
        } else {
            *out += '?';
            ++*replaced;
        }
    }
}
