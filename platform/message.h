// The one way the system shows a message box, and the default beep. Where the box appears is a
// sink chosen by the program: the window shows it, command-line tools print it, tests record it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

using WindowHandle = void*;  // an owner window; nullptr for a box without owner

inline constexpr uint32_t MB_OK = 0x00;
inline constexpr uint32_t MB_YESNO = 0x04;
inline constexpr uint32_t MB_ICONQUESTION = 0x20;
inline constexpr uint32_t MB_ICONWARNING = 0x30;
inline constexpr uint32_t MB_DEFBUTTON2 = 0x100;  // the second button (No) is the default
inline constexpr uint32_t MB_ICONINFORMATION = 0x40;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

struct MessageRequest {
    WindowHandle owner;
    std::string text;     // Windows-1252
    std::string caption;  // Windows-1252
    uint32_t flags;
    // A Yes/No question may name its two answers by what they do; empty: "Yes" and "No".
    std::string yes_label = {};
    std::string no_label = {};
};

// A sink shows the box and answers IDOK, IDYES or IDNO.
using MessageSink = std::function<int(const MessageRequest&)>;
using BeepSink = std::function<void()>;

int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
               uint32_t flags);
// A Yes/No question whose buttons say what each answer does (IDYES for the first, IDNO for the
// second); `flags` adds the icon and the default button to MB_YESNO.
int AskChoice(WindowHandle owner, const std::string& text, const std::string& caption, const std::string& yes_label,
              const std::string& no_label, uint32_t flags);
void MessageBeep();

// Installs a sink and answers the one it replaces. With no sink installed, boxes go to
// standard error and answer as the standard-error sink does.
MessageSink SetMessageSink(MessageSink sink);
BeepSink SetBeepSink(BeepSink sink);

// For tools: prints "caption: text" to standard error; a Yes/No question answers No.
int StandardErrorSink(const MessageRequest& request);

// For tests: keeps every box in order and answers from a queue (IDOK, or IDNO for a
// question, when the queue is empty). Installs itself for its lifetime.
class RecordingSink {
public:
    RecordingSink();
    ~RecordingSink();
    RecordingSink(const RecordingSink&) = delete;
    RecordingSink& operator=(const RecordingSink&) = delete;

    void Answer(int answer) { answers_.push_back(answer); }
    const std::vector<MessageRequest>& boxes() const { return boxes_; }
    int beeps() const { return beeps_; }
    void Clear() {
        boxes_.clear();
        beeps_ = 0;
    }

private:
    std::vector<MessageRequest> boxes_;
    std::vector<int> answers_;
    int beeps_ = 0;
    MessageSink previous_message_;
    BeepSink previous_beep_;
};

}  // namespace platform
