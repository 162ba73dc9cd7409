// The account lifecycle's tests on the real register: its dialogs answered from a script, its
// files written from bytes, the disk's failures injected.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/fault_injection.h"
#include "tests/register/register_fixture.h"

namespace lifecycle_test {

using namespace platform;

inline constexpr const char* kName = "Create New Account / Checking Account Name:";
inline constexpr const char* kBalance = "Create New Account / Ending Balance:";
inline constexpr const char* kDate = "Create New Account / Date:";
inline constexpr const char* kPrompt = "Brassleaf";  // the start prompt: captioned, no 2500
inline constexpr const char* kDeleteList = "Delete Existing Account / Account:";
inline constexpr const char* kDeleteVerify = "Delete Account Verification / Account:";

class AccountLifecycleTest : public RegisterTest {
  protected:
    DialogAnswers& Answers() {
        answers.emplace();
        // A flow gone wrong is answered "Yes" to quitting, so it ends instead of looping.
        answers->OnFailure([this] {
            for (int i = 0; i < 4; ++i) messages.Answer(IDYES);
        });
        return *answers;
    }
    void ExpectAllAnswered() {
        ASSERT_TRUE(answers.has_value());
        std::string seen;
        for (const std::string& key : answers->seen()) seen += " [" + key + "]";
        EXPECT_TRUE(answers->done()) << "dialogs seen:" << seen;
        test::ProcessEvents();  // the main window active again, its focus restored
    }
    // A list dialog's entry picked as a user picks it: the list focused, `key` pressed there
    // (Down for the second entry, End for the last), then OK.
    static DialogAnswers::Action PickListed(int key) {
        return [key](HWND d) {
            SetFocus(GetDlgItem(d, 2110));
            test::PressKey(key);
            test::ClickButton(d, IDOK);
        };
    }
    static void WriteAccount(const char* file, const char* name, const std::vector<AcctRecord>& records = {}) {
        WriteBytes(file, AccountBytes(MakeHeader(name), records));
    }
    // The file operations that fail, and a tally of them.
    void Refuse(std::initializer_list<FileOp> ops) {
        std::vector<FileOp> refused(ops);
        SetFaultHook([refused](FileOp op) {
            for (FileOp r : refused)
                if (r == op) return true;
            return false;
        });
    }
};

}  // namespace lifecycle_test
