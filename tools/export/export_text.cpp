// The export's texts: the record's fields, amounts and dates in the forms each format writes.
#include "tools/export/export_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "ledger/bounded_text.h"
#include "platform/cp1252.h"
#include "values/amount.h"

namespace {

// Widths the register shows at most.
constexpr std::size_t kMarkChars = 1;
constexpr std::size_t kDateChars = 8;
constexpr std::size_t kNumChars = 4;
constexpr std::size_t kDescriptionChars = 89;
constexpr std::size_t kNameChars = 88;

// The UTF-8 form of every byte, and its JSON form inside a string, made once from the one
// conversion the platform layer owns.
struct ByteForms {
    std::array<std::string, 256> utf8;
    std::array<std::string, 256> json;
    ByteForms() {
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            utf8[b] = platform::Cp1252ToUtf8(std::string_view(&c, 1));
            switch (c) {
                case '"':
                    json[b] = "\\\"";
                    break;
                case '\\':
                    json[b] = "\\\\";
                    break;
                case '\n':
                    json[b] = "\\n";
                    break;
                case '\r':
                    json[b] = "\\r";
                    break;
                case '\t':
                    json[b] = "\\t";
                    break;
                default:
                    if (b < 0x20) {
                        constexpr char kHex[] = "0123456789abcdef";
                        json[b] = std::string("\\u00") + kHex[b >> 4] + kHex[b & 15];
                    } else {
                        json[b] = utf8[b];
                    }
            }
        }
    }
};

const ByteForms kForms;  // made before main, so no call pays for a first-use check

const ByteForms& Forms() { return kForms; }

// Appends `text`, runs of bytes that need no change in one piece and each other byte in the
// form `forms` gives it.
template <typename Plain>
void AppendConverted(ExportOutput& out, std::string_view text, const std::array<std::string, 256>& forms, Plain plain) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (plain(b)) continue;
        out.Append(text.substr(run, i - run));
        out.Append(forms[b]);
        run = i + 1;
    }
    out.Append(text.substr(run));
}

bool IsAscii(unsigned char b) { return b < 0x80; }

}  // namespace

std::string_view MarkText(const AcctRecord& r) { return FieldText(r.szAcctR, kMarkChars); }
std::string_view SortDateText(const AcctRecord& r) { return FieldText(r.szAcctDate, kDateChars); }
std::string_view NumText(const AcctRecord& r) { return FieldText(r.szAcctNum, kNumChars); }
std::string_view DescriptionText(const AcctRecord& r) { return FieldText(r.szAcctDesc, kDescriptionChars); }
std::string_view NameText(const AccountHeader& h) { return FieldText(h.szAcctName, kNameChars); }
std::string_view StatementDateText(const AccountHeader& h) { return FieldText(h.szStmtDate, kDateChars); }

void AppendDate(ExportOutput& out, const AcctRecord& record, DateLayout layout) {
    const std::string_view date = SortDateText(record);
    const std::string_view year = date.substr(0, 4), month = date.substr(4, 2), day = date.substr(6, 2);
    const bool iso = layout == DateLayout::Iso;
    const char separator = iso ? '-' : '/';
    out.Append(iso ? year : month);
    out.Put(separator);
    out.Append(iso ? month : day);
    out.Put(separator);
    out.Append(iso ? day : year);
}

// Whether eight bytes at once are all ASCII, which UTF-8 writes as they are.
bool EightAsciiBytes(const char* p) {
    uint64_t x;
    std::memcpy(&x, p, sizeof x);
    return (x & 0x8080808080808080ull) == 0;
}

void AppendUtf8(ExportOutput& out, std::string_view cp1252) {
    // Most texts are ASCII: whole words of them are passed over before the byte-wise walk.
    std::size_t plain = 0;
    while (plain + 8 <= cp1252.size() && EightAsciiBytes(cp1252.data() + plain)) plain += 8;
    out.Append(cp1252.substr(0, plain));
    AppendConverted(out, cp1252.substr(plain), Forms().utf8, IsAscii);
}

// Whether eight bytes at once are all printable ASCII other than the quote and the backslash:
// the usual word-at-a-time tests for a byte below a bound and for a byte equal to a value.
bool EightPlainJsonBytes(const char* p) {
    uint64_t x;
    std::memcpy(&x, p, sizeof x);
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    auto has_zero = [](uint64_t v) { return ((v - kOnes) & ~v & kHigh) != 0; };
    const bool below_space = ((x - 0x20 * kOnes) & ~x & kHigh) != 0;
    return (x & kHigh) == 0 && !below_space && !has_zero(x ^ ('"' * kOnes)) && !has_zero(x ^ ('\\' * kOnes));
}

void AppendJsonString(ExportOutput& out, std::string_view cp1252) {
    out.Put('"');
    // Most texts are plain: whole words of them are passed over before the byte-wise walk.
    std::size_t plain = 0;
    while (plain + 8 <= cp1252.size() && EightPlainJsonBytes(cp1252.data() + plain)) plain += 8;
    out.Append(cp1252.substr(0, plain));
    AppendConverted(out, cp1252.substr(plain), Forms().json,
                    [](unsigned char b) { return b >= 0x20 && b < 0x80 && b != '"' && b != '\\'; });
    out.Put('"');
}

void AppendCsvCell(ExportOutput& out, std::string_view cp1252) {
    // One look at each byte (find_first_of would search the set for every one).
    const bool plain = std::none_of(cp1252.begin(), cp1252.end(),
                                    [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
    if (plain) {
        AppendUtf8(out, cp1252);
        return;
    }
    out.Put('"');
    std::size_t run = 0;
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        if (cp1252[i] != '"') continue;
        AppendUtf8(out, cp1252.substr(run, i + 1 - run));
        out.Put('"');
        run = i + 1;
    }
    AppendUtf8(out, cp1252.substr(run));
    out.Put('"');
}

void AppendQifText(ExportOutput& out, std::string_view cp1252) {
    static const std::array<std::string, 256> forms = [] {
        std::array<std::string, 256> f = Forms().utf8;
        f['\r'] = f['\n'] = " ";
        return f;
    }();
    AppendConverted(out, cp1252, forms, [](unsigned char b) { return b < 0x80 && b != '\r' && b != '\n'; });
}

void AppendJsonAmount(ExportOutput& out, double value) {
    if (!std::isfinite(value)) {
        out.Append("null");
        return;
    }
    char buffer[32];
    char* end;
    std::errc ec = std::errc();
    if (std::fabs(value) < 1e9) {
        // The register's own cents (as "%.2f" prints them), without the exact conversion's cost
        // where they are provably the same; this far they always fit the buffer.
        static std::string scratch;
        scratch.clear();
        ::AppendTwoDecimals(scratch, value);
        end = std::copy(scratch.begin(), scratch.end(), buffer);
    } else {
        const auto converted = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
        end = converted.ptr;
        ec = converted.ec;
    }
    if (ec != std::errc()) {
        // Only a damaged file holds a value this far past every limit; it has no cents to show.
        end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    } else {
        while (end[-1] == '0') --end;
        if (end[-1] == '.') --end;
    }
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    if (text == "-0") text = "0";  // a value that rounds to no cents has no sign either
    out.Append(text);
}

AmountForms::AmountForms(double value, bool balance)
    : value_(value),
      balance_(balance),
      // Within it the number needs no exact conversion and the text no overflow form.
      common_(std::fabs(value) < 1e9 && (!balance || (value >= -DISPLAY_LIMIT && value <= DISPLAY_LIMIT))) {
    if (common_) ::AppendTwoDecimals(cents_, value);
}

void AmountForms::AppendNumber(ExportOutput& out) const {
    if (!common_) return AppendJsonAmount(out, value_);
    std::string_view text = cents_;
    while (text.back() == '0') text.remove_suffix(1);
    if (text.back() == '.') text.remove_suffix(1);
    out.Append(text == "-0" ? "0" : text);  // a value that rounds to no cents has no sign either
}

void AmountForms::AppendText(ExportOutput& out) const {
    if (!common_) return AppendJsonString(out, balance_ ? BalanceDisplay(value_) : AmountDisplay(value_));
    // Digits, a sign, a point and commas: nothing JSON escapes.
    out.Put('"');
    if (balance_ || value_ != 0.0) {  // a payment or deposit of nothing shows nothing
        std::string text = cents_;
        out.Append(AddCommas(text));
    }
    out.Put('"');
}

void AppendInteger(ExportOutput& out, uint32_t value) {
    char buffer[12];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;  // ten digits always fit
    out.Append(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void AppendTwoDecimals(ExportOutput& out, double value) {
    // The scratch keeps its capacity, so the texts cost no allocation.
    static std::string scratch;
    scratch.clear();
    ::AppendTwoDecimals(scratch, value);
    out.Append(scratch);
}
