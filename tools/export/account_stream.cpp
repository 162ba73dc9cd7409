// Reading an account for the export, the register's way, without keeping it.
#include "tools/export/account_stream.h"

#include "platform/message.h"
#include "storage/acct_file.h"

namespace {

void Inform(const char* text, const char* caption) {
    platform::MessageBox(nullptr, text, caption, platform::MB_OK | platform::MB_ICONINFORMATION);
}

// Up to `count` bytes, going on after short reads; false when a read fails.
bool ReadUpTo(platform::FileHandle handle, void* destination, uint32_t count, uint32_t* got) {
    auto* out = static_cast<unsigned char*>(destination);
    *got = 0;
    while (*got < count) {
        const uint32_t n = platform::lread(handle, out + *got, count - *got);
        if (n == platform::LIO_ERROR) return false;
        if (n == 0) break;
        *got += n;
    }
    return true;
}

}  // namespace

AccountStream::~AccountStream() {
    if (handle_ != platform::HFILE_ERROR) platform::lclose(handle_);
}

bool AccountStream::Open(const std::string& path) {
    handle_ = platform::lopen(path.c_str(), platform::OF_READ | platform::OF_SHARE_DENY_WRITE);
    if (handle_ == platform::HFILE_ERROR) {
        Inform(OPEN_FAILED_TEXT, "File Error");
        return false;
    }
    // A heading cut short by the end of the file keeps zeros where the file has no bytes.
    header_ = AccountHeader{};
    uint32_t got = 0;
    const bool read = ReadUpTo(handle_, &header_, sizeof header_, &got);
    const int64_t size = read ? platform::llseek(handle_, 0, 2) : -1;
    if (size < 0) {
        Inform(OPEN_FAILED_TEXT, "File Error");
        return false;
    }
    if (!HasSignature(header_)) {
        Inform(BAD_SIGNATURE_TEXT, "File Type Error");
        return false;
    }
    block_ = std::make_unique_for_overwrite<AcctRecord[]>(kBlockRecords);
    const int64_t whole = size / static_cast<int64_t>(RECORD_SIZE);
    records_ = whole < 2 ? 0 : whole - 1;
    return true;
}

bool AccountStream::Rewind() { return platform::llseek(handle_, static_cast<int64_t>(RECORD_SIZE), 0) >= 0; }

bool AccountStream::ReadBlock(std::size_t wanted, std::size_t* whole) {
    uint32_t got = 0;
    if (!ReadUpTo(handle_, block_.get(), static_cast<uint32_t>(wanted * RECORD_SIZE), &got)) return false;
    *whole = got / RECORD_SIZE;
    return true;
}

bool AccountStream::Failed() {
    Inform(OPEN_FAILED_TEXT, "File Error");
    return false;
}
