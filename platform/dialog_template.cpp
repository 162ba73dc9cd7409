/*
 * Turns the bytes of a dialog template into a DialogTemplate. ReadDialogTemplate drives one
 * TemplateReader through the header and then through ReadItem for each counted control, so the
 * order of the reads is the layout itself. A failure sticks in the reader, which lets the fields
 * be read without a check after each; the result is judged once at the end.
 */
#include "platform/dialog_template.h"

namespace platform {
namespace {

// Reads from the template's start; a read that would reach `size` fails, and every read after
// a failure answers 0 without looking at the bytes.
class TemplateReader {
  public:
    TemplateReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    bool ok() const { return ok_; }
    std::size_t at() const { return at_; }
    uint16_t Word() {
        // `at_` never passes `size_`, so the subtraction cannot wrap, as `at_ + 2` could.
        if (!ok_ || size_ - at_ < 2) return Fail(), 0;
        const auto v = static_cast<uint16_t>(data_[at_] | (data_[at_ + 1] << 8));
        at_ += 2;
        return v;
    }
    uint32_t Dword() {
        // The low word is read in a statement of its own, because the order of two reads inside
        // one expression is not fixed.
        const uint32_t lo = Word();
        return lo | (static_cast<uint32_t>(Word()) << 16);
    }
    std::string String() {
        std::string s;
        // A failed Word also answers 0, so a text without its terminator ends the loop instead of
        // running on.
        for (uint16_t c = Word(); ok_ && c != 0; c = Word()) s += static_cast<char>(c & 0xFF);
        return s;
    }
    // Past the end is a failure here, so that `at_` never passes `size_`.
    void AlignDword() {
        // Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
        const std::size_t aligned = (at_ + 3) & ~std::size_t{3};
        if (aligned > size_) return Fail();
        at_ = aligned;
    }

  private:
    void Fail() { ok_ = false; }
    const unsigned char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

DialogTemplateItem ReadItem(TemplateReader& in) {
    DialogTemplateItem item{};
    in.AlignDword();
    item.style = in.Dword();
    item.ex_style = in.Dword();
    item.x = in.Word();
    item.y = in.Word();
    item.cx = in.Word();
    item.cy = in.Word();
    // The cast keeps the sign: 0xFFFF becomes -1.
    item.id = static_cast<int16_t>(in.Word());
    item.cls = in.String();
    item.text = in.String();
    item.creation_data = in.Word();
    return item;
}

}  // namespace

std::optional<DialogTemplate> ReadDialogTemplate(const void* data, std::size_t size) {
    if (data == nullptr) return std::nullopt;
    TemplateReader in(static_cast<const unsigned char*>(data), size);
    DialogTemplate t{};
    t.style = in.Dword();
    t.ex_style = in.Dword();
    const uint16_t count = in.Word();
    t.x = static_cast<int16_t>(in.Word());
    t.y = static_cast<int16_t>(in.Word());
    t.cx = in.Word();
    t.cy = in.Word();
    t.menu = in.String();
    t.cls = in.String();
    t.caption = in.String();
    // Testing the reader here stops a large count at the first item that does not fit.
    for (uint16_t i = 0; i < count && in.ok(); ++i) t.items.push_back(ReadItem(in));
    if (!in.ok()) return std::nullopt;
    t.length = in.at();
    return t;
}

}  // namespace platform
