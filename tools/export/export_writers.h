// The three text formats, written straight from acct_header and the list as they stand after
// one balance pass, and the printed account's request.
#pragma once

#include <string>

#include "platform/print.h"
#include "tools/export/export_output.h"

class Date;

// Every transaction in file order, each marked visible or not in the view.
void WriteJson(ExportOutput& out, Date& date, bool view_all, int status);
// The dated transactions the view shows.
void WriteCsv(ExportOutput& out);
void WriteQif(ExportOutput& out);

// The printed account as a PDF file.
struct PdfRequest {
    std::string output;
    std::string from;  // YYYYMMDD or empty
    std::string to;
    platform::PaperSize paper = platform::PAPER_A4;
};
// Lays out the pages and writes them: linked only into the print helper (pdf_writer.cpp), since
// it needs the print library. Answers 0 when the file is complete; otherwise the failure has
// been shown and 1 is answered.
int WritePdf(const PdfRequest& request, Date& date, bool hide_reconciled);
