// brassleaf-import's entry point.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "platform/message.h"
#include "tools/import/import_command.h"

// Hands the arguments after the program's name to RunImport, prints the report it fills on
// standard output and returns its status; running out of memory becomes a message and status 1.
int main(int argc, char** argv) {
    try {
        std::string report;
        const int status = RunImport(std::vector<std::string>(argv + 1, argv + argc), &report);
        std::fputs(report.c_str(), stdout);
        return status;
    } catch (const std::bad_alloc&) {
        platform::MessageBox(nullptr, "there is not enough memory for the import", "brassleaf-import", platform::MB_OK);
        return 1;
    }
}
