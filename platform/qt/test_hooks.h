// The layer's side of the test seam (see platform/test_seam.h).
#pragma once

#include "platform/ui.h"

namespace platform::test {

// Runs the installed dialog script, if any, once the dialog's modal loop has started.
void RunDialogScript(HWND dialog);

}  // namespace platform::test
