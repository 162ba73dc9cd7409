// The one place the layer lets a test library in: a hook called when a dialog's modal loop is
// about to run. The test seam (a library the program does not link) installs it. GUI thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/print.h"
#include "platform/ui.h"

namespace platform::test {

// The hook is called with the dialog made and initialised, just before its modal loop runs; what
// it must do inside the loop it schedules (a timer) from there. An empty hook removes it.
using DialogStartedHook = std::function<void(HWND dialog)>;
void SetDialogStartedHook(DialogStartedHook hook);
// Called by the dialog loop; does nothing without a hook.
void DialogStarted(HWND dialog);

// A test may stand in for the desktop's print dialog: the hook answers the document the user
// would have chosen (nullptr for Cancel). Without a hook the real dialog is shown.
using PrinterChoiceHook = std::function<std::unique_ptr<PrintDocument>()>;
void SetPrinterChoiceHook(PrinterChoiceHook hook);
PrinterChoiceHook& PrinterChoice();  // the hook installed, empty when none

}  // namespace platform::test
