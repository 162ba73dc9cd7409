// The print helper: brassleaf-export-pdf, a program of its own that links the print library, so
// that brassleaf-export's text formats never load it. The tool hands a pdf's whole command line
// to the helper, which runs the same export with WritePdf.
#pragma once

#include <string>
#include <vector>

// False in a build without the print library: there is no helper, and no pdf format.
extern const bool kPdfHelperBuilt;

// The helper's file: beside the running program (as in the build), else where the install puts
// it, found from the program's own folder whatever the prefix.
std::string PdfHelperPath();

// Runs the helper over `args` (the tool's command line without its name) and answers its status;
// when it cannot be started or does not end by itself, that is shown and 1 is answered.
int RunPdfHelper(const std::vector<std::string>& args);
