// The user's private runtime folder, where the program's starts meet.
#include "platform/runtime_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string HomeFolder() {
    if (std::string home = Env("HOME"); !home.empty()) return home;
    const struct passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

// Makes `path` (mode 0700) when it is missing; what stands there already is only examined,
// never changed: a folder another user could write into may hold their lock and socket.
std::string WhyNotMadePrivate(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string("cannot be made (") + std::strerror(errno) + ")";
    return WhyNotPrivateFolder(path);
}

}  // namespace

std::string WhyNotPrivateFolder(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::string("cannot be examined (") + std::strerror(errno) + ")";
    if (S_ISLNK(st.st_mode)) return "is a symbolic link";
    if (!S_ISDIR(st.st_mode)) return "is not a folder";
    if (st.st_uid != ::getuid()) return "belongs to another user";
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return "may be written by others";
    return "";
}

std::string GetPrivateRuntimeFolder(std::string* why) {
    std::string refused;
    const auto take = [&](const std::string& path, const std::string& problem) {
        if (problem.empty()) return true;
        refused += (refused.empty() ? "" : "; ") + path + " " + problem;
        return false;
    };

    if (const std::string runtime = Env("XDG_RUNTIME_DIR"); !runtime.empty()) {
        if (take(runtime, WhyNotPrivateFolder(runtime))) return runtime;
    }
    if (const std::string home = HomeFolder(); !home.empty()) {
        const std::string own = home + "/.brassleaf-runtime";
        if (take(own, WhyNotMadePrivate(own))) return own;
    }
    // A fixed name, so that later starts find this one; mkdtemp's would differ every start.
    std::string temp = Env("TMPDIR");
    if (temp.empty()) temp = "/tmp";
    const std::string shared = temp + "/brassleaf-" + std::to_string(::getuid());
    if (take(shared, WhyNotMadePrivate(shared))) return shared;

    if (why != nullptr) *why = refused;
    return "";
}

}  // namespace platform
