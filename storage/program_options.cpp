#include "storage/program_options.h"

#include <cstring>

#include "storage/data_file.h"
#include "values/date.h"

namespace {

void WriteRecord(const char* name, const OptionsData& options) {
    DATAFILEOUTPUT out(name, DF_CREATE);
    out.Write(&options, sizeof options);
}

}  // namespace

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
