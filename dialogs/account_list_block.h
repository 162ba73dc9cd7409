// What the account-list dialogs are given: the names to list and the file names beside them.
#pragma once

#include <cstdint>

struct AccountListBlock {
    int32_t name_width;        // 89; the dialog steps through the names by 89 bytes regardless
    int32_t file_name_stride;  // distance from one file name to the next
    int32_t count;
    int32_t selection;  // 1-based, written by the dialog
    char* names;
    char* file_names;
};

inline constexpr int ACCOUNT_NAME_STRIDE = 89;
