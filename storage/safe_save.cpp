// A save that never leaves a damaged file.
#include "storage/safe_save.h"

#include <algorithm>

// A creation never follows a link: a link in the name's place, dangling or not, is a name taken.
SafeSave::SafeSave(const std::string& target, SaveMode mode)
    : target_(mode == SaveMode::Create ? target : platform::ResolveSaveTarget(target)), mode_(mode) {
    platform::RemoveStaleTemps(target_);
    handle_ = platform::CreateTempBeside(target_, &temp_name_);
    if (handle_ == platform::INVALID_HANDLE_VALUE) {
        handle_ = platform::HFILE_ERROR;
        Fail();
    }
}

SafeSave::~SafeSave() {
    if (handle_ != platform::HFILE_ERROR) platform::lclose(handle_);
    if (!temp_name_.empty()) platform::DeleteFile(temp_name_.c_str());
}

void SafeSave::Fail() {
    if (!failed_) error_ = platform::LastFileError();
    failed_ = true;
}

void SafeSave::Write(const void* bytes, std::size_t count) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    while (count > 0 && !failed_) {
        // One call moves at most a 32-bit count.
        const auto piece = static_cast<uint32_t>(std::min<std::size_t>(count, 1u << 30));
        if (platform::lwrite(handle_, p, piece) != piece) Fail();
        p += piece;
        count -= piece;
    }
}

SaveOutcome SafeSave::Commit() {
    platform::FileStamp written{};
    if (handle_ != platform::HFILE_ERROR) {
        if (!failed_ && !platform::FlushFileBuffers(handle_)) Fail();
        // Renaming keeps the inode, size and time the flushed temporary has now.
        if (!failed_ && !platform::StampOf(handle_, &written)) Fail();
        if (!platform::lclose(handle_)) Fail();
        handle_ = platform::HFILE_ERROR;
    }
    bool existed = false;
    if (failed_ || !(mode_ == SaveMode::Create ? platform::RenameNoReplace(temp_name_, target_, &existed)
                                               : platform::RenameFile(temp_name_, target_))) {
        Fail();
        return existed ? SaveOutcome::Exists : SaveOutcome::Failed;  // the destructor removes the temporary
    }
    temp_name_.clear();  // the name is the target's now
    stamp_ = written;
    if (platform::FlushFolderOf(target_)) return SaveOutcome::Saved;
    error_ = platform::LastFileError();
    return SaveOutcome::Unconfirmed;
}
