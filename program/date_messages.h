// The date-format messages and the statement-date prompt, in the program's current format.
#pragma once

#include <string>

#include "platform/ui.h"

void DateErrorMsg(platform::HWND owner, int kind);
void ShowDateError(platform::HWND owner, const std::string& text);
void ShowStatementDatePrompt(platform::HWND dialog);
