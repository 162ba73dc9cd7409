// For tests: the hook that makes file operations fail.
#include "platform/fault_injection.h"

#include <cerrno>
#include <utility>

namespace platform {

void SetFaultHook(FaultHook hook) {
    FaultHookSlot() = std::move(hook);
    if (!FaultHookSlot()) FaultErrnoSlot() = EIO;  // the usual reason again for the next test
}

void SetFaultErrno(int code) { FaultErrnoSlot() = code; }

}  // namespace platform
