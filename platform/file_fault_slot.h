// Where the file layer keeps its fault hook; set only through platform/fault_injection.h.
#pragma once

#include <functional>

#include "platform/files.h"

namespace platform {

using FaultHook = std::function<bool(FileOp)>;
FaultHook& FaultHookSlot();
// The error number an injected failure leaves (EIO unless a test sets another).
int& FaultErrnoSlot();

}  // namespace platform
