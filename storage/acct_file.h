// Reading and writing whole accounts: the header, then one record per transaction in list order.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/files.h"
#include "ledger/acct_record.h"
#include "storage/account_header.h"
#include "storage/safe_save.h"

inline constexpr std::size_t RECORD_SIZE = 128;

// Names account files can have in the working folder; slot 0 is not used.
inline constexpr std::array<const char*, 3> account_names = {nullptr, "BRASS1.BLF", "SAMPLE.BLF"};

extern std::string file_name;        // the open account's file
extern AccountHeader acct_header;    // its header, as read or as built at creation

// What ReadAccount answers.
inline constexpr int READ_OK = 1;
inline constexpr int READ_OPEN_FAILED = 0;     // "Unable to open account for reading." shown
inline constexpr int READ_BAD_SIGNATURE = -1;  // "This is not a Brassleaf file..." shown
inline constexpr int READ_NO_MEMORY = -2;      // the list could not hold the account

class AcctFile {
public:
    AcctFile();
    ~AcctFile();
    AcctFile(const AcctFile&) = delete;
    AcctFile& operator=(const AcctFile&) = delete;

    int OpenRead();
    void CloseFile();
    void ReadRecord(void* destination);
    int ReadRecords(void* destination, int n);
    void WriteRecord(const void* source);
    int RecordCount();  // -1 when the file does not open
    void CreateAcctFile();

    // Loads acct_header and the list from file_name. On any answer but READ_OK the message has
    // been shown and the list is empty.
    int ReadAccount();
    // Writes acct_header and the whole list over file_name. The new file is complete on disk
    // before it takes the account's name, so a failure leaves the old file as it was; it is
    // shown as a "Disk Error" and answered with 0. A new file that took the account's name
    // without the disk confirming it is shown as such and also answered with 0, so the caller
    // keeps its changes marked unsaved and saves again.
    int WriteAccount();
    // The file of a new account: its header alone. Same guarantee and answer as WriteAccount.
    int WriteNewAccount();

    // Opening an account makes a read-only file writable, since every change is saved to it;
    // a reader that never saves (the export tool) leaves the file alone.
    void SetClearReadOnly(bool clear) { clear_read_only_ = clear; }

    int iRecord = 0;

private:
    uint32_t ReadBytes(void* destination, uint32_t count);  // as many as the file gives
    void FlushWriteBuffer();
    void WriteRun(const AcctRecord* first, std::size_t count);
    int FinishWrite();  // ends a write sequence: flush, close, replace; 1 or 0

    platform::FileHandle handle_ = platform::HFILE_ERROR;  // the file being read
    std::optional<SafeSave> save_;                         // the save being written
    bool read_failed_ = false;
    bool clear_read_only_ = true;

    // Saved records travel through one buffer in large blocks: a record per system call would
    // make large accounts slow to save.
    static constexpr std::size_t kBufferSize = 1 << 20;
    std::unique_ptr<unsigned char[]> buffer_;
    std::size_t buffer_used_ = 0;  // bytes waiting to be written
};

inline constexpr const char* NO_MEMORY_TEXT = "There is not enough memory to open this account.";
// What a failed save shows (with the caption "Disk Error").
inline constexpr const char* SAVE_FAILED_TEXT =
    "The account could not be saved to disk. The file still holds the account as it was last "
    "saved.\nYour changes are kept, and saving will be tried again when you move to another row.";
inline constexpr const char* SAVE_UNCONFIRMED_TEXT =
    "The account was written to disk and the file now holds your changes, but the disk did not "
    "confirm that they are stored for good.\nYour changes are kept, and saving will be tried "
    "again when you move to another row.";
inline constexpr const char* OPEN_FAILED_TEXT = "Unable to open account for reading.";
inline constexpr const char* BAD_SIGNATURE_TEXT =
    "This is not a Brassleaf file or the file has been damaged!";
