// Account files built byte by byte for the tests, and a loaded list built from records.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "ledger/acct_record.h"
#include "ledger/bounded_text.h"
#include "ledger/list.h"
#include "storage/account_header.h"

// Builds headers and records with chosen values and turns them into the bytes of an account file,
// or into the linked list that starts at list_h. Values start zeroed, so fields not set here are
// 0. The list is shared global state: LoadList replaces it, and Nodes gives a view of it.
inline AccountHeader MakeHeader(const char* name = "First Bank Checking") {
    AccountHeader header{};
    header.szSignature[0] = static_cast<char>(SIGNATURE_BYTE);
    SetFieldText(header.szAcctName, name);
    header.dStmtBalance = 100.0;
    SetFieldText(header.szStmtDate, "20041012");
    header.iStmtYear = 2004;
    header.iStmtDay = 286;
    return header;
}

inline AcctRecord MakeRecord(const char* date, double payment, double deposit, bool reconciled = false,
                             const char* desc = "", const char* num = "") {
    AcctRecord record{};
    if (reconciled) record.szAcctR[0] = RECONCILED_MARK;
    SetFieldText(record.szAcctDate, date);
    // For "20041013" the year is 2004 and the day 13; with a date of another length both stay 0.
    if (std::strlen(date) == 8) {
        record.iAcctYear = static_cast<uint16_t>(std::stoi(std::string(date, 4)));
        record.iAcctDay = static_cast<uint16_t>(std::stoi(std::string(date + 6, 2)));  // enough to order tests
    }
    SetFieldText(record.szAcctNum, num);
    // Text that does not start with a number, such as the empty default, gives 0.
    record.iAcctNum = static_cast<int16_t>(std::atoi(num));
    SetFieldText(record.szAcctDesc, desc);
    record.dAcctPaym = payment;
    record.dAcctDepos = deposit;
    return record;
}

// Copies the object's memory as it lies, so the struct layout and the machine's byte order are the
// file format; T must be trivially copyable.
template <typename T>
std::string BytesOf(const T& value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// The records follow the header directly, with no count or separator.
inline std::string AccountBytes(const AccountHeader& header, const std::vector<AcctRecord>& records) {
    std::string bytes = BytesOf(header);
    for (const AcctRecord& r : records) bytes += BytesOf(r);
    return bytes;
}

// The options file's record: six 32-bit integers.
inline std::string OptionsBytes(std::vector<int32_t> values) {
    std::string bytes;
    for (int32_t v : values) bytes += BytesOf(v);
    return bytes;
}

// Replaces the list with these records, in order.
inline void LoadList(const std::vector<AcctRecord>& records) {
    // Frees the earlier list first, so nodes fetched from it before this call must not be used
    // again.
    ListClass::FreeList();
    for (const AcctRecord& r : records) *ListClass::MakeList()->pPAR = r;
}

// The pointers are borrowed from the list and valid only until it is freed.
inline std::vector<ListNode*> Nodes() {
    std::vector<ListNode*> nodes;
    for (ListNode* n = list_h; n != nullptr; n = n->pNext) nodes.push_back(n);
    return nodes;
}
