// The list of accounts the Open and Delete dialogs offer, read from the files' headers.
#include "accounts/account_list.h"

#include <cstring>
#include <fstream>

#include "dialogs/dialog_procs.h"
#include "dialogs/dialog_templates.h"
#include "ledger/bounded_text.h"
#include "platform/message.h"
#include "program/program_state.h"
#include "storage/account_names.h"

char chosen_name[ACCOUNT_NAME_STRIDE] = {};

AccountList::AccountList(const char* title) : title_(title) {
    params_.name_width = ACCOUNT_NAME_STRIDE;
    params_.file_name_stride = static_cast<int32_t>(FILE_NAME_STRIDE);
}

void AccountList::ReadAccounts() {
    names_.clear();
    file_names_.clear();
    for (const std::string& file : ListedAccountNames()) {
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        // A file shorter than a header lists with what it has; its name is empty.
        AccountHeader header{};
        in.read(reinterpret_cast<char*>(&header), sizeof header);
        // The header's name may fill its field without a terminator: at most 88 characters.
        const std::string_view text = FieldText(header.szAcctName, ACCOUNT_NAME_STRIDE - 1);
        std::memcpy(names_.emplace_back().data(), text.data(), text.size());
        // A name of the folder is at most 255 bytes; the bound only keeps the copy inside.
        std::strncpy(file_names_.emplace_back().data(), file.c_str(), FILE_NAME_STRIDE - 1);
    }
    count_ = static_cast<int>(names_.size());
}

void AccountList::ChooseAccount() {
    result_ = 3;
    if (count_ == 0) {
        platform::MessageBox(mainWindow, NO_ACCOUNTS_TEXT, "No Accounts Found",
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    params_.count = count_;
    params_.names = names_.front().data();
    params_.file_names = file_names_.front().data();
    const auto& param = title_ == OPEN_LIST_TITLE ? kOpenAccountParam : kDeleteAccountParam;
    const intptr_t answer = ShowDialog(mainWindow, param, AccountListProc, params_);
    result_ = answer == 1 ? 1 : 3;
    selection_ = params_.selection;
}

bool AccountList::GetChoice(std::string* file) {
    if (result_ != 1 || selection_ < 1 || selection_ > count_) return false;
    const auto entry = static_cast<std::size_t>(selection_ - 1);
    SetFieldText(chosen_name, std::string_view(names_[entry].data()));
    const std::string name(file_names_[entry].data());
    if (name.empty()) return false;
    // The whole name: an imported account's may be longer than the program's own.
    *file = name;
    return true;
}
