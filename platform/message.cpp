// The message box sinks: the window's, standard error's, and the tests' recording one.
#include "platform/message.h"

#include <cstdio>
#include <utility>

#include "platform/cp1252.h"

namespace platform {
namespace {

// Routes each box and beep to one process-wide sink, or to a fallback when none is installed.
// MessageBox, AskChoice and ToolMessage differ only in the request they build; each hands it to
// the current sink, or to StandardErrorSink if that is empty. The sinks live in function-local
// statics, made on first use. RecordingSink swaps itself in through the same setters and holds the
// sinks it displaced until it ends.
MessageSink& CurrentSink() {
    static MessageSink sink;
    return sink;
}

BeepSink& CurrentBeep() {
    static BeepSink sink;
    return sink;
}

// The low four bits hold the button kind; icon and default-button bits are masked off, so MB_YESNO
// with MB_DEFBUTTON2 (0x104) still gives IDNO.
int DefaultAnswer(uint32_t flags) { return (flags & 0x0F) == MB_YESNO ? IDNO : IDOK; }

}  // namespace

int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption, uint32_t flags) {
    MessageRequest request{owner, text, caption, flags};
    const MessageSink& sink = CurrentSink();
    return sink ? sink(request) : StandardErrorSink(request);
}

int ToolMessage(const std::string& utf8_text, const std::string& utf8_caption) {
    MessageRequest request{nullptr, utf8_text, utf8_caption, MB_OK};
    request.utf8 = true;
    const MessageSink& sink = CurrentSink();
    return sink ? sink(request) : StandardErrorSink(request);
}

int AskChoice(WindowHandle owner, const std::string& text, const std::string& caption, const std::string& yes_label,
              const std::string& no_label, uint32_t flags) {
    // Clears the caller's button kind before setting Yes/No: 0x130 becomes 0x134.
    MessageRequest request{owner, text, caption, (flags & ~0x0Fu) | MB_YESNO, yes_label, no_label};
    const MessageSink& sink = CurrentSink();
    return sink ? sink(request) : StandardErrorSink(request);
}

void MessageBeep() {
    const BeepSink& sink = CurrentBeep();
    if (sink) sink();
}

MessageSink SetMessageSink(MessageSink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

BeepSink SetBeepSink(BeepSink sink) { return std::exchange(CurrentBeep(), std::move(sink)); }

int StandardErrorSink(const MessageRequest& request) {
    if (request.utf8)
        std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", Cp1252ToUtf8(request.caption).c_str(), Cp1252ToUtf8(request.text).c_str());
    return DefaultAnswer(request.flags);
}

RecordingSink::RecordingSink() {
    // The lambda keeps a pointer to this recorder, so the recorder must not move or end while it
    // is installed.
    previous_message_ = SetMessageSink([this](const MessageRequest& request) {
        boxes_.push_back(request);
        if (answers_.empty()) return DefaultAnswer(request.flags);
        int answer = answers_.front();
        answers_.erase(answers_.begin());
        return answer;
    });
    previous_beep_ = SetBeepSink([this] { ++beeps_; });
}

RecordingSink::~RecordingSink() {
    SetMessageSink(std::move(previous_message_));
    SetBeepSink(std::move(previous_beep_));
}

}  // namespace platform
