// A configuration built without Qt has no pdf format: the option is refused before this runs.
#include "platform/message.h"
#include "tools/export/export_writers.h"

const bool kPdfBuilt = false;

int WritePdf(const PdfRequest&, Date&, bool) {
    platform::MessageBox(nullptr, "this brassleaf-export was built without the pdf format", "brassleaf-export",
                         platform::MB_OK);
    return 1;
}
