// The data-file classes the options file is read and written with.
#include "storage/data_file.h"

#include <algorithm>
#include <cstring>

#include "platform/message.h"

namespace {

struct ModeRule {
    uint32_t access;
    uint32_t disposition;
};

// CREATE_ALWAYS empties an existing file, while OPEN_ALWAYS keeps its content and creates a
// missing one, which is why appending uses it. An unlisted mode asks for no access rights.
constexpr ModeRule RuleFor(int mode) {
    switch (mode) {
        case DF_CREATE:
            return {platform::GENERIC_WRITE, platform::CREATE_ALWAYS};
        case DF_OPEN:
            return {platform::GENERIC_READ | platform::GENERIC_WRITE, platform::OPEN_EXISTING};
        case DF_TEMP:
            return {platform::GENERIC_WRITE, platform::CREATE_ALWAYS};
        case DF_APPEND:
            return {platform::GENERIC_WRITE, platform::OPEN_ALWAYS};
        default:
            return {0, platform::OPEN_ALWAYS};
    }
}

void ErrorBox(const char* text, const char* caption) { platform::MessageBox(nullptr, text, caption, platform::MB_OK); }

}  // namespace

DATAFILEBASE::DATAFILEBASE(const char* name, int mode)
    : fileName{}, fileMode(mode), shareMode(0), fileHandle(platform::INVALID_HANDLE_VALUE) {
    // The mode's fields are set before the name is checked, so a refused name still leaves a
    // filled-in object; its invalid handle makes Read and Write answer 0.
    const ModeRule rule = RuleFor(mode);
    accessRights = rule.access;
    creationDisposition = rule.disposition;
    if (name == nullptr) return;
    // The scan stops at 260, so an unterminated or overlong name counts as 260 and is refused. At
    // most 259 characters are copied, and the zero-filled array supplies the terminator.
    const std::size_t length = strnlen(name, DATAFILE_NAME_SIZE);
    if (length == 0 || length >= DATAFILE_NAME_SIZE) return;
    std::memcpy(fileName.data(), name, length);

    fileHandle = platform::CreateFile(fileName.data(), accessRights, shareMode, creationDisposition);
    // Opening leaves the position at the start, where a first write would overwrite existing
    // bytes.
    if (mode == DF_APPEND && fileHandle != platform::INVALID_HANDLE_VALUE &&
        platform::SetFilePointer(fileHandle, 0, platform::FILE_END) == platform::INVALID_SET_FILE_POINTER) {
        ErrorBox("An error occured trying to move to the end of the file.",
                 "Error: DATAFILEBASE::DATAFILEBASE, File Pointer");
    }
}

DATAFILEBASE::~DATAFILEBASE() {
    // Read may have closed the handle already and marked it invalid.
    if (fileHandle != platform::INVALID_HANDLE_VALUE) platform::CloseHandle(fileHandle);
    if (fileMode == DF_TEMP && fileName[0] != '\0') platform::DeleteFile(fileName.data());
}

DATAFILEINPUT::DATAFILEINPUT(const char* name) : DATAFILEBASE(name, DF_OPEN) {}

int DATAFILEINPUT::Read(void* buffer, uint32_t capacity) {
    if (fileHandle == platform::INVALID_HANDLE_VALUE) return 0;
    // Resetting the handle keeps the destructor from closing it twice and makes a later Read
    // answer 0 at once.
    auto close = [this] {
        platform::CloseHandle(fileHandle);
        fileHandle = platform::INVALID_HANDLE_VALUE;
    };
    fileSize = platform::GetFileSize(fileHandle);
    if (fileSize == platform::INVALID_FILE_SIZE) {
        close();
        return 0;
    }
    if (fileSize == 0) {
        close();
        ErrorBox("The file was empty.", "Error: DATAFILEINPUT::Read");
        return 0;
    }
    // With a capacity of 24, a 100-byte file gives 24 and a 10-byte file gives 10, which still
    // counts as success; the caller must prepare the rest of the buffer.
    const uint32_t wanted = std::min(fileSize, capacity);
    uint32_t got = 0;
    const bool ok = platform::ReadFile(fileHandle, buffer, wanted, &got);
    if (!ok || got == 0 || got != wanted) {
        close();
        return 0;
    }
    return 1;
}

DATAFILEOUTPUT::DATAFILEOUTPUT(const char* name, int mode) : DATAFILEBASE(name, mode) {}

int DATAFILEOUTPUT::Write(const void* buffer, uint32_t count) {
    if (fileHandle == platform::INVALID_HANDLE_VALUE) return 0;
    // Unlike Read, a failure here leaves the handle open until the destructor.
    const bool ok = platform::WriteFile(fileHandle, buffer, count, &bytesWritten);
    if (!ok) {
        ErrorBox("An error occured trying to write to the file.", "Error: DATAFILEOUTPUT::Write");
    }
    return ok ? 1 : 0;
}
