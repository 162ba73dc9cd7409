// Kernel file services: handles, the level-1 calls, attributes, folder search and the safe save's steps.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_fault_slot.h"

namespace platform {
namespace {

// Each thread has its own. Success does not reset it, so it tells something only right after a
// call that failed.
thread_local FileError g_last_error;

// The reason of a call that just failed, kept for the caller to read.
void NoteFailure(FileOp op, int code) { g_last_error = {op, code != 0 ? code : EIO}; }

// Asked before the kernel is. On true both errno and the kept reason are set, as after a real
// failure, and the caller must answer with its own failure value.
bool Faulted(FileOp op) {
    const FaultHook& hook = FaultHookSlot();
    if (!hook || !hook(op)) return false;
    errno = FaultErrnoSlot();
    NoteFailure(op, errno);
    return true;
}

// Writes all of `count` bytes, going on after partial writes; answers how many were written.
uint32_t WriteAll(int fd, const void* buffer, uint32_t count) {
    const auto* p = static_cast<const unsigned char*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        // A signal or a nearly full disk can cut a write short, so each round starts again at the
        // first byte not yet written.
        ssize_t n = ::write(fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Nothing written and no error: trying again could loop forever, so the short count is the
        // answer.
        if (n == 0) break;
        done += static_cast<uint32_t>(n);
    }
    return done;
}

// A short count alone is ambiguous: `ok` tells an error, with errno still set by read, from the
// end of the file.
uint32_t ReadAll(int fd, void* buffer, uint32_t count, bool* ok) {
    auto* p = static_cast<unsigned char*>(buffer);
    uint32_t done = 0;
    *ok = true;
    while (done < count) {
        ssize_t n = ::read(fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            *ok = false;
            break;
        }
        // Zero is the end of the file, not a failure.
        if (n == 0) break;
        done += static_cast<uint32_t>(n);
    }
    return done;
}

// Made for opening the folder, so it is never empty: "a/b" gives "a", "/b" gives "/" and a bare
// "b" gives ".".
std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

// A static inside the function is built at first use, so the hook can be set from any file
// whatever the order of static initialisation.
FaultHook& FaultHookSlot() {
    static FaultHook hook;
    return hook;
}

int& FaultErrnoSlot() {
    static int code = EIO;
    return code;
}

FileError LastFileError() { return g_last_error; }

std::string FileErrorReason(const FileError& error) {
    switch (error.code) {
        case ENOSPC:
        case EDQUOT:
            return "The disk is full.";
        case EACCES:
        case EPERM:
            return "Permission was denied.";
        case EROFS:
            return "The disk is read-only.";
        case ENOENT:
            return "The file or its folder no longer exists.";
        case ENOTDIR:
            return "A part of the file's path is not a folder.";
        case ENAMETOOLONG:
            return "The file's name is too long.";
        case EMFILE:
        case ENFILE:
            return "Too many files are open.";
        case EIO:
            return "The disk reported an error.";
        case EXDEV:
            return "The file and its folder are on different disks.";
        default:
            break;
    }
    // Any other code takes the system's own words, with a full stop added to match the sentences
    // above.
    std::string text = std::strerror(error.code);
    return text + ".";
}

FileHandle CreateFile(const char* name, uint32_t access, uint32_t share_mode, uint32_t disposition) {
    if (name == nullptr || name[0] == '\0') return INVALID_HANDLE_VALUE;
    // Any other disposition opens an existing file only, and a missing one is a failure.
    const bool creates = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
    if (Faulted(creates ? FileOp::Create : FileOp::Open)) return INVALID_HANDLE_VALUE;

    int flags = O_CLOEXEC;
    const bool r = (access & GENERIC_READ) != 0;
    const bool w = (access & GENERIC_WRITE) != 0;
    flags |= (r && w) ? O_RDWR : (w ? O_WRONLY : O_RDONLY);
    if (creates) flags |= O_CREAT;
    // Truncation waits until the exclusive lock is held, so a file in use is never emptied.
    int fd = ::open(name, flags, 0666);
    if (fd < 0) return INVALID_HANDLE_VALUE;
    // A share mode of 0 asks for sole use. The lock is refused at once rather than waited for,
    // lasts as long as the open descriptor, and keeps out only openers who ask for it too.
    if (share_mode == 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return INVALID_HANDLE_VALUE;
    }
    // Truncating needs a descriptor open for writing, so CREATE_ALWAYS has to come with
    // GENERIC_WRITE.
    if (disposition == CREATE_ALWAYS && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return INVALID_HANDLE_VALUE;
    }
    return fd;
}

// Reaching the end of the file is success with a smaller count: asking for 100 bytes with 30 left
// answers true and 30.
bool ReadFile(FileHandle h, void* buffer, uint32_t count, uint32_t* bytes_read) {
    *bytes_read = 0;
    if (h < 0 || Faulted(FileOp::Read)) return false;
    bool ok = true;
    *bytes_read = ReadAll(h, buffer, count, &ok);
    return ok;
}

bool WriteFile(FileHandle h, const void* buffer, uint32_t count, uint32_t* bytes_written) {
    *bytes_written = 0;
    if (h < 0) return false;
    // The half count imitates a disk that filled up midway: 9 bytes asked for report 4.
    if (Faulted(FileOp::Write)) {
        *bytes_written = count / 2;
        return false;
    }
    *bytes_written = WriteAll(h, buffer, count);
    // A partial write is a failure, with the count telling how far it got.
    return *bytes_written == count;
}

uint32_t GetFileSize(FileHandle h) {
    if (h < 0 || Faulted(FileOp::Size)) return INVALID_FILE_SIZE;
    struct stat st {};
    // A size this large would not fit the answer or would read as the error value, so it is
    // refused rather than cut to 32 bits.
    if (::fstat(h, &st) != 0 || st.st_size >= static_cast<off_t>(INVALID_FILE_SIZE)) return INVALID_FILE_SIZE;
    return static_cast<uint32_t>(st.st_size);
}

uint32_t SetFilePointer(FileHandle h, int32_t distance, uint32_t method) {
    if (h < 0 || Faulted(FileOp::Seek)) return INVALID_SET_FILE_POINTER;
    // Any method other than FILE_END and FILE_CURRENT counts from the start of the file.
    int whence = method == FILE_END ? SEEK_END : (method == FILE_CURRENT ? SEEK_CUR : SEEK_SET);
    off_t pos = ::lseek(h, distance, whence);
    if (pos < 0 || pos >= static_cast<off_t>(INVALID_SET_FILE_POINTER)) return INVALID_SET_FILE_POINTER;
    return static_cast<uint32_t>(pos);
}

bool CloseHandle(FileHandle h) {
    if (h < 0) return false;
    // The hook is asked first but obeyed last: returning here would leak the descriptor.
    const bool injected = Faulted(FileOp::Close);
    const bool closed = ::close(h) == 0;  // the descriptor is released either way
    if (!closed) NoteFailure(FileOp::Close, errno);
    return closed && !injected;
}

bool DeleteFile(const char* name) {
    if (name == nullptr || Faulted(FileOp::Delete)) return false;
    return ::unlink(name) == 0;
}

FileHandle lopen(const char* name, int mode) {
    if (name == nullptr || Faulted(FileOp::Open)) return HFILE_ERROR;
    // Only the low two bits choose the access. The other bits of `mode` have no effect, and a
    // value that is neither OF_READWRITE nor OF_WRITE opens for reading.
    int access = mode & 3;
    int flags = O_CLOEXEC | (access == OF_READWRITE ? O_RDWR : (access == OF_WRITE ? O_WRONLY : O_RDONLY));
    int fd = ::open(name, flags);
    if (fd < 0) NoteFailure(FileOp::Open, errno);
    return fd < 0 ? HFILE_ERROR : fd;
}

FileHandle lcreat(const char* name) {
    if (name == nullptr || Faulted(FileOp::Create)) return HFILE_ERROR;
    // Unlike CreateFile this empties the file as it opens it and takes no lock.
    int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd < 0 ? HFILE_ERROR : fd;
}

uint32_t lread(FileHandle h, void* buffer, uint32_t count) {
    if (h < 0 || Faulted(FileOp::Read)) return LIO_ERROR;
    bool ok = true;
    // At the end of the file the count is merely smaller, down to 0; LIO_ERROR is kept for a real
    // error, and then the bytes read before it are not reported.
    uint32_t n = ReadAll(h, buffer, count, &ok);
    if (!ok) NoteFailure(FileOp::Read, errno);
    return ok ? n : LIO_ERROR;
}

uint32_t lwrite(FileHandle h, const void* buffer, uint32_t count) {
    if (h < 0) return LIO_ERROR;
    // Answered as a short count, not LIO_ERROR, so callers must compare the answer with `count`.
    if (Faulted(FileOp::Write)) return count / 2;
    // Cleared so that a write stopping without an error is not blamed on some earlier call's
    // errno.
    errno = 0;
    const uint32_t written = WriteAll(h, buffer, count);
    // A write that stops short without a reason is the disk's space running out.
    if (written != count) NoteFailure(FileOp::Write, errno != 0 ? errno : ENOSPC);
    return written;
}

int64_t llseek(FileHandle h, int64_t offset, int origin) {
    if (h < 0 || Faulted(FileOp::Seek)) return -1;
    int whence = origin == 2 ? SEEK_END : (origin == 1 ? SEEK_CUR : SEEK_SET);
    return ::lseek(h, static_cast<off_t>(offset), whence);
}

bool lclose(FileHandle h) { return CloseHandle(h); }

uint32_t GetFileAttributes(const char* name) {
    if (name == nullptr || Faulted(FileOp::Attr)) return INVALID_FILE_ATTRIBUTES;
    struct stat st {};
    if (::stat(name, &st) != 0) return INVALID_FILE_ATTRIBUTES;
    uint32_t attributes = 0;
    if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    // The owner's write bit alone decides, whoever is asking and whatever the group and others may
    // do.
    if ((st.st_mode & S_IWUSR) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
    // NORMAL stands for the absence of the other two and is never combined with them.
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

bool SetFileAttributes(const char* name, uint32_t attributes) {
    if (name == nullptr || Faulted(FileOp::Attr)) return false;
    struct stat st {};
    if (::stat(name, &st) != 0) return false;
    // Keeps the permission and set-id bits and drops the file type, which chmod does not take.
    mode_t mode = st.st_mode & 07777;
    // Only the owner's write bit changes: 0644 made read-only becomes 0444, and 0444 made writable
    // becomes 0644. Other attributes are ignored.
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~S_IWUSR) : (mode | S_IWUSR);
    // With nothing to change chmod is skipped, so the call succeeds even on a file that we do not
    // own.
    return mode == (st.st_mode & 07777) || ::chmod(name, mode) == 0;
}

namespace {
struct Search {
    // Null when the search was for a single name; FindNextFile then has nothing more to give.
    DIR* dir = nullptr;
};
}  // namespace

FindHandle FindFirstFile(const char* pattern, FindData* found) {
    if (pattern == nullptr || Faulted(FileOp::Open)) return nullptr;
    std::string p = pattern;
    const std::string any = "*.*";
    // A pattern ending in "*.*" walks the whole folder, "." and ".." included. Anything else is
    // taken as one literal name that must exist; no other wildcard is understood.
    if (p.size() >= any.size() && p.compare(p.size() - any.size(), any.size(), any) == 0) {
        std::string folder = p.size() == any.size() ? "." : FolderOf(p);
        DIR* dir = ::opendir(folder.c_str());
        if (dir == nullptr) {
            NoteFailure(FileOp::Open, errno);
            return nullptr;
        }
        struct dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            ::closedir(dir);
            return nullptr;
        }
        if (found != nullptr) found->name = entry->d_name;
        // The caller owns the search and must hand it to FindClose, or the open folder leaks.
        return new Search{dir};
    }
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return nullptr;
    if (found != nullptr) found->name = p.substr(p.find_last_of('/') + 1);
    return new Search{};
}

bool FindNextFile(FindHandle h, FindData* found) {
    auto* search = static_cast<Search*>(h);
    if (search == nullptr || search->dir == nullptr || Faulted(FileOp::Read)) return false;
    // readdir answers null both at the end and on an error; only an errno cleared beforehand tells
    // them apart.
    errno = 0;
    const struct dirent* entry = ::readdir(search->dir);
    if (entry == nullptr) {
        if (errno != 0) NoteFailure(FileOp::Read, errno);
        return false;
    }
    if (found != nullptr) found->name = entry->d_name;
    return true;
}

bool FindClose(FindHandle h) {
    auto* search = static_cast<Search*>(h);
    if (search == nullptr) return false;
    if (search->dir != nullptr) ::closedir(search->dir);
    // The handle is dead from here on and must not be passed to any of the Find calls again.
    delete search;
    return true;
}

namespace {

// Without a slash, npos + 1 wraps to 0 and the whole name comes back.
std::string BaseOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// The folder part to put before a name made beside `target`: empty for a bare name.
std::string PrefixOf(const std::string& target) {
    const auto slash = target.find_last_of('/');
    // Keeps the slash, so a name can be appended directly: "a/b" gives "a/".
    return slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
}

// CreateTempBeside builds names from this and RemoveStaleTemps recognises them by it, so both must
// use the same stem: "d/x" gives ".x.".
std::string TempStem(const std::string& target) { return "." + BaseOf(target) + "."; }

// When a process started, in clock ticks since the machine started; 0 when it is not known
// (no such process). With the process id it names one process, though the id is used again.
unsigned long long StartTimeOf(long pid) {
    const std::string path = pid == 0 ? std::string("/proc/self/stat") : "/proc/" + std::to_string(pid) + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[1024];
    bool ok = true;
    const uint32_t n = ReadAll(fd, text, sizeof text - 1, &ok);
    ::close(fd);
    // Also reached when the process ends between the open and the read.
    if (!ok) return 0;
    const std::string_view stat(text, n);
    // The program's name in parentheses may hold anything; the fields follow its last ')'.
    const auto paren = stat.rfind(')');
    if (paren == std::string_view::npos) return 0;
    std::size_t at = paren + 1;
    // The start time is the 20th field after the name.
    for (int field = 0; field < 19; ++field) {
        // `at` begins on the space before the first field, and each round moves it to the space
        // before the next, so nineteen rounds leave it just before the twentieth.
        at = stat.find(' ', at + 1);
        if (at == std::string_view::npos) return 0;
    }
    unsigned long long ticks = 0;
    for (std::size_t i = at + 1; i < stat.size() && stat[i] >= '0' && stat[i] <= '9'; ++i)
        ticks = ticks * 10 + static_cast<unsigned long long>(stat[i] - '0');
    return ticks;
}

struct TempWriterId {
    long pid = 0;                  // 0: not a temporary of the stem
    unsigned long long start = 0;  // 0: a name of the older form, with the process id alone
};

// Who wrote `name`, when it is a temporary of the stem: ".BASE.PID-START.N.tmp", or the older
// ".BASE.PID.N.tmp".
TempWriterId TempWriter(const std::string& name, const std::string& stem) {
    // Demands at least one character between the stem and ".tmp", which also keeps the length
    // computed for `middle` from wrapping.
    if (name.size() <= stem.size() + 4 || name.compare(0, stem.size(), stem) != 0) return {};
    if (name.compare(name.size() - 4, 4, ".tmp") != 0) return {};
    const std::string middle = name.substr(stem.size(), name.size() - stem.size() - 4);
    const auto dot = middle.find('.');
    if (dot == 0 || dot == std::string::npos || dot + 1 == middle.size()) return {};
    const auto dash = middle.find('-');
    // Without a dash `dash` is npos, larger than any position, so the process id then ends at the
    // dot. With the stem ".x.", the name ".x.12-34.5.tmp" gives the middle "12-34.5": id 12, start
    // 34, and the 5 is only checked to be a digit.
    const std::size_t pid_end = dash < dot ? dash : dot;
    // Refuses an empty process id, and a dash with no start time after it.
    if (pid_end == 0 || pid_end + 1 == dot) return {};
    TempWriterId id;
    for (std::size_t i = 0; i < middle.size(); ++i) {
        const char c = middle[i];
        if (i == dot || i == dash) continue;
        // Only the first dot and the first dash are passed over; a second one fails here, as any
        // other character does.
        if (c < '0' || c > '9') return {};
        if (i < pid_end) {
            // Tested before the multiplication, so the id stays at or below 1000000009 and fits
            // even a 32-bit long.
            if (id.pid > 100000000) return {};
            id.pid = id.pid * 10 + (c - '0');
        } else if (i < dot) {
            // The same guard for 64 bits: at most 10^18 goes in, so at most 10^19 + 9 comes out.
            if (id.start > 1000000000000000000ull) return {};
            id.start = id.start * 10 + static_cast<unsigned long long>(c - '0');
        }
    }
    return id;
}

// True while the process that wrote a temporary still runs: its id is alive and, where the
// name gives it, it started when the writer did (an id used again by another process is not
// the writer).
bool WriterRuns(const TempWriterId& id) {
    // Signal 0 sends nothing and only asks whether the process exists. EPERM means that it does,
    // but belongs to another user.
    const bool alive = ::kill(static_cast<pid_t>(id.pid), 0) == 0 || errno == EPERM;
    if (!alive || id.start == 0) return alive;
    const unsigned long long start = StartTimeOf(id.pid);
    return start == 0 || start == id.start;  // unknown: kept, as a live writer's would be
}

}  // namespace

// Renaming over a link would replace the link and leave the file behind it unchanged, so a save
// has to aim at the end of the chain.
std::string ResolveSaveTarget(const std::string& path) {
    std::string current = path;
    // A bounded walk: a loop of links ends as the kernel would refuse it.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        // A name that cannot be examined is an answer too: a link to a missing file yields the
        // name where that file would be made.
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        // Some file systems report a link's size as 0, hence the 255. The extra byte exposes a
        // link that grew meanwhile: a result filling the whole buffer may have been cut.
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return current;
        link.resize(static_cast<std::size_t>(n));
        // A relative link counts from the folder the link is in: "a/b" pointing to "c" leads to
        // "a/c".
        current = link[0] == '/' ? link : PrefixOf(current) + link;
    }
    return current;
}

FileHandle CreateTempBeside(const std::string& target, std::string* temp_name) {
    if (Faulted(FileOp::Create)) return INVALID_HANDLE_VALUE;
    struct stat old {};
    // Only a regular file hands its owner and mode to the temporary; otherwise the new file keeps
    // what the open below gives it.
    const bool has_old = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    static unsigned counter = 0;
    // Read once, since it cannot change while the process runs. If it is unknown the name carries
    // "-0", which TempWriter reads as start 0, and the process id alone then decides.
    static const unsigned long long own_start = StartTimeOf(0);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For "d/x" this gives "d/.x.PID-START.N.tmp", the form TempWriter takes apart. The folder
        // is the target's own because a rename cannot cross file systems.
        const std::string name = PrefixOf(target) + TempStem(target) + std::to_string(::getpid()) + "-" +
                                 std::to_string(own_start) + "." + std::to_string(++counter) + ".tmp";
        // O_EXCL refuses a name that exists, even as a link, so no other file is ever opened here;
        // EEXIST moves on to the next number.
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (has_old) {
                // Owner first: a change of owner may clear the set-id bits the mode restores.
                // Only root (or a group member) may do it; the file stays ours otherwise.
                if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, -1, old.st_gid);
                // Without this the saved file would end up with the default mode in place of the
                // old one, so a failure gives up the temporary.
                if (::fchmod(fd, old.st_mode & 07777) != 0) {
                    NoteFailure(FileOp::Create, errno);
                    ::close(fd);
                    ::unlink(name.c_str());
                    return INVALID_HANDLE_VALUE;
                }
            }
            *temp_name = name;
            // The caller now owns both the descriptor and the file on disk, which it must rename
            // or delete.
            return fd;
        }
        if (errno != EEXIST) break;
    }
    NoteFailure(FileOp::Create, errno);
    return INVALID_HANDLE_VALUE;
}

bool FlushFileBuffers(FileHandle h) {
    if (h < 0 || Faulted(FileOp::Flush)) return false;
    // Belongs between the last write and the rename: otherwise a crash could leave the target's
    // name on a file whose bytes never reached the disk.
    if (::fsync(h) == 0) return true;
    NoteFailure(FileOp::Flush, errno);
    return false;
}

bool RenameFile(const std::string& from, const std::string& to) {
    if (Faulted(FileOp::Rename)) return false;
    // An existing `to` is replaced in one step: whoever opens it finds either the old file or the
    // new one, never a gap.
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    NoteFailure(FileOp::Rename, errno);
    return false;
}

bool RenameNoReplace(const std::string& from, const std::string& to, bool* existed) {
    *existed = false;
    if (Faulted(FileOp::Rename)) return false;
    // The check and the rename are one step in the kernel; calling NameTaken first would leave a
    // moment for another process to take the name.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // `existed` is set for this reason alone, so the caller can tell a taken name from a disk
    // failure.
    if (errno == EEXIST) {
        *existed = true;
        NoteFailure(FileOp::Rename, errno);
        return false;
    }
    // A file system without the flag: a hard link is made only where no name is, and then the
    // temporary's name goes.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        NoteFailure(FileOp::Rename, errno);
        return false;
    }
    // link refuses an existing name just as firmly, so the promise not to replace holds here too.
    // For a moment the file has both names.
    if (::link(from.c_str(), to.c_str()) != 0) {
        *existed = errno == EEXIST;
        NoteFailure(FileOp::Rename, errno);
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

namespace {
FileStamp StampOfStat(const struct stat& st) {
    // Device and inode say which file it is; size and modification time say whether its content
    // may have changed. The time is put into nanoseconds: 2 s and 5 ns become 2000000005.
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<int64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}
}  // namespace

bool StampOf(FileHandle h, FileStamp* stamp) {
    struct stat st {};
    if (h < 0 || ::fstat(h, &st) != 0) return false;
    *stamp = StampOfStat(st);
    return true;
}

bool StampOfPath(const std::string& path, FileStamp* stamp) {
    struct stat st {};
    // Follows links, so the stamp is that of the file a link leads to and can be compared with
    // StampOf on an open handle.
    if (::stat(path.c_str(), &st) != 0) return false;
    *stamp = StampOfStat(st);
    return true;
}

bool NameTaken(const std::string& path) {
    struct stat st {};
    // Does not follow links: one pointing nowhere still occupies its name.
    return ::lstat(path.c_str(), &st) == 0;
}

bool FlushFolderOf(const std::string& path) {
    if (Faulted(FileOp::Flush)) return false;
    // A rename changes the folder, and flushing the file does not cover that; this is called after
    // the rename to make the new name last through a crash.
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        NoteFailure(FileOp::Flush, errno);
        return false;
    }
    const bool synced = ::fsync(dir) == 0;
    // Noted before the close, which could change errno.
    if (!synced) NoteFailure(FileOp::Flush, errno);
    ::close(dir);
    return synced;
}

int RemoveStaleTemps(const std::string& target) {
    const std::string stem = TempStem(target);
    DIR* dir = ::opendir(FolderOf(target).c_str());
    if (dir == nullptr) return 0;
    // Names are gathered first and deleted after the walk, because removing entries while readdir
    // runs leaves it open what it returns next.
    std::vector<std::string> stale;
    while (struct dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const TempWriterId writer = TempWriter(name, stem);
        // Leaves out other files, and keeps 0 away from kill, which would take it for our own
        // process group.
        if (writer.pid <= 0) continue;
        // Our own earlier temporaries are stale too: a save finishes before the next begins.
        const bool running = writer.pid != ::getpid() && WriterRuns(writer);
        if (!running) stale.push_back(name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& name : stale) {
        struct stat st {};
        const std::string path = PrefixOf(target) + name;
        // Looks at the entry itself: a folder or a link that happens to bear such a name is left
        // alone.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // A file that cannot be removed is just not counted, and the others are still tried.
        if (!Faulted(FileOp::Delete) && ::unlink(path.c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace platform
