// The export's output: text passed through to standard output in large blocks.
#include "tools/export/export_output.h"

#include <utility>

ExportOutput::ExportOutput(Sink sink, std::size_t piece)
    : sink_(std::move(sink)), piece_(piece == 0 ? 1 : piece), buffer_(new char[piece_]) {}

void ExportOutput::Pass(std::string_view text) {
    if (ok_ && !sink_(text)) ok_ = false;
}

void ExportOutput::Spill() {
    if (used_ > 0) Pass(std::string_view(buffer_.get(), used_));
    used_ = 0;
}

bool ExportOutput::Flush() {
    Spill();
    return ok_;
}
