// The program's entry point.
#include <cstdio>

#include "platform/ui.h"
#include "shell/command_line.h"
#include "shell/win_main.h"

int main(int argc, char** argv) {
    // Answered before the window system starts, so they need no display.
    if (const auto answer = CommandLineAnswer({argv + 1, argv + argc})) {
        std::fputs(answer->c_str(), stdout);
        return 0;
    }
    platform::InitApplication(&argc, argv);
    return WinMain(platform::SW_SHOWNORMAL);
}
