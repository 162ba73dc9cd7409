// The three readers: each takes the whole input (UTF-8, byte-order mark removed, any line ends)
// and answers what it found, with the lines it could not read.
#pragma once

#include <string>

#include "tools/import/import_data.h"

ImportData ReadQif(const std::string& text, DateOrder order);
ImportData ReadOfx(const std::string& text);
ImportData ReadCsv(const std::string& text, DateOrder order);
