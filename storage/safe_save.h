// One save that never leaves a damaged file: the whole new content goes to a file beside the
// target, which is flushed and renamed over it, and the folder is flushed after the rename.
// Accounts and the options file are both written this way.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/files.h"

enum class SaveOutcome {
    Saved,        // the new content is in place and the disk confirmed it
    Failed,       // nothing changed: the target holds what it held before
    Unconfirmed,  // the new content is in place, but the disk did not confirm the folder
    Exists,       // a creation found the name taken (by a file or a link): nothing changed
};

enum class SaveMode {
    Replace,  // the new content takes the place of the target, through symbolic links
    Create,   // the new content takes the target's name only if nothing has it yet
};

class SafeSave {
  public:
    // Starts a save of `target` (through symbolic links to the file they name), first removing
    // temporaries of the target that a dead writer left behind.
    explicit SafeSave(const std::string& target, SaveMode mode = SaveMode::Replace);
    // A save never committed is abandoned: its temporary is removed, the target untouched.
    ~SafeSave();
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;

    // Appends bytes to the new content; after a failure the rest is not written.
    void Write(const void* bytes, std::size_t count);
    // Flush, close, rename, flush the folder.
    SaveOutcome Commit();

    bool created() const { return handle_ != platform::HFILE_ERROR; }
    // Which file the committed content is, for seeing later whether it is still on disk; set
    // once Commit has put it in place.
    const std::optional<platform::FileStamp>& stamp() const { return stamp_; }
    // Why the save failed (or was not confirmed): the first step the disk refused.
    const platform::FileError& error() const { return error_; }

  private:
    void Fail();  // the first failure's reason is the one kept

    std::string target_;
    std::string temp_name_;
    platform::FileHandle handle_ = platform::HFILE_ERROR;
    SaveMode mode_;
    bool failed_ = false;
    std::optional<platform::FileStamp> stamp_;
    platform::FileError error_{};
};
