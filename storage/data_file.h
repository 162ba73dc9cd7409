// Handle-based files of one read or one write, used by the options file alone.
#pragma once

#include <array>
#include <cstdint>

#include "platform/files.h"

inline constexpr int DF_CREATE = 0;  // write; always create
inline constexpr int DF_OPEN = 1;    // read and write; the file must exist
inline constexpr int DF_TEMP = 2;    // write; always create; deleted with the object
inline constexpr int DF_APPEND = 3;  // write; open or create; positioned at the end

inline constexpr std::size_t DATAFILE_NAME_SIZE = 260;

class DATAFILEBASE {
  public:
    // A name of 260 characters or more is not shortened into another name: nothing is opened.
    DATAFILEBASE(const char* name, int mode);
    ~DATAFILEBASE();
    DATAFILEBASE(const DATAFILEBASE&) = delete;
    DATAFILEBASE& operator=(const DATAFILEBASE&) = delete;

    std::array<char, DATAFILE_NAME_SIZE> fileName;
    int32_t fileMode;
    uint32_t accessRights;
    uint32_t shareMode;
    uint32_t creationDisposition;
    platform::FileHandle fileHandle;
};

class DATAFILEINPUT : public virtual DATAFILEBASE {
  public:
    explicit DATAFILEINPUT(const char* name);
    // Reads the file into `buffer`, never more than `capacity` bytes: a longer file yields its
    // first `capacity` bytes. 1 when all of those were read, 0 otherwise.
    int Read(void* buffer, uint32_t capacity);

    uint32_t fileSize = 0;
};

class DATAFILEOUTPUT : public virtual DATAFILEBASE {
  public:
    DATAFILEOUTPUT(const char* name, int mode);
    int Write(const void* buffer, uint32_t count);

    uint32_t bytesWritten = 0;
};
