// Where this user's running programs meet: the private runtime folder, and whether the
// program holds its single-instance lock there now.
#pragma once

#include <string>

namespace platform {

// The desktop's runtime folder when it is this user's alone (mode 0700, owned), otherwise a
// folder of our own under the home folder, made on first use.
std::string GetPrivateRuntimeFolder();
// True while a live process holds the single-instance lock `name` (the lock of the program's
// ClaimFirstInstance); a lock left by a process that is gone does not count.
bool IsInstanceRunning(const std::string& name);

}  // namespace platform
