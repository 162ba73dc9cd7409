#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace platform {
namespace {

FaultHook& Hook() {
    static FaultHook hook;
    return hook;
}

bool Faulted(FileOp op) {
    const FaultHook& hook = Hook();
    return hook && hook(op);
}

// Writes all of `count` bytes, going on after partial writes; answers how many were written.
uint32_t WriteAll(int fd, const void* buffer, uint32_t count) {
    const auto* p = static_cast<const unsigned char*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        ssize_t n = ::write(fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (n == 0) break;
        done += static_cast<uint32_t>(n);
    }
    return done;
}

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
        if (n == 0) break;
        done += static_cast<uint32_t>(n);
    }
    return done;
}

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

void SetFaultHook(FaultHook hook) { Hook() = std::move(hook); }

FileHandle CreateFile(const char* name, uint32_t access, uint32_t share_mode,
                      uint32_t disposition) {
    if (name == nullptr || name[0] == '\0') return INVALID_HANDLE_VALUE;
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
    if (share_mode == 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return INVALID_HANDLE_VALUE;
    }
    if (disposition == CREATE_ALWAYS && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return INVALID_HANDLE_VALUE;
    }
    return fd;
}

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
    if (Faulted(FileOp::Write)) {
        *bytes_written = count / 2;
        return false;
    }
    *bytes_written = WriteAll(h, buffer, count);
    return *bytes_written == count;
}

uint32_t GetFileSize(FileHandle h) {
    if (h < 0 || Faulted(FileOp::Size)) return INVALID_FILE_SIZE;
    struct stat st {};
    if (::fstat(h, &st) != 0 || st.st_size >= static_cast<off_t>(INVALID_FILE_SIZE))
        return INVALID_FILE_SIZE;
    return static_cast<uint32_t>(st.st_size);
}

uint32_t SetFilePointer(FileHandle h, int32_t distance, uint32_t method) {
    if (h < 0 || Faulted(FileOp::Seek)) return INVALID_SET_FILE_POINTER;
    int whence = method == FILE_END ? SEEK_END : (method == FILE_CURRENT ? SEEK_CUR : SEEK_SET);
    off_t pos = ::lseek(h, distance, whence);
    if (pos < 0 || pos >= static_cast<off_t>(INVALID_SET_FILE_POINTER))
        return INVALID_SET_FILE_POINTER;
    return static_cast<uint32_t>(pos);
}

bool CloseHandle(FileHandle h) {
    if (h < 0) return false;
    const bool injected = Faulted(FileOp::Close);
    const bool closed = ::close(h) == 0;  // the descriptor is released either way
    return closed && !injected;
}

bool DeleteFile(const char* name) {
    if (name == nullptr || Faulted(FileOp::Delete)) return false;
    return ::unlink(name) == 0;
}

FileHandle lopen(const char* name, int mode) {
    if (name == nullptr || Faulted(FileOp::Open)) return HFILE_ERROR;
    int access = mode & 3;
    int flags = O_CLOEXEC | (access == OF_READWRITE ? O_RDWR : (access == OF_WRITE ? O_WRONLY : O_RDONLY));
    int fd = ::open(name, flags);
    return fd < 0 ? HFILE_ERROR : fd;
}

FileHandle lcreat(const char* name) {
    if (name == nullptr || Faulted(FileOp::Create)) return HFILE_ERROR;
    int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd < 0 ? HFILE_ERROR : fd;
}

uint32_t lread(FileHandle h, void* buffer, uint32_t count) {
    if (h < 0 || Faulted(FileOp::Read)) return LIO_ERROR;
    bool ok = true;
    uint32_t n = ReadAll(h, buffer, count, &ok);
    return ok ? n : LIO_ERROR;
}

uint32_t lwrite(FileHandle h, const void* buffer, uint32_t count) {
    if (h < 0) return LIO_ERROR;
    if (Faulted(FileOp::Write)) return count / 2;
    return WriteAll(h, buffer, count);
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
    if ((st.st_mode & S_IWUSR) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

bool SetFileAttributes(const char* name, uint32_t attributes) {
    if (name == nullptr || Faulted(FileOp::Attr)) return false;
    struct stat st {};
    if (::stat(name, &st) != 0) return false;
    mode_t mode = st.st_mode & 07777;
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~S_IWUSR) : (mode | S_IWUSR);
    return mode == (st.st_mode & 07777) || ::chmod(name, mode) == 0;
}

namespace {
struct Search {
    DIR* dir = nullptr;
};
}  // namespace

FindHandle FindFirstFile(const char* pattern, FindData* found) {
    if (pattern == nullptr) return nullptr;
    std::string p = pattern;
    const std::string any = "*.*";
    if (p.size() >= any.size() && p.compare(p.size() - any.size(), any.size(), any) == 0) {
        std::string folder = p.size() == any.size() ? "." : FolderOf(p);
        DIR* dir = ::opendir(folder.c_str());
        if (dir == nullptr) return nullptr;
        struct dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            ::closedir(dir);
            return nullptr;
        }
        if (found != nullptr) found->name = entry->d_name;
        return new Search{dir};
    }
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return nullptr;
    if (found != nullptr) found->name = p.substr(p.find_last_of('/') + 1);
    return new Search{};
}

bool FindClose(FindHandle h) {
    auto* search = static_cast<Search*>(h);
    if (search == nullptr) return false;
    if (search->dir != nullptr) ::closedir(search->dir);
    delete search;
    return true;
}

FileHandle CreateTempBeside(const std::string& target, std::string* temp_name) {
    if (Faulted(FileOp::Create)) return INVALID_HANDLE_VALUE;
    const std::string folder = FolderOf(target);
    const std::string base = target.substr(target.find_last_of('/') + 1);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = (folder == "." && target.find('/') == std::string::npos)
                               ? std::string()
                               : folder + "/";
        name += "." + base + "." + std::to_string(::getpid()) + "." +
                std::to_string(++counter) + ".tmp";
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *temp_name = name;
            return fd;
        }
        if (errno != EEXIST) break;
    }
    return INVALID_HANDLE_VALUE;
}

bool FlushFileBuffers(FileHandle h) {
    if (h < 0 || Faulted(FileOp::Flush)) return false;
    return ::fsync(h) == 0;
}

bool ReplaceFile(const std::string& from, const std::string& to) {
    if (Faulted(FileOp::Rename)) return false;
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    if (Faulted(FileOp::Flush)) return false;
    int dir = ::open(FolderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const bool synced = ::fsync(dir) == 0;
    ::close(dir);
    return synced;
}

}  // namespace platform
