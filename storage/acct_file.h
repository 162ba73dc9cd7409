// Reading and writing whole accounts: the header, then one record per transaction in list order.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "ledger/acct_record.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "storage/account_header.h"
#include "storage/safe_save.h"

inline constexpr std::size_t RECORD_SIZE = 128;

// Names account files can have in the working folder; slot 0 is not used. New accounts take
// BRASS1.BLF to BRASS9.BLF; SAMPLE.BLF, last, is only ever the sample.
inline constexpr std::array<const char*, 11> account_names = {nullptr,      "BRASS1.BLF", "BRASS2.BLF", "BRASS3.BLF",
                                                              "BRASS4.BLF", "BRASS5.BLF", "BRASS6.BLF", "BRASS7.BLF",
                                                              "BRASS8.BLF", "BRASS9.BLF", "SAMPLE.BLF"};

extern std::string file_name;      // the open account's file
extern AccountHeader acct_header;  // its header, as read or as built at creation

// The open account's file name without its folder, as messages name it ("BRASS1.BLF").
std::string AccountFileName();

// What ReadAccount answers.
inline constexpr int READ_OK = 1;
inline constexpr int READ_OPEN_FAILED = 0;     // "Unable to open account for reading." shown
inline constexpr int READ_BAD_SIGNATURE = -1;  // "This is not a Brassleaf file..." shown
inline constexpr int READ_NO_MEMORY = -2;      // the list could not hold the account

// What WriteAccount and WriteNewAccount answer.
inline constexpr int WRITE_OK = 1;
inline constexpr int WRITE_FAILED = 0;            // shown as a "Disk Error"; the old file is as it was
inline constexpr int WRITE_CHANGED_ON_DISK = -1;  // nothing written: see ChangedOnDisk; the caller asks
inline constexpr int WRITE_NAME_TAKEN = -2;       // a creation found its name taken; nothing written
inline constexpr int WRITE_UNCONFIRMED = 2;       // in place, but the disk did not confirm it: saved again

// Who writes an account while holding its lock.
enum class AccountWriter { Program, Import };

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
    // shown as a "Disk Error" (saying why) and answered with WRITE_FAILED. A new file that took
    // the account's name without the disk confirming it is shown as such and answered with
    // WRITE_UNCONFIRMED, so the caller keeps its changes marked unsaved and saves again. Nothing
    // is written over a file that
    // changed on disk since it was read or written here (WRITE_CHANGED_ON_DISK). With
    // SaveMode::Create the file takes the name only where nothing has it (WRITE_NAME_TAKEN).
    int WriteAccount(SaveMode mode = SaveMode::Replace);
    // The file of a new account: its header alone, under a name nothing has yet. Same answers.
    int WriteNewAccount();

    // The writer's lock on file_name (one writer per account): taken at once, or after waiting
    // up to `wait_for_import_ms` while an import holds it. False when another writer keeps it;
    // `refusal` then says who, in the words the user sees. Where no lock can be made at all (a
    // folder this user may not write), no save can be made either, and the answer is true.
    // Taking the lock already held for the same file keeps it.
    bool LockAccount(AccountWriter writer, int wait_for_import_ms, std::string* refusal);
    void UnlockAccount();

    // True when the file on disk under file_name is not the one last read or written here
    // (another inode, size or modification time, or none at all): something else replaced or
    // changed it. False when nothing was read or written yet under that name.
    bool ChangedOnDisk() const;
    // Why the last write failed or was not confirmed.
    const platform::FileError& write_error() const { return write_error_; }
    // The program shows a failed write as a "Disk Error" here; a tool tells it in its own words.
    void SetShowsDiskErrors(bool show) { shows_disk_errors_ = show; }
    // The user chose to write over the file on disk: the next write goes ahead.
    void AcceptDiskChange() {
        on_disk_.reset();
        keeping_disk_ = false;
    }
    // The user chose the file on disk over the changes in memory: nothing is written until the
    // account is read again.
    void KeepDisk() { keeping_disk_ = true; }
    bool keeping_disk() const { return keeping_disk_; }

    // Opening an account makes a read-only file writable, since every change is saved to it;
    // a reader that never saves (the export tool) leaves the file alone.
    void SetClearReadOnly(bool clear) { clear_read_only_ = clear; }

    int iRecord = 0;

  private:
    uint32_t ReadBytes(void* destination, uint32_t count);  // as many as the file gives
    void FlushWriteBuffer();
    void WriteRun(const AcctRecord* first, std::size_t count);
    int FinishWrite();  // ends a write sequence: flush, close, replace; 1 or 0

    void CreateAcctFile(SaveMode mode);
    void NoteOnDisk(const platform::FileStamp& stamp);

    platform::FileHandle handle_ = platform::HFILE_ERROR;  // the file being read
    std::optional<SafeSave> save_;                         // the save being written
    bool read_failed_ = false;
    bool clear_read_only_ = true;
    platform::FileLock lock_;
    // The file last read or written, and the name it was under.
    std::optional<platform::FileStamp> on_disk_;
    std::string on_disk_name_;
    bool keeping_disk_ = false;
    bool shows_disk_errors_ = true;
    platform::FileError write_error_{};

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
// The "Disk Error" message of a write answered WRITE_FAILED or WRITE_UNCONFIRMED: what is on
// disk, then, on a line of its own, why.
std::string DiskErrorText(int written, const platform::FileError& error);

// A creation that found its name taken meanwhile (with the caption "Disk Error").
inline constexpr const char* NAME_TAKEN_TEXT =
    "Another program made a file of this name meanwhile, and it was left as it is: the new account was "
    "not saved.";
inline constexpr const char* OPEN_FAILED_TEXT = "Unable to open account for reading.";
inline constexpr const char* BAD_SIGNATURE_TEXT = "This is not a Brassleaf file or the file has been damaged!";
