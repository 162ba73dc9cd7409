// The program's entry point.
#include "platform/ui.h"
#include "shell/win_main.h"

int main(int argc, char** argv) {
    platform::InitApplication(&argc, argv);
    return WinMain(platform::SW_SHOWNORMAL);
}
