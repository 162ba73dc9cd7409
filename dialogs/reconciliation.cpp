// Balancing the account against a bank statement.
#include "dialogs/reconciliation.h"

#include "dialogs/dialog_procs.h"
#include "dialogs/dialog_templates.h"
#include "ledger/balance.h"
#include "platform/message.h"
#include "program/program_state.h"
#include "values/amount.h"

namespace {

constexpr const char* kCaption = "Balance Brassleaf";

// The icon follows the buttons: a question mark for Yes/No, the information sign for the rest.
int Tell(const std::string& text, uint32_t buttons = platform::MB_OK) {
    const uint32_t icon = buttons == platform::MB_YESNO ? platform::MB_ICONQUESTION : platform::MB_ICONINFORMATION;
    return platform::MessageBox(mainWindow, text, kCaption, buttons | icon);
}

}  // namespace

std::string NotBalancedText(double difference) {
    std::string amount;
    AppendTwoDecimals(amount, difference);
    return "Your account did not balance.\nThe difference is $  " + AddCommas(amount) + ".";
}

// Relies on opening_balance from the last balance pass. With 100.00 marked and 112.34 entered the
// difference is 12.34; it is negative when the statement is the lower. On Cancelled, `difference`
// is not written.
Reconciliation AskCurrentBalance(double* difference) {
    std::string answer = "0.00";
    if (ShowDialog(mainWindow, kCurrentBalanceParam, CurrentBalanceProc, answer) != 1) return Reconciliation::Cancelled;
    double d = ReadAmount(answer.substr(0, CURRENT_BALANCE_CHARS)) - opening_balance;
    // Rounding residue becomes an exact zero here, which is what lets the test below use ==. A NaN
    // fails both comparisons, stays as it is and counts as not balanced.
    if (d > -ZERO_TOLERANCE && d < ZERO_TOLERANCE) d = 0.0;
    *difference = d;
    return d == 0.0 ? Reconciliation::Balanced : Reconciliation::NotBalanced;
}

void ReconcileAccount() {
    // Any answer but Yes ends the command with the help text, since the comparison means nothing
    // until the statement's transactions are marked.
    if (Tell(MARKED_QUESTION_TEXT, platform::MB_YESNO) != platform::IDYES) {
        Tell(BALANCE_HELP_TEXT);
        return;
    }
    double difference = 0.0;
    switch (AskCurrentBalance(&difference)) {
        case Reconciliation::Cancelled:
            return;
        case Reconciliation::Balanced:
            Tell(BALANCED_TEXT);
            return;
        case Reconciliation::NotBalanced:
            // Written as "not within" so that a difference that is not a number is too large too.
            if (!(difference >= -DISPLAY_LIMIT && difference <= DISPLAY_LIMIT)) {
                platform::MessageBeep();
                Tell(TOO_LARGE_DIFFERENCE_TEXT);
                return;
            }
            Tell(NotBalancedText(difference));
            return;
    }
}
