// The running program's own file, and other programs started and waited for: for the tools,
// which run without the window half of the layer.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The folder of the running program's file, with a trailing '/'; empty when the kernel does not
// say where it is.
std::string OwnProgramFolder();

// Runs the program file at `path` (taken as it is: never looked up on PATH, no shell) with
// `args` after its name, on this process's standard streams and environment, and waits for it.
// Answers its exit status; -1 when it could not be started or was ended by a signal, with
// `error` saying which in a sentence.
int RunProgramAndWait(const std::string& path, const std::vector<std::string>& args, std::string* error);

}  // namespace platform
