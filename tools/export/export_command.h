// brassleaf-export [--format json|csv|qif] [--view all|current] [--date-format 0..3] FILE
#pragma once

#include <string>
#include <vector>

#include "tools/export/export_output.h"

// Runs the tool over `args` (without the program name), writing the export to `out` as it goes.
// Answers 0 on success; otherwise the error has been reported through the message sink (a file
// error naming the file) and 1 is answered. "--help" writes the usage to `out` and answers 0.
int RunExport(const std::vector<std::string>& args, ExportOutput& out);

// What the tool says when memory cannot be had.
inline constexpr const char* EXPORT_NO_MEMORY_TEXT = "There is not enough memory to open this account.";
