// brassleaf-import: transactions from QIF, OFX or CSV into a new or an existing account.
#pragma once

#include <string>
#include <vector>

// Runs the tool over `args` (without the program name); the report goes to `report`. Answers 0
// when the import (or the dry run) went through; otherwise every reason has been reported
// through the message sink, nothing has been written, and 1 is answered.
int RunImport(const std::vector<std::string>& args, std::string* report);
