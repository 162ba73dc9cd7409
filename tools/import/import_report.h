// What brassleaf-import tells: the refusals, through the message sink, and the report of what
// it did, on standard output.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/import/import_data.h"

// A refusal or failure, through the message sink, in UTF-8 as the terminal shows it.
void Tell(const std::string& text);

// Every line that could not be read, named with the file; true when there was any. Lines of
// one kind of problem are told once, with their count and the first of them.
bool Refuse(const std::string& input, const std::vector<Problem>& problems);

// "1 transaction", "2 transactions".
std::string Counted(std::size_t n, const char* thing);
// YYYY-MM-DD of a YYYYMMDD date.
std::string IsoDate(const std::string& yyyymmdd);
// An amount as the register shows a balance: "1,234.56", "-7.00".
std::string Money(double value);
