// The first record of an account file: signature, account name and the last statement.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct AccountHeader {
    char szSignature[2];  // 0xFE 0x00
    char szAcctName[89];  // up to 88 characters
    double dStmtBalance;  // written at creation, never read back
    char szStmtDate[9];   // YYYYMMDD
    uint16_t iStmtYear;
    uint16_t iStmtDay;
    char reserved[16];
};
#pragma pack(pop)

static_assert(sizeof(AccountHeader) == 128);
static_assert(offsetof(AccountHeader, szSignature) == 0);
static_assert(offsetof(AccountHeader, szAcctName) == 2);
static_assert(offsetof(AccountHeader, dStmtBalance) == 91);
static_assert(offsetof(AccountHeader, szStmtDate) == 99);
static_assert(offsetof(AccountHeader, iStmtYear) == 108);
static_assert(offsetof(AccountHeader, iStmtDay) == 110);
static_assert(offsetof(AccountHeader, reserved) == 112);

inline constexpr unsigned char SIGNATURE_BYTE = 0xFE;

inline bool HasSignature(const AccountHeader& header) {
    return static_cast<unsigned char>(header.szSignature[0]) == SIGNATURE_BYTE && header.szSignature[1] == '\0';
}
