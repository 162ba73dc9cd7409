#include <cstdio>
#include <string>
#include <vector>

#include "tools/export/export_command.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string out;
    int status = RunExport(args, &out);
    if (status == 0) {
        if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
            std::perror("brassleaf-export");
            return 1;
        }
    }
    return status;
}
