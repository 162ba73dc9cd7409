// Tests only: makes file operations fail as the kernel would, to prove that no failure loses
// data. With a hook installed every operation of platform/files.h asks it first; when it
// answers true the operation fails (a write then reports a short count).
#pragma once

#include "platform/file_fault_slot.h"

namespace platform {

void SetFaultHook(FaultHook hook);
// The system error number injected failures report (EIO by default): ENOSPC, say, for a full disk.
void SetFaultErrno(int code);

}  // namespace platform
