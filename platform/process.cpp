// Programs by their files: the running one's, and one started with posix_spawn and waited for.
#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

// Finds the running program's folder through /proc, and runs another program to its end with this
// process's environment. Both report failure by value, an empty string or -1, without throwing an
// error of their own.
extern char** environ;

namespace platform {

std::string OwnProgramFolder() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path silently and adds no terminator, so a completely filled buffer
    // counts as a failure.
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

int RunProgramAndWait(const std::string& path, const std::vector<std::string>& args, std::string* error) {
    std::vector<std::string> owned;
    owned.reserve(args.size() + 1);
    owned.push_back(path);
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(owned.size() + 1);
    // argv points into the strings of `owned`, which must not grow or change until the spawn call
    // returns.
    for (std::string& arg : owned) argv.push_back(arg.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        *error = std::string("it could not be started: ") + std::strerror(failed);
        return -1;
    }
    int status = 0;
    // A signal handled here can interrupt the wait; EINTR means the child is still to be
    // collected, so wait again.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            *error = std::string("its end could not be waited for: ") + std::strerror(errno);
            return -1;
        }
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    *error = std::string("it was ended by signal ") + std::to_string(WTERMSIG(status)) + " (" +
             (::strsignal(WTERMSIG(status)) ? ::strsignal(WTERMSIG(status)) : "unknown") + ")";
    return -1;
}

}  // namespace platform
