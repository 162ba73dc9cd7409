// Tests only: makes file operations fail as the kernel would, to prove that no failure loses
// data. With a hook installed every operation of platform/files.h asks it first; when it
// answers true the operation fails without touching the disk (a write then reports half its
// count as written, though nothing was; a close still releases the descriptor). Single-threaded,
// like the file layer: the hook runs inside the file call, on the caller's thread, and must not
// call the file layer itself.
#pragma once

#include "platform/file_fault_slot.h"

namespace platform {

// Installs `hook` for every later file call; an empty hook removes it and puts the error number
// back to EIO.
void SetFaultHook(FaultHook hook);
// The system error number injected failures report (EIO by default): ENOSPC, say, for a full disk.
void SetFaultErrno(int code);

}  // namespace platform
