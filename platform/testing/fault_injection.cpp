#include "platform/fault_injection.h"

#include <utility>

namespace platform {

void SetFaultHook(FaultHook hook) { FaultHookSlot() = std::move(hook); }

}  // namespace platform
