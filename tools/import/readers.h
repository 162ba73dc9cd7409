// The readers, one for each format: each takes the whole input (UTF-8 with '\n' line ends, as
// the decoding leaves it), hands each transaction to `take` in the input's order, and answers
// what else it found, with the lines it could not read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tools/import/import_data.h"

// A file may hold several accounts: `options.account` names the one taken (an account's name,
// or its number in OFX), and where it is empty the first is.
ImportData ReadQif(const std::string& text, const ReadOptions& options, const TransactionSink& take);
ImportData ReadOfx(const std::string& text, const ReadOptions& options, const TransactionSink& take);
ImportData ReadCsv(const std::string& text, const ReadOptions& options, const TransactionSink& take);

// Whether a file's opening (its first few kilobytes) is of the format.
bool LooksLikeQif(std::string_view opening);
bool LooksLikeOfx(std::string_view opening);

// At least as many transactions as a reader can take from `text`, found without reading it:
// room reserved for them is only touched as they come.
std::size_t MostQifTransactions(const std::string& text);
std::size_t MostOfxTransactions(const std::string& text);
std::size_t MostCsvTransactions(const std::string& text);
