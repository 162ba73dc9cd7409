// The formats the import reads: one row each, so a new one is a row and a reader.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "tools/import/import_data.h"

struct FormatRow {
    std::string_view name;    // as the report names it: "QIF"
    std::string_view option;  // as --format names it: "qif"
    // Whether a file's opening is of this format; the last row takes any file.
    bool (*detect)(std::string_view opening);
    ImportData (*read)(const std::string& text, const ReadOptions& options, const TransactionSink& take);
    std::size_t (*most)(const std::string& text);  // transactions the text can hold at most
};

// In the order they are tried on a file.
std::span<const FormatRow> Formats();
// The row --format names, or none.
const FormatRow* FormatNamed(std::string_view option);
// The row whose detection the file's opening meets first.
const FormatRow& DetectFormat(std::string_view text);
// "qif, ofx or csv", for the usage and messages.
std::string FormatOptions();
