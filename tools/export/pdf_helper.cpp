// Finding and starting the print helper.
#include "tools/export/pdf_helper.h"

#include <filesystem>

#include "platform/message.h"
#include "platform/process.h"

#ifdef BRASSLEAF_PDF_HELPER
const bool kPdfHelperBuilt = true;
#else
const bool kPdfHelperBuilt = false;
#define BRASSLEAF_PDF_HELPER "brassleaf-export-pdf"
#define BRASSLEAF_INSTALLED_PDF_HELPER_FOLDER "."
#endif

std::string PdfHelperPath() {
    const std::string folder = platform::OwnProgramFolder();
    const std::string beside = folder + BRASSLEAF_PDF_HELPER;
    // With an error code exists() does not throw; a failed check counts as not found.
    std::error_code ignored;
    if (std::filesystem::exists(beside, ignored)) return beside;
    // Returned without checking that it exists; a missing helper shows up when it is started.
    return (std::filesystem::path(folder) / BRASSLEAF_INSTALLED_PDF_HELPER_FOLDER / BRASSLEAF_PDF_HELPER)
        .lexically_normal()
        .string();
}

int RunPdfHelper(const std::vector<std::string>& args) {
    const std::string helper = PdfHelperPath();
    std::string error;
    const int status = platform::RunProgramAndWait(helper, args, &error);
    // The helper's own status, failures included, passes through without a second message.
    if (status >= 0) return status;
    platform::ToolMessage("The pdf is written by " + helper + ", but " + error + ".", "brassleaf-export");
    return 1;
}
