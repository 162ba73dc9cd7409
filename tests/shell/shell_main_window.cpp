// The shell's own main window, for the tests that need its close and its commands.
#include "shell/main_window.h"
#include "shell/painting.h"
#include "tests/register/main_window_maker.h"

bool MakeMainWindow() {
    static bool registered = false;
    if (!registered) RegisterMainClass();
    registered = true;
    firstPaint = 0;  // the tests open their accounts themselves
    return InitInstance(platform::SW_SHOWNORMAL) == 1;
}
