// The table of formats and the detection that chooses among them.
#include "tools/import/formats.h"

#include <algorithm>
#include <array>

#include "tools/import/readers.h"

namespace {

bool AnyFile(std::string_view) { return true; }

constexpr std::array<FormatRow, 3> kFormats = {{
    {"QIF", "qif", LooksLikeQif, ReadQif, MostQifTransactions},
    {"OFX", "ofx", LooksLikeOfx, ReadOfx, MostOfxTransactions},
    {"CSV", "csv", AnyFile, ReadCsv, MostCsvTransactions},
}};

// Detection looks no further than this, so a file's transactions never decide its format.
constexpr std::size_t kOpening = 4096;

}  // namespace

std::span<const FormatRow> Formats() { return kFormats; }

const FormatRow* FormatNamed(std::string_view option) {
    const auto row =
        std::find_if(kFormats.begin(), kFormats.end(), [&](const FormatRow& f) { return f.option == option; });
    return row == kFormats.end() ? nullptr : &*row;
}

const FormatRow& DetectFormat(std::string_view text) {
    const std::string_view opening = text.substr(0, kOpening);
    return *std::find_if(kFormats.begin(), kFormats.end(), [&](const FormatRow& f) { return f.detect(opening); });
}

std::string FormatOptions() {
    std::string text;
    for (std::size_t i = 0; i < kFormats.size(); ++i)
        text.append(i == 0 ? "" : i + 1 == kFormats.size() ? " or " : ", ").append(kFormats[i].option);
    return text;
}
