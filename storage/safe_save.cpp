#include "storage/safe_save.h"

#include <algorithm>

SafeSave::SafeSave(const std::string& target) : target_(platform::ResolveSaveTarget(target)) {
    platform::RemoveStaleTemps(target_);
    handle_ = platform::CreateTempBeside(target_, &temp_name_);
    if (handle_ == platform::INVALID_HANDLE_VALUE) {
        handle_ = platform::HFILE_ERROR;
        failed_ = true;
    }
}

SafeSave::~SafeSave() {
    if (handle_ != platform::HFILE_ERROR) platform::lclose(handle_);
    if (!temp_name_.empty()) platform::DeleteFile(temp_name_.c_str());
}

void SafeSave::Write(const void* bytes, std::size_t count) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    while (count > 0 && !failed_) {
        // One call moves at most a 32-bit count.
        const auto piece = static_cast<uint32_t>(std::min<std::size_t>(count, 1u << 30));
        if (platform::lwrite(handle_, p, piece) != piece) failed_ = true;
        p += piece;
        count -= piece;
    }
}

SaveOutcome SafeSave::Commit() {
    if (handle_ != platform::HFILE_ERROR) {
        if (!failed_ && !platform::FlushFileBuffers(handle_)) failed_ = true;
        if (!platform::lclose(handle_)) failed_ = true;
        handle_ = platform::HFILE_ERROR;
    }
    if (failed_ || !platform::RenameFile(temp_name_, target_)) {
        failed_ = true;
        return SaveOutcome::Failed;  // the destructor removes the temporary
    }
    temp_name_.clear();  // the name is the target's now
    return platform::FlushFolderOf(target_) ? SaveOutcome::Saved : SaveOutcome::Unconfirmed;
}
