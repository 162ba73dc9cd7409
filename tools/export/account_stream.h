// An account read straight from its file, a block at a time, as often as the export walks it:
// never held whole, so the text formats take the same little memory at any size. The checks
// and messages are the register's reading's (storage/acct_file); every walk goes through the
// one handle opened first, so all of them read the same file even when a save replaces it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "ledger/acct_record.h"
#include "platform/files.h"
#include "storage/account_header.h"

class AccountStream {
  public:
    AccountStream() = default;
    ~AccountStream();
    AccountStream(const AccountStream&) = delete;
    AccountStream& operator=(const AccountStream&) = delete;

    // Opens the file and reads its heading and checks it; false once the failure has been shown
    // with the register's message.
    bool Open(const std::string& path);
    const AccountHeader& header() const { return header_; }

    // Calls row(record) for each record in file order; a file of the heading alone has one
    // all-zero record, as the register shows it. The first walk finds where the records end (a
    // file that shrank since Open ends at its last whole record, as the register reads it);
    // later walks read the same records. False once a failed read has been shown.
    template <typename Row>
    bool Walk(Row row) {
        if (records_ == 0) {
            const AcctRecord empty{};
            row(empty);
            return true;
        }
        if (!Rewind()) return Failed();
        int64_t done = 0;
        while (done < records_) {
            const std::size_t wanted = Wanted(done);
            std::size_t whole = 0;
            if (!ReadBlock(wanted, &whole)) return Failed();
            for (std::size_t i = 0; i < whole; ++i) row(block_[i]);
            done += static_cast<int64_t>(whole);
            if (whole == wanted) continue;
            if (walked_) return Failed();  // the records Open's walk read are gone
            records_ = done;
            if (records_ == 0) {
                const AcctRecord empty{};
                row(empty);
            }
        }
        walked_ = true;
        return true;
    }

  private:
    static constexpr std::size_t kBlockRecords = 512;  // 64 KB a read

    std::size_t Wanted(int64_t done) const {
        return static_cast<std::size_t>(std::min<int64_t>(records_ - done, kBlockRecords));
    }
    bool Rewind();
    // Reads `wanted` records into the block, or fewer where the file ends; false when a read fails.
    bool ReadBlock(std::size_t wanted, std::size_t* whole);
    bool Failed();

    platform::FileHandle handle_ = platform::HFILE_ERROR;
    AccountHeader header_{};
    int64_t records_ = 0;  // whole records after the heading
    bool walked_ = false;
    std::unique_ptr<AcctRecord[]> block_;
};
