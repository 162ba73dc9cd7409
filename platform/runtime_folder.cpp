#include "platform/runtime_folder.h"

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace platform {
namespace {

// A folder of ours alone: a directory, owned by this user, reachable by nobody else.
bool IsPrivateFolder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    const struct passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/tmp";
}

}  // namespace

std::string GetPrivateRuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0' && IsPrivateFolder(runtime)) return runtime;
    const std::string own = HomeFolder() + "/.brassleaf-runtime";
    if (::mkdir(own.c_str(), 0700) != 0) {
        struct stat st {};
        if (::lstat(own.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid())
            ::chmod(own.c_str(), 0700);
    }
    return own;
}

bool IsInstanceRunning(const std::string& name) {
    // The lock file's first line is the holder's process id.
    std::ifstream lock(GetPrivateRuntimeFolder() + "/" + name + ".lock");
    long pid = 0;
    if (!(lock >> pid) || pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace platform
