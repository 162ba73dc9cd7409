// The one way the program shows a message box, and the default beep. Where the box appears is a
// sink chosen by the program: the window shows it, command-line tools print it, tests record it.
// Single-threaded: everything here is called on the program's one thread (the GUI thread, or a
// tool's main thread); the installed sinks are plain globals with no lock.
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
    std::string text;     // Windows-1252, or UTF-8 where `utf8`
    std::string caption;  // Windows-1252, or UTF-8 where `utf8`
    uint32_t flags;
    // A Yes/No question may name its two answers by what they do; empty: "Yes" and "No".
    std::string yes_label = {};
    std::string no_label = {};
    // A tool's message that quotes file names and file contents as the terminal shows them.
    bool utf8 = false;
};

// A sink shows the box and answers IDOK, IDYES or IDNO. The window's sink blocks in a modal
// loop until the user answers; the others answer at once.
using MessageSink = std::function<int(const MessageRequest&)>;
using BeepSink = std::function<void()>;

// Hands the box to the installed sink and answers what it answers: IDOK for an MB_OK box, IDYES
// or IDNO for MB_YESNO. It cannot fail; it blocks as long as the sink does. `flags` is one of
// MB_OK or MB_YESNO, plus an MB_ICON* and, for a question, MB_DEFBUTTON2.
int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption, uint32_t flags);
// A Yes/No question whose buttons say what each answer does (IDYES for the first, IDNO for the
// second); `flags` adds the icon and the default button to MB_YESNO (its own button bits are
// replaced). Blocks as MessageBox does.
int AskChoice(WindowHandle owner, const std::string& text, const std::string& caption, const std::string& yes_label,
              const std::string& no_label, uint32_t flags);
// A tool's message box whose text and caption are UTF-8 already (so a file's name or text it
// quotes is shown as the terminal shows it, not encoded twice); an MB_OK box, answered IDOK.
int ToolMessage(const std::string& utf8_text, const std::string& utf8_caption);
// Plays the beep through the installed beep sink; without one it does nothing. Never blocks.
void MessageBeep();

// Installs a sink and answers the one it replaces (an empty function removes it). With no sink
// installed, boxes go to standard error and answer as the standard-error sink does; beeps are
// silent.
MessageSink SetMessageSink(MessageSink sink);
BeepSink SetBeepSink(BeepSink sink);

// For tools: prints "caption: text" (converted to UTF-8 unless it is) to standard error and answers at once:
// IDNO for a Yes/No question, else IDOK.
int StandardErrorSink(const MessageRequest& request);

// For tests: keeps every box in order and answers from a queue (IDOK, or IDNO for a
// question, when the queue is empty), and counts the beeps. Installs itself as both sinks for its
// lifetime and puts the previous ones back when destroyed, so recorders nest but must end in the
// reverse order of their making.
class RecordingSink {
  public:
    RecordingSink();
    ~RecordingSink();
    RecordingSink(const RecordingSink&) = delete;
    RecordingSink& operator=(const RecordingSink&) = delete;

    // Queues the answer of the next box not yet shown (whatever its kind: a queued IDYES answers
    // an MB_OK box too).
    void Answer(int answer) { answers_.push_back(answer); }
    const std::vector<MessageRequest>& boxes() const { return boxes_; }  // in the order shown
    int beeps() const { return beeps_; }
    // Forgets the boxes and beeps seen so far; answers still queued stay queued.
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
