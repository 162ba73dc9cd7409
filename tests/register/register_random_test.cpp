// Thousands of random events from a fixed seed, checked after every one: the rows are a run of
// visible transactions from the list cursor, the focus is on a shown row, every save wrote the
// list as it was, in date order but for the row being edited, and the balances shown are those
// of a fresh pass, and so are those of the pass from its compact values. A failure names its
// seed and event, so it can be replayed. It runs on the shell's main window, so that Find, a menu
// command, runs behind its guards as the program runs it.
#include <cstdlib>
#include <random>
#include <sstream>

#include "ledger/balance.h"
#include "ledger/ordering.h"
#include "ledger/testing/balance_check.h"
#include "program/typed_messages.h"
#include "resources/command_ids.h"
#include "tests/register/register_fixture.h"
#include "values/amount.h"

namespace {

using namespace platform;

// Two digits, as dates and cents are typed.
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

struct SavedList {
    std::vector<AcctRecord> records;
    std::size_t focused = SIZE_MAX;  // index of the focused row's record when it was saved
};

class RandomInputTest : public RegisterTest {
  protected:
    void TearDown() override {
        test::SetDialogScript(nullptr);
        RegisterTest::TearDown();
    }
    // Find's dialog, whenever it comes, is given `find_text` as the user types it.
    void AnswerFind() {
        test::SetDialogScript([this](HWND dialog) {
            if (GetWindowText(dialog) != "Find") {
                ADD_FAILURE() << "an unexpected dialog: " << GetWindowText(dialog);
                test::ClickButton(dialog, IDCANCEL);
                return;
            }
            HWND entry = GetDlgItem(dialog, 2120);
            SetFocus(entry);
            SendMessage(entry, EM_SETSEL, 0, -1);
            if (find_text.empty())
                test::PressKey(VK_DELETE);
            else
                test::TypeText(find_text);
            test::ClickButton(dialog, IDOK);
        });
    }

    // Each save is seen at its rename: the list then is exactly what the file gets.
    void WatchSaves() {
        SetFaultHook([this](FileOp op) {
            if (op != FileOp::Rename) return false;
            SavedList s;
            const ListNode* focused =
                multiRecords.focus >= 0 ? list_dd[static_cast<std::size_t>(multiRecords.focus)] : nullptr;
            for (const ListNode* n = list_h; n != nullptr; n = n->pNext) {
                if (n == focused) s.focused = s.records.size();
                s.records.push_back(*n->pPAR);
            }
            last_save = std::move(s);
            ++saves;
            return false;
        });
    }

    void RandomEvent(std::mt19937& rng, std::string* what) {
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        static const std::string kChars = "0123456789/.,Rrxa -";
        const int kind = pick(100);
        std::ostringstream out;
        const int column = Focus().second;
        if (kind < 40) {
            // What a user types where the caret is: mostly what the field takes, now and then not.
            std::string text;
            const bool wrong = pick(10) == 0;
            if (wrong || column == COL_NUM || column == COL_DESC || column < 0) {
                for (int i = 0, n = 1 + pick(6); i < n; ++i)
                    text += kChars[static_cast<std::size_t>(pick(static_cast<int>(kChars.size())))];
            } else if (column == COL_DATE) {
                text = Two(1 + pick(12)) + "/" + Two(1 + pick(28)) + "/" + Two(25 + pick(3));
            } else if (column == COL_R) {
                text = pick(2) ? "R" : "";
            } else {
                text = std::to_string(pick(2000)) + "." + Two(pick(100));
            }
            out << "retype \"" << text << "\"";
            Retype(text);
        } else if (kind < 72) {
            static constexpr int kKeys[] = {VK_TAB,   VK_TAB,  VK_RETURN, VK_UP,     VK_DOWN,   VK_DOWN,
                                            VK_PRIOR, VK_NEXT, VK_BACK,   VK_DELETE, VK_ESCAPE, 'Z'};
            const int vk = kKeys[pick(12)];
            out << "key " << vk;
            if (vk == 'Z')
                test::PressKey(vk, false, true);  // Ctrl+Z
            else
                Key(vk);
        } else if (kind < 86) {
            const int row = pick(REGISTER_ROWS), column = pick(ROW_FIELDS);
            const bool right = pick(8) == 0;
            out << "click " << row << "," << column << (right ? " right" : "");
            Click(row, column, right);
        } else if (kind < 92) {
            static constexpr int kCodes[] = {SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_THUMBPOSITION};
            const int code = kCodes[pick(5)];
            const int position = pick(std::max(rec_count, 1));
            out << "scroll " << code << " " << position;
            SendScroll(mainWindow, MAKELONG(static_cast<uint16_t>(code), static_cast<uint16_t>(position)), scrollBar);
        } else if (kind < 97) {
            // A notch or two of a mouse, or a touchpad's part of one, over a field or the bar.
            static constexpr int kTurns[] = {WHEEL_DELTA, -WHEEL_DELTA, 2 * WHEEL_DELTA, -3 * WHEEL_DELTA, 40, -40};
            const int turn = kTurns[pick(6)];
            const int over = pick(FIELD_COUNT + 1);
            out << "wheel " << turn << " over " << over;
            Wheel(over == FIELD_COUNT ? scrollBar : fieldWindows[static_cast<std::size_t>(over)], turn);
        } else {
            // A description (whole or in part), an amount, a date, or nothing there.
            std::vector<std::string> texts = {"12.34", "01/15/26", "zz", "t1", ""};
            if (list_t != nullptr) texts.emplace_back(FieldText(list_t->pPAR->szAcctDesc));
            find_text = texts[static_cast<std::size_t>(pick(static_cast<int>(texts.size())))];
            const int id = pick(2) ? IDM_FIND : IDM_FIND_NEXT;
            out << (id == IDM_FIND ? "find \"" : "find next \"") << find_text << "\"";
            Command(id);
        }
        *what = out.str();
    }

    // The invariants; answers what is wrong, or an empty text.
    std::string Check(bool quiet_event) {
        // Whatever the event did to a record in place, the compact values of the balance pass
        // were told of it.
        if (std::string differs = CompareCompactBalancePass(); !differs.empty())
            return "the balance pass from its compact values is not a fresh one: " + differs;
        if (multiRecords.focus > rec_displayed) return "focus below the shown rows";
        // The shown rows: the visible transactions from list_c on, one after another.
        const ListNode* node = list_c;
        for (int r = 0; r <= rec_displayed; ++r) {
            // The focused row may still show a transaction just marked R whose row did not pass
            // (a bad date after it): it leaves the window once the row is corrected.
            const ListNode* shown = list_dd[static_cast<std::size_t>(r)];
            while (node != nullptr && !IsVisible(node) && !(r == multiRecords.focus && node == shown))
                node = node->pNext;
            if (list_dd[static_cast<std::size_t>(r)] != node)
                return "row " + std::to_string(r) + " is not the next visible transaction";
            if (node == nullptr) return "row " + std::to_string(r) + " counted as shown holds nothing";
            node = node->pNext;
        }
        for (int r = rec_displayed + 1; r < REGISTER_ROWS; ++r)
            if (list_dd[static_cast<std::size_t>(r)] != nullptr)
                return "row " + std::to_string(r) + " below the shown ones holds a node";
        if (saves != checked_saves) {
            checked_saves = saves;
            const std::vector<AcctRecord> file = FileRecords();
            if (file.size() != last_save.records.size() ||
                std::memcmp(file.data(), last_save.records.data(), file.size() * sizeof(AcctRecord)) != 0)
                return "the file does not hold the list as it was saved";
            std::vector<AcctRecord> others;
            for (std::size_t i = 0; i < file.size(); ++i)
                if (i != last_save.focused && file[i].szAcctDate[0] != '\0') others.push_back(file[i]);
            for (std::size_t i = 1; i < others.size(); ++i)
                if (IsOutOfOrder(others[i - 1], others[i]))
                    return std::string("saved out of date order: ") + others[i].szAcctDesc;
        }
        // A focused transaction just marked R whose row did not pass shows its old balance
        // until the row is corrected; the balances are compared once it is.
        const ListNode* focused =
            multiRecords.focus >= 0 ? list_dd[static_cast<std::size_t>(multiRecords.focus)] : nullptr;
        if (quiet_event && (focused == nullptr || IsVisible(focused))) {
            ForgetCompactBalances();  // a fresh pass reads every record
            CheckBalance();
            for (int r = 0; r <= rec_displayed; ++r) {
                const std::string want = BalanceDisplay(BalanceOf(list_dd[static_cast<std::size_t>(r)]));
                if (T(r, COL_BALANCE) != want)
                    return "row " + std::to_string(r) + " shows balance " + T(r, COL_BALANCE) + ", a fresh pass " +
                           want;
            }
            if (GetWindowText(fieldWindows[ENDING_BALANCE_ID - FIRST_FIELD_ID]) != BalanceDisplay(ending_balance))
                return "the Ending Balance is not that of a fresh pass";
        }
        return {};
    }

    void Run(unsigned seed, std::vector<AcctRecord> records, int events) {
        Open(records);
        WatchSaves();
        AnswerFind();
        std::mt19937 rng(seed);
        for (int i = 0; i < events; ++i) {
            const std::size_t boxes = messages.boxes().size();
            std::string what;
            RandomEvent(rng, &what);
            test::ProcessEvents();               // what the event posted (activation after a menu) runs, as it would
            if (std::getenv("BRASSLEAF_TRACE"))  // replaying a seed: every event and where it left the focus
                std::printf("%d %s -> focus %d,%d top %d shown %d\n", i, what.c_str(), Focus().first, Focus().second,
                            top_record, rec_displayed);
            const std::string fault = Check(messages.boxes().size() == boxes);
            if (!fault.empty()) {
                std::string told;
                for (std::size_t b = boxes; b < messages.boxes().size(); ++b)
                    told += " [" + messages.boxes()[b].text + "]";
                FAIL() << "seed " << seed << ", event " << i << " (" << what << "): " << fault << "; told:" << told;
            }
            if (messages.boxes().size() > 1000) messages.Clear();
        }
        EXPECT_GT(saves, 0);
        std::printf("seed %u: %d events, %d saves, %zu messages, %zu transactions at the end\n", seed, events, saves,
                    messages.boxes().size(), ListDescriptions().size());
    }

    std::string find_text;
    SavedList last_save;
    int saves = 0;
    int checked_saves = 0;
};

std::vector<AcctRecord> Mixed(int n) {
    std::vector<AcctRecord> records = Daily(n, 12.34);
    for (std::size_t i = 0; i < records.size(); i += 3) records[i].szAcctR[0] = 'R';
    return records;
}

TEST_F(RandomInputTest, AFewTransactions) { Run(20261221, Mixed(5), 2500); }
TEST_F(RandomInputTest, AFewHundredTransactions) { Run(7, Mixed(300), 2500); }
// Seeds that found faults, each run as far as its fault and a little further: a changed amount
// left by the thumb with the balances as they were; an edit out of order stopping the next short
// of its place.
TEST_F(RandomInputTest, SeedsThatFoundFaults) {
    struct Case {
        unsigned seed;
        int transactions;
        int events;
    } cases[] = {{7919, 13, 400}, {55433, 91, 450}};
    for (const Case& c : cases) {
        Run(c.seed, Mixed(c.transactions), c.events);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
