// An exclusive advisory lock that cooperating writers of one file agree on. It lives on a file of
// its own beside the file it guards (".NAME.lock"), because a safe save renames a new file over
// the old one: a lock on the guarded file itself would be left behind on the replaced inode at
// the first save. The lock file names its holder, so a writer that is refused can say who has it.
#pragma once

#include <string>

namespace platform {

struct LockHolder {
    long pid = 0;      // 0 when the holder could not be read
    std::string role;  // what the holder said it is doing ("program", "import", ...)
};

enum class LockResult {
    Held,         // this object holds the lock now
    HeldByOther,  // another open of the lock file holds it; `holder()` says who
    Unavailable,  // no lock file can be made (a folder we may not write, a link in its place)
};

class FileLock {
public:
    FileLock() = default;
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Tries once, without waiting, to take the lock guarding `target` (the lock file is made
    // 0600 when missing). `role` is written into the lock file for refused writers to read.
    // Taking it again while held releases the lock held first.
    LockResult Take(const std::string& target, const std::string& role);
    // The lock is released; the lock file stays, since removing it could let two writers lock
    // two different files of the same name.
    void Release();

    bool held() const { return fd_ >= 0; }
    // True while the lock held is the one guarding `target` (the same lock file on disk, by
    // whatever name it was reached).
    bool Guards(const std::string& target) const;
    // Who held the lock when Take last answered HeldByOther.
    const LockHolder& holder() const { return holder_; }

private:
    int fd_ = -1;
    LockHolder holder_;
};

// The lock file that guards `target`: ".NAME.lock" in the same folder.
std::string LockFileOf(const std::string& target);

// Waits about `milliseconds` without doing anything else.
void SleepMilliseconds(int milliseconds);

}  // namespace platform
