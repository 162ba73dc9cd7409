// "Options.dta": the date format and the main window's placement, kept between runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/window_types.h"

class Date;

struct OptionsData {
    int32_t dateFormat;
    int32_t showCmd;
    int32_t windowX;
    int32_t windowY;
    int32_t windowWidth;
    int32_t windowHeight;
};
static_assert(sizeof(OptionsData) == 24);

inline constexpr const char* OPTIONS_FILE_NAME = "Options.dta";

// The date format the options file at `path` holds, as LoadOptions would take it, read without
// locking or writing the file (the export reads the one beside an account): 0 where there is
// no file or it holds no format of the four.
int StoredDateFormat(const std::string& path);

class ProgramOptions {
  public:
    ProgramOptions();

    // Reads the options (or writes the defaults when there are none) and hands the stored date
    // format to `date`.
    void LoadOptions(Date& date);
    // Takes the live format back from `date` and writes the record.
    void SaveOptions(const Date& date);
    void NoteSizeState(int kind);
    void NoteWindowRect(const platform::Rect& rect);

    const OptionsData& data() const { return options; }

    std::array<char, 260> szFileName;
    OptionsData options;
};
