// The export's programs over their command lines: the tool, and the print helper.
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/message.h"
#include "tools/export/export_command.h"

int RunExportProgram(int argc, char** argv, PdfWriter write_pdf) {
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        ExportOutput out(
            [](std::string_view piece) { return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size(); });
        int status = RunExport(args, out, write_pdf);
        if (!out.Flush() || std::fflush(stdout) != 0) {
            std::perror("brassleaf-export");
            return 1;
        }
        return status;
    } catch (const std::bad_alloc&) {
        // Not a crash: the account is simply larger than the memory this process may have.
        platform::MessageBox(nullptr, EXPORT_NO_MEMORY_TEXT, "File Error", platform::MB_OK);
        return 1;
    }
}
