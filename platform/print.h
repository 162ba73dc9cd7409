// Printing in the vocabulary of the system above: pages described as texts and lines in points
// (1/72 inch) from the top left of the paper, drawn on a printer the user chooses or into a PDF
// file. The fonts are the layer's: Arial (or its metric twin) at the sizes given.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/message.h"

namespace platform {

struct PaperSize {
    double width;   // points
    double height;  // points
};
inline constexpr PaperSize PAPER_A4{595.28, 841.89};
inline constexpr PaperSize PAPER_LETTER{612.0, 792.0};

enum class TextAlign { Left, Right, Centre };

struct PrintText {
    double x;      // left edge of the text's box
    double y;      // baseline
    double width;  // the box; a text wider than it is cut with an ellipsis, never wrapped
    std::string text;  // Windows-1252
    TextAlign align = TextAlign::Left;
    double size = 9.0;  // points
    bool bold = false;
};

struct PrintLine {
    double x1, y1, x2, y2;
};

struct PrintPage {
    std::vector<PrintText> texts;
    std::vector<PrintLine> lines;
};

// A document being printed, page after page. Nothing is reported as printed until Finish
// answers true; Abort (or destroying an unfinished document) leaves no output behind where the
// layer can take it back (a PDF file is written beside its name and renamed at the end).
class PrintDocument {
public:
    virtual ~PrintDocument() = default;
    virtual PaperSize Paper() const = 0;
    virtual bool Page(const PrintPage& page) = 0;  // false: the printer or file failed
    virtual bool Finish() = 0;
    virtual void Abort() = 0;
    // What went wrong, for the message the user sees.
    virtual std::string Error() const = 0;
};

// The desktop's print dialog over `owner` (any installed printer, or a PDF file); nullptr when
// the user cancels it. `job` names the job in the printer's queue.
std::unique_ptr<PrintDocument> ChoosePrinter(WindowHandle owner, const std::string& job);
// A PDF file at `path` on paper of `paper` size; nullptr with `error` set when it cannot be
// made. Usable without a window (a tool's own offscreen application is made when needed).
std::unique_ptr<PrintDocument> OpenPdfDocument(const std::string& path, PaperSize paper, std::string* error);

}  // namespace platform
