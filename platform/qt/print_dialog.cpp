// The desktop's print dialog and the printer it gives.
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <filesystem>

#include "platform/qt/print_impl.h"
#include "platform/qt/test_hooks.h"
#include "platform/qt/window_impl.h"

namespace platform {
namespace {

class PrinterDocument : public QtDocument {
  public:
    explicit PrinterDocument(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {
        printer_->setFullPage(true);
        const QRectF r = printer_->pageLayout().fullRectPoints();
        Start(printer_.get(), PaperSize{r.width(), r.height()});
    }
    ~PrinterDocument() override {
        if (!done_) Abort();
    }
    bool Finish() override {
        done_ = true;
        if (!EndPainting()) return Fail("The printer did not take the document.");
        if (printer_->printerState() == QPrinter::Error) return Fail("The printer reported an error.");
        return true;
    }
    void Abort() override {
        done_ = true;
        printer_->abort();
        if (painter_.isActive()) painter_.end();
        // A PDF chosen in the dialog must not stay behind half written.
        if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
            std::error_code ec;
            std::filesystem::remove(printer_->outputFileName().toStdString(), ec);
        }
    }

  private:
    std::unique_ptr<QPrinter> printer_;
    bool done_ = false;
};

}  // namespace

namespace test {

PrinterChoiceHook& PrinterChoice() {
    static PrinterChoiceHook hook;
    return hook;
}

void SetPrinterChoiceHook(PrinterChoiceHook hook) { PrinterChoice() = std::move(hook); }

}  // namespace test

std::unique_ptr<PrintDocument> ChoosePrinter(WindowHandle owner, const std::string& job) {
    if (test::PrinterChoice()) return test::PrinterChoice()();
    HWND window = static_cast<HWND>(owner);
    QWidget* parent = IsWindow(window) ? window->widget->window() : nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(FromCp1252(job));
    // With no printer installed the dialog offers a PDF file: named after the job, in the
    // working folder, where the accounts are.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        printer->setOutputFileName(QDir::current().absoluteFilePath(FromCp1252(job) + ".pdf"));
    QPrintDialog dialog(printer.get(), parent);
    dialog.setWindowTitle("Print");
    KeepToCloseBox(&dialog);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    ReactivateMain();
    if (!chosen) return nullptr;
    return std::make_unique<PrinterDocument>(std::move(printer));
}

}  // namespace platform
