// The writer's lock beside a file, and who holds it.
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace platform {
namespace {

// "PID ROLE\n" as the holder wrote it; empty while a holder is taking the lock or letting it go.
LockHolder ReadHolder(int fd) {
    LockHolder holder;
    char text[128] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::size_t i = 0;
    for (; n > 0 && i < static_cast<std::size_t>(n) && text[i] >= '0' && text[i] <= '9' && holder.pid < 100000000; ++i)
        holder.pid = holder.pid * 10 + (text[i] - '0');
    if (n > 0 && i < static_cast<std::size_t>(n) && text[i] == ' ') ++i;
    for (; n > 0 && i < static_cast<std::size_t>(n) && text[i] > ' ' && text[i] < 127; ++i) holder.role += text[i];
    return holder;
}

}  // namespace

std::string LockFileOf(const std::string& target) {
    const auto slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    return folder + "." + base + ".lock";
}

LockResult FileLock::Take(const std::string& target, const std::string& role) {
    Release();
    holder_ = {};
    // A link in the lock's place is never followed: it could point the lock file anywhere.
    const std::string path = LockFileOf(target);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) return LockResult::Unavailable;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return LockResult::Unavailable;
    }
    // A lock file found empty is one whose holder is taking the lock or has just let it go: the
    // lock is tried again for a moment, until it is ours or its holder has said who it is.
    for (int attempt = 0;; ++attempt) {
        int locked;
        while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (locked == 0) break;
        if (errno != EWOULDBLOCK) {
            ::close(fd);
            return LockResult::Unavailable;
        }
        holder_ = ReadHolder(fd);
        if (holder_.pid > 0 || attempt == 20) {
            ::close(fd);
            return LockResult::HeldByOther;
        }
        SleepMilliseconds(5);
    }
    // The holder's name is a courtesy to refused writers: the lock holds without it.
    const std::string text = std::to_string(::getpid()) + " " + role + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, text.data(), text.size(), 0);
    fd_ = fd;
    return LockResult::Held;
}

void FileLock::Release() {
    if (fd_ < 0) return;
    // Emptied first, so a reader never names a holder that has let go.
    (void)!::ftruncate(fd_, 0);
    ::close(fd_);  // closing the only descriptor releases the lock
    fd_ = -1;
}

bool FileLock::Guards(const std::string& target) const {
    struct stat held {
    }, named{};
    return fd_ >= 0 && ::fstat(fd_, &held) == 0 && ::lstat(LockFileOf(target).c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

void SleepMilliseconds(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace platform
