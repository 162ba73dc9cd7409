// brassleaf-export [--format json|csv|qif|pdf] [--view all|current] [--date-format 0..3] FILE
#pragma once

#include <string>
#include <vector>

#include "tools/export/export_output.h"

struct PdfRequest;
class Date;

// What writes a pdf of the account once it has been read and balanced (WritePdf, in the print
// helper); a program without one hands a pdf's command line to the helper.
using PdfWriter = int (*)(const PdfRequest& request, Date& date, bool hide_reconciled);

// Runs the tool over `args` (without the program name), writing the export to `out` as it goes.
// Answers 0 on success; otherwise the error has been reported through the message sink (a file
// error naming the file) and 1 is answered. "--help" writes the usage to `out` and answers 0.
// Without `write_pdf`, "--format pdf" runs the print helper over the same `args` and answers its
// status.
int RunExport(const std::vector<std::string>& args, ExportOutput& out, PdfWriter write_pdf = nullptr);

// A whole program's run over its command line: the export streamed to standard output, which
// must take it all; the status to end with.
int RunExportProgram(int argc, char** argv, PdfWriter write_pdf);

// What the tool says when memory cannot be had.
inline constexpr const char* EXPORT_NO_MEMORY_TEXT = "There is not enough memory to open this account.";
