// What the printer and the PDF file share: drawing pages in points on a paged device.
#pragma once

#include <QPagedPaintDevice>
#include <QPainter>

#include <string>

#include "platform/print.h"

namespace platform {

void Draw(QPainter& painter, const PrintPage& page);

class QtDocument : public PrintDocument {
public:
    PaperSize Paper() const override { return paper_; }
    bool Page(const PrintPage& page) override;
    std::string Error() const override { return error_; }

protected:
    bool Start(QPagedPaintDevice* device, PaperSize paper);
    bool Fail(const std::string& why);
    bool EndPainting();

    QPagedPaintDevice* device_ = nullptr;
    QPainter painter_;
    PaperSize paper_{};
    int pages_ = 0;
    bool failed_ = false;
    std::string error_;
};

}  // namespace platform
