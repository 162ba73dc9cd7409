// Kernel file services in the vocabulary the code above this layer uses: files by handle for the
// options file, the level-1 calls for account files, attributes, folder search, and the few
// calls an atomic save needs (a temporary file beside the target, flush, rename).
//
// For every call: the program is single-threaded and may call these on any thread (the last
// failure's reason is kept per thread); each call blocks only as long as the kernel takes for
// the one operation (a flush waits for the disk). Every operation asks the fault hook first
// (tests only), so in a test any of them may fail as named by FileOp. A failed call leaves its
// reason for LastFileError.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The kinds of file operation, as the fault hook and the failure reasons name them.
enum class FileOp { Open, Create, Read, Write, Seek, Size, Flush, Close, Rename, Delete, Attr };

// ---- Files by handle -------------------------------------------------------------------------
using FileHandle = int;
inline constexpr FileHandle INVALID_HANDLE_VALUE = -1;

inline constexpr uint32_t GENERIC_READ = 0x80000000u;
inline constexpr uint32_t GENERIC_WRITE = 0x40000000u;

inline constexpr uint32_t CREATE_ALWAYS = 2;  // create, truncating an existing file
inline constexpr uint32_t OPEN_EXISTING = 3;
inline constexpr uint32_t OPEN_ALWAYS = 4;  // open, creating a missing file

inline constexpr uint32_t FILE_BEGIN = 0;
inline constexpr uint32_t FILE_CURRENT = 1;
inline constexpr uint32_t FILE_END = 2;
inline constexpr uint32_t INVALID_FILE_SIZE = 0xFFFFFFFFu;
inline constexpr uint32_t INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;

// Opens (or, by `disposition`, creates or truncates) `name` for `access`; INVALID_HANDLE_VALUE
// when it cannot (no such file, no permission, an empty name). Share mode 0 asks for exclusive
// use: a second exclusive open of the same file fails while the first handle is open (an
// advisory lock among cooperating programs on this platform); truncation waits for that lock,
// so a file in use is never emptied.
FileHandle CreateFile(const char* name, uint32_t access, uint32_t share_mode, uint32_t disposition);
// Reads up to `count` bytes (fewer only at the end of the file) into `buffer`, which must hold
// them; `*bytes_read` says how many. False on a read error (then `*bytes_read` is what came).
bool ReadFile(FileHandle h, void* buffer, uint32_t count, uint32_t* bytes_read);
// Writes all `count` bytes, going on after partial writes; false when fewer were written (a
// full disk), `*bytes_written` saying how many.
bool WriteFile(FileHandle h, const void* buffer, uint32_t count, uint32_t* bytes_written);
// The open file's size, or INVALID_FILE_SIZE when it cannot be read or is 4 GB or more.
uint32_t GetFileSize(FileHandle h);
// Moves the file position by `distance` from FILE_BEGIN, FILE_CURRENT or FILE_END; the new
// position, or INVALID_SET_FILE_POINTER on failure or beyond 4 GB.
uint32_t SetFilePointer(FileHandle h, int32_t distance, uint32_t method);
// Closes the handle, which is released even when the answer is false (the kernel reported an
// error the file's last writes may have met).
bool CloseHandle(FileHandle h);
// Removes the name `name`; false when it cannot (no such file, no permission).
bool DeleteFile(const char* name);

// ---- Level-1 calls ---------------------------------------------------------------------------
inline constexpr FileHandle HFILE_ERROR = -1;
inline constexpr int OF_READ = 0;
inline constexpr int OF_WRITE = 1;
inline constexpr int OF_READWRITE = 2;
inline constexpr int OF_SHARE_DENY_WRITE = 0x20;

// Opens an existing file for OF_READ, OF_WRITE or OF_READWRITE (the share flags are accepted
// and not enforced); HFILE_ERROR when it cannot.
FileHandle lopen(const char* name, int mode);
FileHandle lcreat(const char* name);  // create or truncate, normal attributes, open for writing
// Both return the number of bytes moved, or LIO_ERROR on failure; a write that returns fewer
// than `count` met a full disk (its reason is kept).
uint32_t lread(FileHandle h, void* buffer, uint32_t count);
uint32_t lwrite(FileHandle h, const void* buffer, uint32_t count);
// Moves the position to `offset` from the start (0), the current position (1) or the end (2);
// the new position, or -1 on failure.
int64_t llseek(FileHandle h, int64_t offset, int origin);
bool lclose(FileHandle h);  // as CloseHandle
inline constexpr uint32_t LIO_ERROR = 0xFFFFFFFFu;

// ---- Attributes ------------------------------------------------------------------------------
inline constexpr uint32_t FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

// Read-only is the owner's write bit; the other permission bits are left as they are.
// INVALID_FILE_ATTRIBUTES when `name` does not exist (links are followed).
uint32_t GetFileAttributes(const char* name);
// Sets or clears read-only; false when the file is missing or its mode cannot be changed.
bool SetFileAttributes(const char* name, uint32_t attributes);

// ---- Folder search ---------------------------------------------------------------------------
// Only the pattern "*.*" (any entry) and exact names are understood; the search reports whether
// anything matched and the first name, and a search of any entry goes on to the others.
struct FindData {
    std::string name;
};
using FindHandle = void*;
// nullptr when nothing matched or the folder cannot be searched (its reason is then kept).
FindHandle FindFirstFile(const char* pattern, FindData* found);
// The next entry of a "*.*" search (in no particular order); false once there are no more, for
// a search of an exact name, and for nullptr.
bool FindNextFile(FindHandle h, FindData* found);
bool FindClose(FindHandle h);  // releases the search; false for nullptr

// ---- Safe replacement ------------------------------------------------------------------------
// The pieces of a save that never leaves a damaged file: a complete new file is written beside
// the old one, flushed, and renamed over it; then the folder is flushed so the new name lasts.

// The file a save must replace: `path` with every symbolic link followed (so a save through a
// link replaces the file it points at), or `path` itself when it does not exist yet.
std::string ResolveSaveTarget(const std::string& path);
// Creates a new, empty, uniquely named file in the folder of `target`, open for writing; its
// name (".BASE.PID-START.N.tmp": BASE is the target's name, PID and START the writing process's
// id and start time, which together name it even after its id is used again) goes to
// `temp_name`. The new file takes the target's permission bits and, where the process may, its
// owner and group; without a target it gets the bits of any new file (0666 less the umask).
// Fails as FileOp::Create.
FileHandle CreateTempBeside(const std::string& target, std::string* temp_name);
// Answers true once the file's bytes are on the disk. Fails as FileOp::Flush.
bool FlushFileBuffers(FileHandle h);
// Renames `from` over `to` in one step: `to` names the old file or the new, never neither.
// Fails as FileOp::Rename.
bool RenameFile(const std::string& from, const std::string& to);
// Gives `from` the name `to` only if no entry of that name exists (not even a symbolic link,
// dangling or not); of two racing callers one wins and the other fails with `*existed` set.
// Fails as FileOp::Rename.
bool RenameNoReplace(const std::string& from, const std::string& to, bool* existed);
// Flushes the folder holding `path`, so a rename into it survives a power cut. Fails as
// FileOp::Flush.
bool FlushFolderOf(const std::string& path);
// Removes the temporaries CreateTempBeside made for `target` whose writing process no longer
// runs, its id perhaps taken by a later process (a save cut short by a crash or a kill); a
// temporary of a running process, and any file not named as such a temporary, is left alone.
// Answers how many were removed. Each removal asks the fault hook as FileOp::Delete.
int RemoveStaleTemps(const std::string& target);

// ---- Which file is on disk ------------------------------------------------------------------
// Enough of a file's identity to see that it is no longer the one last read or written: a
// replacement has another inode, a rewrite in place another size or modification time.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modified_ns = 0;
    bool operator==(const FileStamp&) const = default;
};
// Of an open file; false when it cannot be read.
bool StampOf(FileHandle h, FileStamp* stamp);
// Of the file `path` names (through symbolic links); false when there is none.
bool StampOfPath(const std::string& path, FileStamp* stamp);
// True when an entry of that name exists, a symbolic link included (even a dangling one).
bool NameTaken(const std::string& path);

// ---- Why a call failed -----------------------------------------------------------------------
// A failed call of this layer keeps its reason until the next failure on the same thread: the
// operation and the system's error number, so a message can say why a save failed.
struct FileError {
    FileOp op;
    int code = 0;  // the system's error number
};
FileError LastFileError();
// The reason in plain words, one sentence: "The disk is full.", "Permission was denied.", ...
std::string FileErrorReason(const FileError& error);

// ---- Fault injection -------------------------------------------------------------------------
// Every file operation above asks a hook first; only the fault-injection library of the tests
// (platform/fault_injection.h) installs one, so in the program every operation goes ahead.

}  // namespace platform
