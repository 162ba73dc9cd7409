// The list of existing accounts that the Open and Delete commands choose from: the headers of
// the account files (the program's own names, then any other .BLF file of the working folder),
// read for one choice and released afterwards.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "dialogs/account_list_block.h"
#include "storage/account_header.h"

inline constexpr const char* OPEN_LIST_TITLE = "OPEN EXISTING ACCOUNT";
inline constexpr const char* DELETE_LIST_TITLE = "DELETE EXISTING ACCOUNT";
inline constexpr const char* NO_ACCOUNTS_TEXT = "There are no accounts to select. Create an account first.";

inline constexpr std::size_t FILE_NAME_STRIDE = 512;

extern char chosen_name[ACCOUNT_NAME_STRIDE];  // the account name last chosen in a list

class AccountList {
  public:
    explicit AccountList(const char* title);

    // Finds the account files the lists try, in their order, and their names.
    void ReadAccounts();
    // Shows the list (or says there is nothing to choose).
    void ChooseAccount();
    // The chosen entry's file name into `file`, its account name into chosen_name; false when
    // nothing was chosen.
    bool GetChoice(std::string* file);

    int count() const { return count_; }
    const char* name(int entry) const { return names_[static_cast<std::size_t>(entry)].data(); }

  private:
    using Name = std::array<char, ACCOUNT_NAME_STRIDE>;
    using FileName = std::array<char, FILE_NAME_STRIDE>;
    // The dialog steps through the entries by these strides, so each vector is one block.
    static_assert(sizeof(Name) == ACCOUNT_NAME_STRIDE && sizeof(FileName) == FILE_NAME_STRIDE);

    std::string title_;
    AccountListBlock params_{};
    // Every name is terminated within its 89 bytes, every file name within its 512.
    std::vector<Name> names_;
    std::vector<FileName> file_names_;
    int result_ = 3;
    int selection_ = 0;
    int count_ = 0;
};
