// The options file: the date format and the window's place and size.
#include "storage/program_options.h"

#include <cstring>

#include "platform/message.h"
#include "storage/data_file.h"
#include "storage/safe_save.h"
#include "values/date.h"

namespace {

// The record replaces the file whole, as an account is saved: rewriting it in place would leave
// an empty file behind a crash.
void WriteRecord(const char* name, const OptionsData& options) {
    // A file some other holder has opened for exclusive use is left alone and nothing is said,
    // as when the file cannot be created at all.
    const bool exists = platform::GetFileAttributes(name) != platform::INVALID_FILE_ATTRIBUTES;
    const platform::FileHandle lock =
        exists ? platform::CreateFile(name, platform::GENERIC_READ, 0, platform::OPEN_EXISTING)
               : platform::INVALID_HANDLE_VALUE;
    if (exists && lock == platform::INVALID_HANDLE_VALUE) return;
    SafeSave save(name);
    if (save.created()) {
        save.Write(&options, sizeof options);
        if (save.Commit() == SaveOutcome::Failed) {
            platform::MessageBox(nullptr, "An error occured trying to write to the file.",
                                 "Error: DATAFILEOUTPUT::Write", platform::MB_OK);
        }
    }
    if (lock != platform::INVALID_HANDLE_VALUE) platform::CloseHandle(lock);
}

}  // namespace

int StoredDateFormat(const std::string& path) {
    constexpr uint32_t kShareRead = 1;  // no exclusive lock: a running program's file is only read
    const platform::FileHandle file =
        platform::CreateFile(path.c_str(), platform::GENERIC_READ, kShareRead, platform::OPEN_EXISTING);
    if (file == platform::INVALID_HANDLE_VALUE) return 0;
    // A short file gives the bytes it has, as LoadOptions reads it.
    OptionsData stored{};
    uint32_t got = 0;
    const bool read = platform::ReadFile(file, &stored, sizeof stored, &got);
    platform::CloseHandle(file);
    if (!read) return 0;
    return stored.dateFormat >= 0 && stored.dateFormat <= 3 ? stored.dateFormat : 0;
}

ProgramOptions::ProgramOptions() : szFileName{}, options{} {
    std::strncpy(szFileName.data(), OPTIONS_FILE_NAME, szFileName.size() - 1);
}

void ProgramOptions::LoadOptions(Date& date) {
    DATAFILEINPUT in(szFileName.data());
    // The record never takes more than its 24 bytes, whatever the file's length.
    OptionsData stored{};
    if (in.Read(&stored, sizeof stored)) {
        options = stored;
    } else {
        date.SetDateFormat(0);
        options = OptionsData{date.DateFormat(), platform::SW_SHOWNORMAL, 0, 0, 800, 600};
        WriteRecord(szFileName.data(), options);
    }
    // The program itself stores only these two; anything else opens the window restored.
    if (options.showCmd != platform::SW_SHOWMAXIMIZED) options.showCmd = platform::SW_SHOWNORMAL;
    date.SetDateFormat(options.dateFormat);
}

void ProgramOptions::SaveOptions(const Date& date) {
    options.dateFormat = date.DateFormat();
    WriteRecord(szFileName.data(), options);
}

void ProgramOptions::NoteSizeState(int kind) {
    if (kind == platform::SIZE_MAXIMIZED) options.showCmd = platform::SW_SHOWMAXIMIZED;
    if (kind == platform::SIZE_RESTORED) options.showCmd = platform::SW_SHOWNORMAL;
}

void ProgramOptions::NoteWindowRect(const platform::Rect& rect) {
    options.windowX = rect.left;
    options.windowY = rect.top;
    options.windowWidth = rect.right - rect.left;
    options.windowHeight = rect.bottom - rect.top;
}
