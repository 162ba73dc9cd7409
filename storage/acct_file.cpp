// Reading and writing whole accounts, the writer's lock and the check for a change on disk.
#include "storage/acct_file.h"

#include <algorithm>
#include <cstring>

#include "ledger/list.h"
#include "platform/message.h"

std::string file_name = "new";
AccountHeader acct_header{};

namespace {

void Inform(const char* text, const char* caption) {
    platform::MessageBox(nullptr, text, caption, platform::MB_OK | platform::MB_ICONINFORMATION);
}

}  // namespace

AcctFile::AcctFile() = default;

namespace {
// Records per read call while loading: large enough that the calls cost nothing, small enough
// for one 32-bit count.
constexpr std::size_t kRecordsPerRead = 1 << 16;
}  // namespace

AcctFile::~AcctFile() {
    if (handle_ != platform::HFILE_ERROR) platform::lclose(handle_);
}

int AcctFile::OpenRead() {
    if (clear_read_only_) {
        uint32_t attributes = platform::GetFileAttributes(file_name.c_str());
        if (attributes != platform::INVALID_FILE_ATTRIBUTES && (attributes & platform::FILE_ATTRIBUTE_READONLY) != 0) {
            platform::SetFileAttributes(file_name.c_str(), attributes & ~platform::FILE_ATTRIBUTE_READONLY);
        }
    }
    handle_ = platform::lopen(file_name.c_str(), platform::OF_READ | platform::OF_SHARE_DENY_WRITE);
    read_failed_ = false;
    if (handle_ == platform::HFILE_ERROR) {
        Inform(OPEN_FAILED_TEXT, "File Error");
        return 0;
    }
    return 1;
}

void AcctFile::CloseFile() {
    if (save_) {
        FinishWrite();
        return;
    }
    if (handle_ != platform::HFILE_ERROR) platform::lclose(handle_);
    handle_ = platform::HFILE_ERROR;
}

uint32_t AcctFile::ReadBytes(void* destination, uint32_t count) {
    auto* out = static_cast<unsigned char*>(destination);
    uint32_t got = 0;
    while (got < count && handle_ != platform::HFILE_ERROR) {
        uint32_t n = platform::lread(handle_, out + got, count - got);
        if (n == platform::LIO_ERROR) {
            read_failed_ = true;
            break;
        }
        if (n == 0) break;
        got += n;
    }
    return got;
}

void AcctFile::ReadRecord(void* destination) {
    // A record cut short by the end of the file keeps zeros where the file has no bytes.
    uint32_t got = ReadBytes(destination, RECORD_SIZE);
    std::memset(static_cast<unsigned char*>(destination) + got, 0, RECORD_SIZE - got);
    ++iRecord;
}

int AcctFile::ReadRecords(void* destination, int n) {
    if (!OpenRead()) return 0;
    if (platform::llseek(handle_, static_cast<int64_t>(iRecord) * RECORD_SIZE, 0) < 0) read_failed_ = true;
    auto* out = static_cast<unsigned char*>(destination);
    for (int i = 0; i < n && !read_failed_; ++i) ReadRecord(out + i * RECORD_SIZE);
    CloseFile();
    return 1;
}

int AcctFile::RecordCount() {
    if (!OpenRead()) return -1;
    int64_t size = platform::llseek(handle_, 0, 2);
    CloseFile();
    if (size < 0) return -1;
    return static_cast<int>(std::min<int64_t>(size / static_cast<int64_t>(RECORD_SIZE), 1 << 30));
}

int AcctFile::ReadAccount() {
    ListClass::FreeList();
    iRecord = 0;
    std::memset(&acct_header, 0, sizeof acct_header);
    // Saves cut short by a crash leave their temporaries; the program's own opening clears them.
    if (clear_read_only_) platform::RemoveStaleTemps(platform::ResolveSaveTarget(file_name));
    // One opening serves the header, the size and the records: the steps are those of reading
    // the header, counting the records and reading them, without three trips to the file.
    on_disk_.reset();
    keeping_disk_ = false;
    if (!OpenRead()) return READ_OPEN_FAILED;
    platform::FileStamp read_from{};
    const bool stamped = platform::StampOf(handle_, &read_from);
    ReadRecord(&acct_header);
    const int64_t size = read_failed_ ? -1 : platform::llseek(handle_, 0, 2);
    if (size < 0) {
        CloseFile();
        Inform(OPEN_FAILED_TEXT, "File Error");
        return READ_OPEN_FAILED;
    }
    if (!HasSignature(acct_header)) {
        CloseFile();
        Inform(BAD_SIGNATURE_TEXT, "File Type Error");
        return READ_BAD_SIGNATURE;
    }
    const int64_t n = size / static_cast<int64_t>(RECORD_SIZE);

    bool out_of_memory = false;
    if (n >= 2) {
        if (platform::llseek(handle_, static_cast<int64_t>(RECORD_SIZE), 0) < 0) read_failed_ = true;
        iRecord = 1;
        // Records go from the file straight into the list's record slots, a block at a time.
        auto remaining = static_cast<std::size_t>(n - 1);
        while (remaining > 0 && !read_failed_ && !out_of_memory) {
            std::size_t granted = 0;
            AcctRecord* run = ListClass::ReserveRecords(std::min(remaining, kRecordsPerRead), &granted);
            if (run == nullptr) {
                out_of_memory = true;
                break;
            }
            // A file that shrank meanwhile ends the account at its last whole record.
            const uint32_t bytes = ReadBytes(run, static_cast<uint32_t>(granted * RECORD_SIZE));
            const std::size_t whole = read_failed_ ? 0 : bytes / RECORD_SIZE;
            const std::size_t kept = ListClass::AppendRecords(run, whole);
            if (kept < whole) out_of_memory = true;
            for (std::size_t i = kept; i < granted; ++i) ListClass::ReturnRecord(run + i);
            iRecord += static_cast<int>(kept);
            remaining -= kept;
            if (whole < granted) break;
        }
    }
    CloseFile();
    // An account read only in part must not be opened: its next save would drop the rest.
    if (read_failed_) {
        ListClass::FreeList();
        Inform(OPEN_FAILED_TEXT, "File Error");
        return READ_OPEN_FAILED;
    }
    if (out_of_memory || (list_h == nullptr && ListClass::MakeList() == nullptr)) {
        ListClass::FreeList();
        Inform(NO_MEMORY_TEXT, "File Error");
        return READ_NO_MEMORY;
    }
    if (stamped) NoteOnDisk(read_from);
    return READ_OK;
}

void AcctFile::CreateAcctFile() { CreateAcctFile(SaveMode::Replace); }

void AcctFile::CreateAcctFile(SaveMode mode) {
    buffer_used_ = 0;
    save_.reset();
    save_.emplace(file_name, mode);
}

void AcctFile::FlushWriteBuffer() {
    if (buffer_used_ == 0) return;
    if (save_) save_->Write(buffer_.get(), buffer_used_);
    buffer_used_ = 0;
}

void AcctFile::WriteRecord(const void* source) {
    // Only writers need the buffer; a reader such as the export tool never pays for it.
    if (!buffer_) buffer_ = std::make_unique_for_overwrite<unsigned char[]>(kBufferSize);
    if (buffer_used_ + RECORD_SIZE > kBufferSize) FlushWriteBuffer();
    std::memcpy(buffer_.get() + buffer_used_, source, RECORD_SIZE);
    buffer_used_ += RECORD_SIZE;
    ++iRecord;
}

int AcctFile::FinishWrite() {
    FlushWriteBuffer();
    const SaveOutcome outcome = save_ ? save_->Commit() : SaveOutcome::Failed;
    if (save_ && save_->stamp()) NoteOnDisk(*save_->stamp());
    write_error_ = save_ ? save_->error() : platform::LastFileError();
    save_.reset();
    int written = WRITE_FAILED;
    switch (outcome) {
        case SaveOutcome::Saved:
            return WRITE_OK;
        case SaveOutcome::Exists:
            return WRITE_NAME_TAKEN;
        case SaveOutcome::Unconfirmed:
            written = WRITE_UNCONFIRMED;
            break;
        case SaveOutcome::Failed:
            break;
    }
    if (shows_disk_errors_) Inform(DiskErrorText(written, write_error_).c_str(), "Disk Error");
    return written;
}

std::string DiskErrorText(int written, const platform::FileError& error) {
    return std::string(written == WRITE_UNCONFIRMED ? SAVE_UNCONFIRMED_TEXT : SAVE_FAILED_TEXT) + "\n" +
           platform::FileErrorReason(error);
}

std::string AccountFileName() { return file_name.substr(file_name.find_last_of('/') + 1); }

void AcctFile::NoteOnDisk(const platform::FileStamp& stamp) {
    on_disk_ = stamp;
    on_disk_name_ = file_name;
}

bool AcctFile::ChangedOnDisk() const {
    if (!on_disk_ || on_disk_name_ != file_name) return false;
    platform::FileStamp now{};
    return !platform::StampOfPath(file_name, &now) || now != *on_disk_;
}

namespace {

std::string RefusalText(const std::string& name, const platform::LockHolder& holder) {
    const std::string process = holder.pid > 0 ? "process " + std::to_string(holder.pid) : "another process";
    if (holder.role == "program") return name + " is open in Brassleaf (" + process + "); close it there first.";
    if (holder.role == "import")
        return name + " is being imported into by " + process + "; try again when it has finished.";
    return name + " is being written by " + process + "; try again when it has finished.";
}

}  // namespace

bool AcctFile::LockAccount(AccountWriter writer, int wait_for_import_ms, std::string* refusal) {
    // Two names of one file (a link and its target) must meet at one lock.
    const std::string target = platform::ResolveSaveTarget(file_name);
    if (lock_.Guards(target)) return true;
    const char* role = writer == AccountWriter::Program ? "program" : "import";
    constexpr int kPollMs = 50;
    for (int waited = 0;; waited += kPollMs) {
        const platform::LockResult result = lock_.Take(target, role);
        if (result != platform::LockResult::HeldByOther) return true;
        // An import ends within moments; the program holds an account until it is closed.
        if (lock_.holder().role != "import" || waited >= wait_for_import_ms) break;
        platform::SleepMilliseconds(kPollMs);
    }
    *refusal = RefusalText(AccountFileName(), lock_.holder());
    return false;
}

void AcctFile::UnlockAccount() { lock_.Release(); }

void AcctFile::WriteRun(const AcctRecord* first, std::size_t count) {
    // Records that lie one after another in memory (as loading and appending leave them) go out
    // as they are; short runs are gathered in the buffer.
    if (count * RECORD_SIZE < kBufferSize / 4) {
        for (std::size_t i = 0; i < count; ++i) WriteRecord(first + i);
        return;
    }
    FlushWriteBuffer();
    save_->Write(first, count * RECORD_SIZE);
    iRecord += static_cast<int>(count);
}

int AcctFile::WriteAccount(SaveMode mode) {
    if (mode == SaveMode::Replace && (keeping_disk_ || ChangedOnDisk())) return WRITE_CHANGED_ON_DISK;
    iRecord = 0;
    CreateAcctFile(mode);
    WriteRecord(&acct_header);
    iRecord = 1;
    const AcctRecord* run = nullptr;
    std::size_t run_length = 0;
    list_w = nullptr;
    do {
        ListClass::StepList();
        if (list_w == nullptr) break;
        if (run != nullptr && list_w->pPAR == run + run_length) {
            ++run_length;
            continue;
        }
        if (run != nullptr) WriteRun(run, run_length);
        run = list_w->pPAR;
        run_length = 1;
    } while (list_w->pNext != nullptr);
    if (run != nullptr) WriteRun(run, run_length);
    return FinishWrite();
}

int AcctFile::WriteNewAccount() {
    iRecord = 0;
    CreateAcctFile(SaveMode::Create);
    WriteRecord(&acct_header);
    return FinishWrite();
}
