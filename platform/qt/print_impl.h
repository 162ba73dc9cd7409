// What the printer and the PDF file share: drawing pages in points on a paged device. Private
// to platform/qt; used on the one thread that prints, and the drawing itself never blocks.
#pragma once

#include <QPagedPaintDevice>
#include <QPainter>
#include <string>

#include "platform/print.h"

namespace platform {

// Draws the page's lines, then its texts, with `painter` scaled so that one unit is one point.
void Draw(QPainter& painter, const PrintPage& page);

class QtDocument : public PrintDocument {
  public:
    PaperSize Paper() const override { return paper_; }
    bool Page(const PrintPage& page) override;
    std::string Error() const override { return error_; }

  protected:
    // Begins painting on `device` (which the subclass owns and keeps alive); false, with the
    // document failed, when the device cannot be painted on.
    bool Start(QPagedPaintDevice* device, PaperSize paper);
    // Marks the document failed; the first reason given is the one kept. Always answers false.
    bool Fail(const std::string& why);
    // Ends the painting; true only when it ended well and nothing had failed before.
    bool EndPainting();

    QPagedPaintDevice* device_ = nullptr;
    QPainter painter_;
    PaperSize paper_{};
    int pages_ = 0;
    bool failed_ = false;
    std::string error_;
};

}  // namespace platform
