// The program's entry: one instance, the class, the window, the message loop.
#include "shell/win_main.h"

#include "platform/message.h"
#include "resources/menu.h"
#include "shell/main_window.h"
#include "program/program_state.h"

using namespace platform;

int WinMain(int show_command) {
    // A second start brings the running window forward and ends, touching no file.
    if (!ClaimFirstInstance(MAIN_CLASS)) {
        ActivateFirstInstance(MAIN_CLASS);
        return -1;
    }
    SetMessageSink(WindowMessageSink);
    SetBeepSink(MessageBeepNow);
    RegisterMainClass();
    if (!InitInstance(show_command)) return 0;
    SetInstanceWindow(mainWindow);
    return RunMessageLoop(mainWindow, AccelTable.data(), AccelTable.size());
}
