// The three text formats, written straight from acct_header and the list as they stand after
// one balance pass.
#pragma once

#include "tools/export/export_output.h"

class Date;

// Every transaction in file order, each marked visible or not in the view.
void WriteJson(ExportOutput& out, Date& date, bool view_all, int status);
// The dated transactions the view shows.
void WriteCsv(ExportOutput& out);
void WriteQif(ExportOutput& out);
