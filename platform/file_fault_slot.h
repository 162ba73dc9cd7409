// Where the file layer keeps its fault hook; set only through platform/fault_injection.h. Plain
// globals with no lock, for the file layer's one thread.
#pragma once

#include <functional>

#include "platform/files.h"

namespace platform {

using FaultHook = std::function<bool(FileOp)>;
FaultHook& FaultHookSlot();  // empty while no test has installed one
// The error number an injected failure leaves (EIO unless a test sets another).
int& FaultErrnoSlot();

}  // namespace platform
