// Printing in the vocabulary of the program's code above this layer: pages described as texts
// and lines in points (1/72 inch) from the top left of the paper, drawn on a printer the user
// chooses or into a PDF file. The fonts are the layer's: Arial (or its metric twin) at the sizes
// given. Everything here is called on the program's one thread (the GUI thread, or a tool's
// main thread, where the layer makes its own offscreen application); documents are not shared
// between threads.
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
    double x;          // left edge of the text's box
    double y;          // baseline
    double width;      // the box; a text wider than it is cut with an ellipsis, never wrapped
    std::string text;  // Windows-1252
    TextAlign align = TextAlign::Left;
    double size = 9.0;  // points
    bool bold = false;
};

struct PrintLine {  // a straight line half a point wide, from (x1, y1) to (x2, y2)
    double x1, y1, x2, y2;
};

struct PrintPage {
    std::vector<PrintText> texts;
    std::vector<PrintLine> lines;
};

// A document being printed, page after page. Nothing is reported as printed until Finish
// answers true; Abort (or destroying an unfinished document) leaves no output behind where the
// layer can take it back (a PDF file is written beside its name and renamed at the end; a PDF
// file chosen in the print dialog is removed). The calls write to the disk or the printer
// system and may block while they do.
class PrintDocument {
  public:
    virtual ~PrintDocument() = default;
    // The paper pages are laid out on: the size asked for, or the printer's whole sheet.
    virtual PaperSize Paper() const = 0;
    // Draws one more page. False: the printer or file failed, now or earlier; once one call has
    // failed every later one fails too, and Error says why.
    virtual bool Page(const PrintPage& page) = 0;
    // Ends the document: true once every page has reached the printer or the PDF file has its
    // name (an older file of that name is replaced). False: the document did not come out whole
    // and Error says why; OpenPdfDocument's file is then gone, while a PDF file chosen in the
    // print dialog stays until Abort. Call it once.
    virtual bool Finish() = 0;
    // Gives the document up; nothing is left where the layer can take it back. Cannot fail.
    virtual void Abort() = 0;
    // What went wrong first, in a sentence for the message the user sees; empty while nothing has.
    virtual std::string Error() const = 0;
};

// The desktop's print dialog over `owner` (any installed printer, or a PDF file); nullptr when
// the user cancels it. `job` names the job in the printer's queue (and, with no printer
// installed, the PDF file offered in the working folder). Blocks in the dialog's modal loop until
// the user closes it; GUI thread only, after InitApplication. The document answered may already
// have failed to start: its first Page then says so.
std::unique_ptr<PrintDocument> ChoosePrinter(WindowHandle owner, const std::string& job);
// A PDF file at `path` on paper of `paper` size; nullptr with `error` set when it cannot be
// made (`error`, when not null, then holds the reason). The file is written as PATH.part and
// takes its name at Finish. Usable without a window (a tool's own offscreen application is made
// when needed, and lives until the process ends).
std::unique_ptr<PrintDocument> OpenPdfDocument(const std::string& path, PaperSize paper, std::string* error);

}  // namespace platform
