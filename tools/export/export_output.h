// Where the export goes: a buffer that hands its bytes on in large pieces, so an account of any
// size streams out without ever being held whole in memory.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

class ExportOutput {
  public:
    // The sink takes each full piece and answers false when it could not; the output then
    // stops taking bytes and ok() turns false.
    using Sink = std::function<bool(std::string_view)>;
    explicit ExportOutput(Sink sink, std::size_t piece = std::size_t{1} << 16);

    // The texts are short and many: they are copied in place, and the buffer handed on only
    // when the next one would not fit.
    void Append(std::string_view text) {
        if (text.size() > piece_ - used_) {
            Spill();
            if (text.size() > piece_) return Pass(text);
        }
        std::memcpy(buffer_.get() + used_, text.data(), text.size());
        used_ += text.size();
    }
    // A literal's copy is sized when compiled, so it costs no call.
    template <std::size_t N>
    void AppendLiteral(const char (&text)[N]) {
        constexpr std::size_t size = N - 1;
        if (size > piece_ - used_) return Append(std::string_view(text, size));
        std::memcpy(buffer_.get() + used_, text, size);
        used_ += size;
    }
    void Put(char c) {
        if (used_ == piece_) Spill();
        buffer_[used_++] = c;
    }
    // Hands on what is buffered; answers ok().
    bool Flush();
    bool ok() const { return ok_; }

  private:
    void Spill();
    void Pass(std::string_view text);

    Sink sink_;
    std::size_t piece_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    bool ok_ = true;
};
