// brassleaf-export's entry point. It links no print library: a pdf is the helper's.
#include "tools/export/export_command.h"

int main(int argc, char** argv) { return RunExportProgram(argc, argv, nullptr); }
