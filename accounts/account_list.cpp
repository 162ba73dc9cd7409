// The list of accounts the Open and Delete dialogs offer, read from the files' headers.
#include "accounts/account_list.h"

#include <cstring>
#include <fstream>

#include "dialogs/dialog_procs.h"
#include "dialogs/dialog_templates.h"
#include "ledger/bounded_text.h"
#include "platform/message.h"
#include "program/program_state.h"
#include "storage/acct_file.h"

char chosen_name[ACCOUNT_NAME_STRIDE] = {};

AccountList::AccountList(const char* title) : title_(title) {
    params_.name_width = ACCOUNT_NAME_STRIDE;
    params_.file_name_stride = static_cast<int32_t>(FILE_NAME_STRIDE);
    params_.names = names_[0].data();
    params_.file_names = file_names_[0].data();
}

void AccountList::ReadAccounts() {
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        Slot& s = slots_[slot];
        s.file_name.fill('\0');
        s.header = AccountHeader{};
        const char* name = account_names[slot + 1];
        std::ifstream in(name, std::ios::binary);
        if (!in) continue;
        // A file shorter than a header lists with what it has; its name is empty.
        in.read(reinterpret_cast<char*>(&s.header), sizeof s.header);
        std::strncpy(s.file_name.data(), name, s.file_name.size() - 1);
    }
    count_ = 0;
    for (auto& n : names_) n.fill('\0');
    for (auto& f : file_names_) f.fill('\0');
    for (const Slot& s : slots_) {
        if (s.file_name[0] == '\0') continue;
        auto& name = names_[static_cast<std::size_t>(count_)];
        // The header's name may fill its field without a terminator: at most 88 characters.
        const std::string_view text = FieldText(s.header.szAcctName, ACCOUNT_NAME_STRIDE - 1);
        std::memcpy(name.data(), text.data(), text.size());
        file_names_[static_cast<std::size_t>(count_)] = s.file_name;
        ++count_;
    }
}

void AccountList::ChooseAccount() {
    result_ = 3;
    if (count_ == 0) {
        platform::MessageBox(mainWindow, NO_ACCOUNTS_TEXT, "No Accounts Found",
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    params_.count = count_;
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
    *file = name.substr(0, 13);
    return true;
}
