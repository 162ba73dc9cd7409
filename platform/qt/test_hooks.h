// The one place the layer lets a test library in: a hook called when a dialog's modal loop is
// about to run. The test seam (a library the program does not link) installs it.
#pragma once

#include <functional>

#include <memory>

#include "platform/print.h"
#include "platform/ui.h"

namespace platform::test {

using DialogStartedHook = std::function<void(HWND dialog)>;
void SetDialogStartedHook(DialogStartedHook hook);
// Called by the dialog loop; does nothing without a hook.
void DialogStarted(HWND dialog);

// A test may stand in for the desktop's print dialog: the hook answers the document the user
// would have chosen (nullptr for Cancel). Without a hook the real dialog is shown.
using PrinterChoiceHook = std::function<std::unique_ptr<PrintDocument>()>;
void SetPrinterChoiceHook(PrinterChoiceHook hook);
PrinterChoiceHook& PrinterChoice();

}  // namespace platform::test
