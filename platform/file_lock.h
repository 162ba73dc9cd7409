// An exclusive advisory lock that cooperating writers of one file agree on. It lives on a file of
// its own beside the file it guards (".NAME.lock"), because a safe save renames a new file over
// the old one: a lock on the guarded file itself would be left behind on the replaced inode at
// the first save. The lock file names its holder, so a writer that is refused can say who has it.
// A FileLock is used on one thread (the program's only one); two objects in one process exclude
// each other as two processes do.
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

    // Tries once, without waiting for the holder, to take the lock guarding `target` (the lock
    // file is made 0600 when missing). `role` is written into the lock file for refused writers
    // to read; it is read back up to its first space. Taking it again while held releases the
    // lock held first, whatever the answer. When refused, the holder's name is read for up to
    // about 0.1 s if the holder has not written it yet: HeldByOther may take that long.
    LockResult Take(const std::string& target, const std::string& role);
    // The lock is released (nothing when none is held; it cannot fail); the lock file stays,
    // emptied, since removing it could let two writers lock two different files of the same name.
    void Release();

    bool held() const { return fd_ >= 0; }  // from a Take that answered Held until Release
    // True while the lock held is the one guarding `target` (the same lock file on disk, by
    // whatever name it was reached). False when nothing is held or the lock file named by
    // `target` is gone or cannot be examined.
    bool Guards(const std::string& target) const;
    // Who held the lock when Take last answered HeldByOther; pid 0 when that could not be read,
    // and empty after any other answer.
    const LockHolder& holder() const { return holder_; }

  private:
    int fd_ = -1;
    LockHolder holder_;
};

// The lock file that guards `target`: ".NAME.lock" in the same folder. Only the name is made: the
// disk is not looked at.
std::string LockFileOf(const std::string& target);

// Blocks the calling thread for about `milliseconds` (no events run meanwhile); any thread.
void SleepMilliseconds(int milliseconds);

}  // namespace platform
