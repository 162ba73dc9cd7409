// The messages of a date the register cannot take, and the statement date's prompt.
#include "program/date_messages.h"

#include "program/program_state.h"

// Builds the message for a refused date, and the statement prompt with its sample, from theDate,
// so that both follow the date format in force.
void DateErrorMsg(platform::HWND owner, int kind) { ShowDateError(owner, theDate.DateErrorText(kind)); }

void ShowDateError(platform::HWND owner, const std::string& text) {
    platform::MessageBeep();
    platform::MessageBox(owner, text, "Incorrect Date Format", platform::MB_OK | platform::MB_ICONINFORMATION);
}

void ShowStatementDatePrompt(platform::HWND dialog) {
    // Nine bytes each: eight characters and the terminator. GetFormatText gets no sizes, so its
    // texts must fit.
    char name[9];
    char example[9];
    theDate.GetFormatText(name, example);
    platform::SetDlgItemText(dialog, 2501,
                             std::string("Enter the date from your last statement for this checking account.  "
                                         "Format:  ") +
                                 name);
    platform::SetDlgItemText(dialog, 2502, std::string("(i.e. ") + example + ").");
}
