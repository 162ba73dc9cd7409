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

// "PID ROLE\n" as the holder wrote it; a holder that has just taken the lock may not have
// written it yet, so an empty file is read again for a moment.
LockHolder ReadHolder(int fd) {
    LockHolder holder;
    for (int attempt = 0; attempt < 20; ++attempt) {
        char text[128] = {};
        const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
        if (n > 0) {
            std::size_t i = 0;
            long pid = 0;
            for (; i < static_cast<std::size_t>(n) && text[i] >= '0' && text[i] <= '9' && pid < 100000000; ++i)
                pid = pid * 10 + (text[i] - '0');
            holder.pid = pid;
            if (i < static_cast<std::size_t>(n) && text[i] == ' ') ++i;
            for (; i < static_cast<std::size_t>(n) && text[i] > ' ' && text[i] < 127; ++i) holder.role += text[i];
            if (holder.pid > 0) return holder;
            holder = {};
        }
        SleepMilliseconds(5);
    }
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
    int locked;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        const bool busy = errno == EWOULDBLOCK;
        if (busy) holder_ = ReadHolder(fd);
        ::close(fd);
        return busy ? LockResult::HeldByOther : LockResult::Unavailable;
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
    struct stat held {}, named {};
    return fd_ >= 0 && ::fstat(fd_, &held) == 0 && ::lstat(LockFileOf(target).c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

void SleepMilliseconds(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace platform
