// The real register on the offscreen window: an account opened as the program opens one, keys,
// characters and clicks injected where a user's go, and the controls, list and file read back.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accounts/account_lifecycle.h"
#include "ledger/list.h"
#include "platform/fault_injection.h"
#include "platform/message.h"
#include "platform/test_seam.h"
#include "program/program_state.h"
#include "register/multi_records.h"
#include "tests/register/main_window_maker.h"
#include "tests/support/account_bytes.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/fresh_program.h"
#include "tests/support/temp_folder.h"

// A transaction with its real day of the year, as the register stores it: date "YYYYMMDD".
inline AcctRecord Tx(const char* date, double payment, double deposit, const char* desc = "", const char* num = "",
                     bool reconciled = false) {
    AcctRecord r = MakeRecord(date, payment, deposit, reconciled, desc, num);
    if (std::strlen(date) == 8) {
        using namespace std::chrono;
        const int y = std::stoi(std::string(date, 4));
        const auto m = static_cast<unsigned>(std::stoi(std::string(date + 4, 2)));
        const auto d = static_cast<unsigned>(std::stoi(std::string(date + 6, 2)));
        const sys_days on = year{y} / month{m} / std::chrono::day{d};
        const sys_days first = year{y} / January / 1;
        r.iAcctDay = static_cast<uint16_t>((on - first).count() + 1);
    }
    return r;
}

// "MMDDYY" dates of n transactions, one a day from 2026-01-01.
inline std::vector<AcctRecord> Daily(int n, double payment = 1.0) {
    std::vector<AcctRecord> records;
    for (int i = 0; i < n; ++i) {
        using namespace std::chrono;
        const year_month_day ymd{sys_days{year{2026} / January / 1} + days{i}};
        const auto two = [](unsigned v) { return (v < 10 ? "0" : "") + std::to_string(v); };
        const std::string date = std::to_string(static_cast<int>(ymd.year())) +
                                 two(static_cast<unsigned>(ymd.month())) + two(static_cast<unsigned>(ymd.day()));
        records.push_back(Tx(date.c_str(), payment, 0.0, ("t" + std::to_string(i)).c_str()));
    }
    return records;
}

class RegisterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FreshProgramState();
        theDate.SetDateFormat(0);
        programOptions = ProgramOptions();
        ASSERT_TRUE(MakeMainWindow());
        platform::test::ProcessEvents();
    }
    void TearDown() override {
        answers.reset();
        platform::SetFaultHook(nullptr);
        account_open = 0;
        needs_saving = 0;
        platform::DestroyWindow(mainWindow);
        platform::test::ProcessEvents();
        FreshProgramState();
    }

    // The account file BRASS1.BLF with these records, opened as the program reopens one.
    void Open(const std::vector<AcctRecord>& records, const char* name = "Household", const char* file = "BRASS1.BLF") {
        WriteBytes(file, AccountBytes(MakeHeader(name), records));
        prev_file_name = file;
        OpenAccount();
        platform::test::ProcessEvents();
        ASSERT_EQ(account_open, 1);
        messages.Clear();
    }

    static platform::HWND F(int row, int column) { return fieldWindows[static_cast<std::size_t>(7 * row + column)]; }
    static std::string T(int row, int column) { return platform::GetWindowText(F(row, column)); }
    // Row and column of the field with the keyboard focus; (-1, -1) when none has it.
    static std::pair<int, int> Focus() {
        platform::HWND focused = platform::GetFocus();
        if (focused == nullptr) return {-1, -1};
        const int n = platform::GetDlgCtrlID(focused) - FIRST_FIELD_ID;
        if (n < 0 || n >= FIELD_COUNT) return {-1, -1};
        return {n / 7, n % 7};
    }
    static void Key(int vk, bool shift = false) { platform::test::PressKey(vk, shift); }
    static void Type(const std::string& text) { platform::test::TypeText(text); }
    // Replaces the focused field's text as a user does: select all, then type (or delete).
    static void Retype(const std::string& text) {
        platform::HWND focused = platform::GetFocus();
        platform::SendMessage(focused, platform::EM_SETSEL, 0, -1);
        if (text.empty())
            Key(platform::VK_DELETE);
        else
            Type(text);
    }
    static void Click(int row, int column, bool right = false) { platform::test::Click(F(row, column), 4, 6, right); }
    // A menu command or an accelerator's, as the main window receives it.
    static void Command(int id) {
        platform::SendMessage(mainWindow, platform::WM_COMMAND, static_cast<platform::WPARAM>(id), 0);
    }
    // The dialogs the next steps show, answered in order; none may come that is not named.
    DialogAnswers& Answers() {
        answers.emplace();
        return *answers;
    }
    // A turn of the wheel with the pointer over `over` (a field or the scrollbar).
    static void Wheel(platform::HWND over, int delta) { platform::test::Wheel(over, 4, 6, delta); }

    static std::vector<AcctRecord> FileRecords(const char* name = "BRASS1.BLF") {
        const std::string bytes = ReadBytes(name);
        std::vector<AcctRecord> records;
        for (std::size_t at = 128; at + 128 <= bytes.size(); at += 128) {
            AcctRecord r;
            std::memcpy(&r, bytes.data() + at, sizeof r);
            records.push_back(r);
        }
        return records;
    }
    static std::vector<std::string> Descriptions(const std::vector<AcctRecord>& records) {
        std::vector<std::string> out;
        for (const AcctRecord& r : records) out.emplace_back(FieldText(r.szAcctDesc));
        return out;
    }
    static std::vector<std::string> ListDescriptions() {
        std::vector<std::string> out;
        for (ListNode* n = list_h; n != nullptr; n = n->pNext) out.emplace_back(FieldText(n->pPAR->szAcctDesc));
        return out;
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        for (const auto& box : messages.boxes()) out.push_back(box.caption);
        return out;
    }

    TempFolder folder;
    platform::RecordingSink messages;
    std::optional<DialogAnswers> answers;
};
