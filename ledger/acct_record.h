// One transaction: the same 128 bytes in memory and in the account file.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "account files hold little-endian integers and doubles, read straight into memory");

#pragma pack(push, 1)
struct AcctRecord {
    char szAcctR[2];      // "R" when reconciled, else empty
    char szAcctDate[9];   // YYYYMMDD, empty while the row has no date
    uint16_t iAcctYear;   // full year, 0 without a date
    uint16_t iAcctDay;    // day of the year, 0 without a date
    char szAcctNum[5];    // check number as typed, up to 4 characters
    int16_t iAcctNum;     // leading number of szAcctNum; compared as unsigned
    char szAcctDesc[90];  // description, up to 89 characters
    double dAcctPaym;     // money leaving the account
    double dAcctDepos;    // money entering the account
};
#pragma pack(pop)

static_assert(sizeof(AcctRecord) == 128);
static_assert(offsetof(AcctRecord, szAcctR) == 0);
static_assert(offsetof(AcctRecord, szAcctDate) == 2);
static_assert(offsetof(AcctRecord, iAcctYear) == 11);
static_assert(offsetof(AcctRecord, iAcctDay) == 13);
static_assert(offsetof(AcctRecord, szAcctNum) == 15);
static_assert(offsetof(AcctRecord, iAcctNum) == 20);
static_assert(offsetof(AcctRecord, szAcctDesc) == 22);
static_assert(offsetof(AcctRecord, dAcctPaym) == 112);
static_assert(offsetof(AcctRecord, dAcctDepos) == 120);

inline constexpr char RECONCILED_MARK = 0x52;  // 'R'

// A record is reconciled by its first byte alone; the view filter and the balances agree on it.
inline bool IsReconciled(const AcctRecord& record) { return record.szAcctR[0] == RECONCILED_MARK; }
