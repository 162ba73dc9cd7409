// The print service on Qt's print support: the same page drawing for a printer and a PDF file.
#include "platform/print.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QString>
#include <cstdio>
#include <filesystem>

#include "platform/cp1252.h"
#include "platform/qt/print_impl.h"

namespace platform {
namespace {

QString Text(const std::string& cp1252) { return QString::fromUtf8(Cp1252ToUtf8(cp1252)); }

}  // namespace

// Draws one page in points on any paged device: the painter is scaled so that one unit is one
// point from the paper's top left, and fonts are sized in those units.
void Draw(QPainter& painter, const PrintPage& page) {
    QPen pen(Qt::black);
    pen.setWidthF(0.5);
    painter.setPen(pen);
    for (const PrintLine& l : page.lines) painter.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
    for (const PrintText& t : page.texts) {
        QFont font("Arial");
        font.setPixelSize(static_cast<int>(t.size + 0.5));
        font.setBold(t.bold);
        painter.setFont(font);
        const QFontMetricsF metrics(font, painter.device());
        const QString shown = metrics.elidedText(Text(t.text), Qt::ElideRight, t.width);
        const double w = metrics.horizontalAdvance(shown);
        double x = t.x;
        if (t.align == TextAlign::Right) x = t.x + t.width - w;
        if (t.align == TextAlign::Centre) x = t.x + (t.width - w) / 2;
        painter.drawText(QPointF(x, t.y), shown);
    }
}

void ScaleToPoints(QPainter& painter, QPagedPaintDevice& device) {
    // Device units per point; the paint rectangle starts at the paper's corner (full page mode).
    painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
}

bool QtDocument::Page(const PrintPage& page) {
    if (failed_) return false;
    if (pages_ > 0 && !device_->newPage()) return Fail("The printer did not take the next page.");
    if (!painter_.isActive()) return Fail("The printer could not be started.");
    Draw(painter_, page);
    ++pages_;
    return true;
}

bool QtDocument::Start(QPagedPaintDevice* device, PaperSize paper) {
    device_ = device;
    paper_ = paper;
    if (!painter_.begin(device)) return Fail("The printer could not be started.");
    ScaleToPoints(painter_, *device);
    return true;
}

bool QtDocument::Fail(const std::string& why) {
    failed_ = true;
    if (error_.empty()) error_ = why;
    return false;
}

bool QtDocument::EndPainting() {
    if (!painter_.isActive()) return false;
    return painter_.end() && !failed_;
}

namespace {

// A PDF file is written beside its name and takes the name only when complete.
class PdfDocument : public QtDocument {
  public:
    PdfDocument(const std::string& path, PaperSize paper) : path_(path), temp_(path + ".part") {
        writer_ = std::make_unique<QPdfWriter>(QString::fromStdString(temp_));
        writer_->setPageSize(QPageSize(QSizeF(paper.width, paper.height), QPageSize::Point));
        writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
        writer_->setResolution(1200);
        writer_->setTitle("Brassleaf");
        writer_->setCreator("Brassleaf");
        Start(writer_.get(), paper);
    }
    ~PdfDocument() override {
        if (!finished_) Abort();
    }
    bool Finish() override {
        const bool painted = EndPainting();
        writer_.reset();
        std::error_code ec;
        if (!painted || !std::filesystem::exists(temp_, ec)) {
            Fail("The PDF file could not be written.");
            std::filesystem::remove(temp_, ec);
            return false;
        }
        std::filesystem::rename(temp_, path_, ec);
        if (ec) {
            Fail("The PDF file could not be written: " + ec.message() + ".");
            std::filesystem::remove(temp_, ec);
            return false;
        }
        finished_ = true;
        return true;
    }
    void Abort() override {
        if (painter_.isActive()) painter_.end();
        writer_.reset();
        std::error_code ec;
        std::filesystem::remove(temp_, ec);
        finished_ = true;
    }

  private:
    std::string path_;
    std::string temp_;
    std::unique_ptr<QPdfWriter> writer_;
    bool finished_ = false;
};

// A tool that prints has no application of its own: one is made, offscreen, for the fonts.
void EnsureApplication() {
    if (QGuiApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "brassleaf";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

}  // namespace

std::unique_ptr<PrintDocument> OpenPdfDocument(const std::string& path, PaperSize paper, std::string* error) {
    EnsureApplication();
    auto document = std::make_unique<PdfDocument>(path, paper);
    if (!document->Error().empty()) {
        if (error) *error = document->Error();
        document->Abort();
        return nullptr;
    }
    return document;
}

}  // namespace platform
