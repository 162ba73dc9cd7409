// The program's entry: one instance, the class, the window, the message loop.
#include "shell/win_main.h"

#include <string>

#include "platform/message.h"
#include "program/program_state.h"
#include "resources/menu.h"
#include "shell/main_window.h"

using namespace platform;

namespace {

// A start that ends without a window says why where whoever started it can read it.
void SayWhy(const std::string& text) { StandardErrorSink({nullptr, text, "brassleaf", MB_OK}); }

}  // namespace

int WinMain(int show_command) {
    // A second start brings the running window forward and ends, touching no file.
    if (!ClaimFirstInstance(MAIN_CLASS)) {
        SayWhy(ActivateFirstInstance(MAIN_CLASS)
                   ? "Brassleaf is already running; its window has been brought to the front."
                   : "Brassleaf is already running, but it did not answer; its window could not be brought "
                     "to the front.");
        return -1;
    }
    SetMessageSink(WindowMessageSink);
    SetBeepSink(MessageBeepNow);
    RegisterMainClass();
    if (!InitInstance(show_command)) {
        SayWhy("the main window could not be created.");
        ReleaseFirstInstance();
        return 0;
    }
    SetInstanceWindow(mainWindow);
    const int result = RunMessageLoop(mainWindow, AccelTable.data(), AccelTable.size());
    // The socket's file would otherwise stay in the runtime folder after the program ends.
    ReleaseFirstInstance();
    return result;
}
