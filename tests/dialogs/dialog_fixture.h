// The dialog tests' fixture: a real main window of the test's own that owns and centres the
// dialogs, in a folder of its own, with the dialogs' messages recorded.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <utility>

#include "dialogs/dialog_templates.h"
#include "platform/message.h"
#include "platform/test_seam.h"
#include "program/program_state.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_window.h"
#include "values/date.h"

// The owner the dialogs need, as the program's main window provides it: the dialog tables
// bound, the white brush and the intro's picture, and its place for centring.
// What wheel turns reached the owner behind a dialog: none ever should.
inline int& OwnerWheelTurns() {
    static int turns = 0;
    return turns;
}

inline platform::LRESULT DialogOwnerProc(platform::HWND window, platform::UINT message, platform::WPARAM wparam,
                                         platform::LPARAM lparam) {
    using namespace platform;
    if (message == WM_MOUSEWHEEL) ++OwnerWheelTurns();
    if (message != WM_CREATE) return DefWindowProc(window, message, wparam, lparam);
    BindDialogTables();
    dialogBrush = GetStockObject(WHITE_BRUSH);
    return 0;
}

// A real main window to own and centre the dialogs, in a folder of its own.
class DialogTest : public ::testing::Test {
  protected:
    using HWND = platform::HWND;
    void SetUp() override {
        theDate.SetDateFormat(0);
        platform::WNDCLASS cls{};
        cls.lpfnWndProc = DialogOwnerProc;
        cls.background = platform::RGB(192, 192, 192);
        cls.lpszClassName = "DialogTestOwner";
        mainWindow = ShowTestWindow(cls, "Brassleaf", 40, 30, 800, 600);
        ASSERT_NE(mainWindow, nullptr);
        introBitmap = platform::LoadBitmap("IntroScr");
        platform::test::ProcessEvents();
        mainRect = platform::GetWindowRect(mainWindow);
    }
    void TearDown() override {
        platform::test::SetDialogScript(nullptr);
        platform::DeleteObject(introBitmap);
        introBitmap = nullptr;
        platform::DestroyWindow(mainWindow);
        platform::test::ProcessEvents();
    }
    // Shows template k, given nothing; `script` answers it.
    intptr_t Show(int k, platform::DLGPROC proc, std::function<void(HWND)> script) {
        Answer(std::move(script));
        return ShowDialog(mainWindow, k, proc, 0);
    }
    // Shows the dialog of `param`, given `value`; `script` answers it.
    template <typename T>
    intptr_t Show(const DialogParam<T>& param, platform::DLGPROC proc, std::type_identity_t<T>& value,
                  std::function<void(HWND)> script) {
        Answer(std::move(script));
        return ShowDialog(mainWindow, param, proc, value);
    }
    void Answer(std::function<void(HWND)> script) {
        platform::test::SetDialogScript([this, script](HWND dialog) {
            shown = dialog;
            script(dialog);
        });
    }

    TempFolder folder;
    platform::RecordingSink messages;
    HWND shown = nullptr;
};
