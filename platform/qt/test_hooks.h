// The one place the layer lets a test library in: a hook called when a dialog's modal loop is
// about to run. The test seam (a library the program does not link) installs it.
#pragma once

#include <functional>

#include "platform/ui.h"

namespace platform::test {

using DialogStartedHook = std::function<void(HWND dialog)>;
void SetDialogStartedHook(DialogStartedHook hook);
// Called by the dialog loop; does nothing without a hook.
void DialogStarted(HWND dialog);

}  // namespace platform::test
