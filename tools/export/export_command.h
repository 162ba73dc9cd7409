// brassleaf-export [--format json|csv|qif] [--view all|current] [--date-format 0..3] FILE
#pragma once

#include <string>
#include <vector>

// Runs the tool over `args` (without the program name). On success the text to print goes to
// `out` and 0 is answered; errors have been reported through the message sink and 1 is answered.
int RunExport(const std::vector<std::string>& args, std::string* out);
