// Answers the dialogs a flow shows, in the order the flow must show them: each answer names the
// dialog it expects (by caption and prompt) and what the user does there. A dialog that comes
// out of turn, or one more than expected, fails the test and is cancelled, so a wrong flow
// fails at once instead of waiting for a user.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/test_seam.h"
#include "platform/ui.h"

class DialogAnswers {
  public:
    using Action = std::function<void(platform::HWND dialog)>;

    DialogAnswers() {
        platform::test::SetDialogScript([this](platform::HWND dialog) { Answer(dialog); });
    }
    ~DialogAnswers() { platform::test::SetDialogScript(nullptr); }
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    // The dialog's caption, and the text of its prompt (control 2500) when it has one.
    static std::string KeyOf(platform::HWND dialog) {
        std::string key = platform::GetWindowText(dialog);
        if (platform::GetDlgItem(dialog, 2500) != nullptr) key += " / " + platform::GetDlgItemText(dialog, 2500, 200);
        return key;
    }

    DialogAnswers& Then(const std::string& key, Action action) {
        queue_.push_back({key, std::move(action)});
        return *this;
    }
    // The entry (2120) typed into as the user would, replacing its text, then OK.
    DialogAnswers& Type(const std::string& key, const std::string& text) {
        return Then(key, [text](platform::HWND d) {
            platform::HWND entry = platform::GetDlgItem(d, 2120);
            platform::SetFocus(entry);
            platform::SendMessage(entry, platform::EM_SETSEL, 0, -1);
            if (text.empty())
                platform::test::PressKey(platform::VK_DELETE);
            else
                platform::test::TypeText(text);
            platform::test::ClickButton(d, platform::IDOK);
        });
    }
    // A dialog that may come or not, whenever it does (one that ends by itself, such as the
    // Printing dialog of a short job, can be gone before a script could see it).
    DialogAnswers& Meanwhile(const std::string& key, Action action) {
        standing_.push_back({key, std::move(action)});
        return *this;
    }
    DialogAnswers& Click(const std::string& key, int button) {
        return Then(key, [button](platform::HWND d) { platform::test::ClickButton(d, button); });
    }
    // The three questions of a new account.
    DialogAnswers& Creation(const std::string& name, const std::string& balance = "0.00",
                            const std::string& date = "") {
        Type("Create New Account / Checking Account Name:", name);
        Type("Create New Account / Ending Balance:", balance);
        if (date.empty()) return Click("Create New Account / Date:", platform::IDOK);
        return Type("Create New Account / Date:", date);
    }

    // The intro screen's two buttons, and the open list's OK on its selected entry.
    static constexpr const char* INTRO = "";
    static constexpr const char* OPEN_LIST = "Open Existing Account / Account:";
    DialogAnswers& IntroOpen() { return Click(INTRO, platform::IDOK); }
    DialogAnswers& IntroCreate() { return Click(INTRO, platform::IDCANCEL); }
    DialogAnswers& OpenFirstListed() { return Click(OPEN_LIST, platform::IDOK); }

    // Runs at the first dialog out of turn, before it is cancelled: a flow that loops until the
    // user quits (the start-up choice) is then told to quit, so a wrong flow ends.
    void OnFailure(std::function<void()> give_up) { give_up_ = std::move(give_up); }

    bool done() const { return queue_.empty(); }
    const std::vector<std::string>& seen() const { return seen_; }

  private:
    void Answer(platform::HWND dialog) {
        const std::string key = KeyOf(dialog);
        seen_.push_back(key);
        for (const Step& standing : standing_) {
            if (standing.key == key) return standing.action(dialog);
        }
        if (queue_.empty()) {
            ADD_FAILURE() << "an unexpected dialog: " << key;
            GiveUp();
            platform::test::ClickButton(dialog, platform::IDCANCEL);
            return;
        }
        Step step = std::move(queue_.front());
        queue_.pop_front();
        if (key != step.key) {
            ADD_FAILURE() << "dialog \"" << key << "\" where \"" << step.key << "\" was expected";
            GiveUp();
            platform::test::ClickButton(dialog, platform::IDCANCEL);
            return;
        }
        step.action(dialog);
    }

    void GiveUp() {
        if (give_up_) std::exchange(give_up_, nullptr)();
    }

    struct Step {
        std::string key;
        Action action;
    };
    std::deque<Step> queue_;
    std::vector<Step> standing_;
    std::vector<std::string> seen_;
    std::function<void()> give_up_;
};
