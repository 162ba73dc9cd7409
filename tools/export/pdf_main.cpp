// brassleaf-export-pdf's entry point: the export with the print library, started by the tool.
#include "tools/export/export_command.h"
#include "tools/export/export_writers.h"

int main(int argc, char** argv) { return RunExportProgram(argc, argv, WritePdf); }
