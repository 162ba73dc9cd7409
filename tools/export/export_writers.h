// The three text formats, written as the account is read, and the printed account's request.
#pragma once

#include <string>

#include "platform/print.h"
#include "tools/export/export_output.h"
#include "tools/export/exported_account.h"

class Date;

// Every transaction in file order, each marked visible or not in the view. Each answers false
// once a failed read of the account has been shown (what was written stays written).
bool WriteJson(ExportOutput& out, ExportedAccount& account, Date& date);
// The dated transactions the view shows.
bool WriteCsv(ExportOutput& out, ExportedAccount& account);
bool WriteQif(ExportOutput& out, ExportedAccount& account);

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
