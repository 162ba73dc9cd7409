// One edit control of the register as the engine sees it: a copy of its text, the rules of its
// field kind for text going in and out, and the switch code an event gives.
#pragma once

#include <string>

#include "register/event_msg.h"

inline constexpr int KIND_TEXT = 0;     // R, Date, Num
inline constexpr int KIND_DESC = 1;     // Transaction Description
inline constexpr int KIND_AMOUNT = 2;   // Payment, Deposit
inline constexpr int KIND_BALANCE = 3;  // Balance column, Opening and Ending Balance

// The switch codes a key gives (getSwitch); they are the register's own, not show commands.
inline constexpr int SW_TAB = 1;
inline constexpr int SW_RETURN = 2;
inline constexpr int SW_UP = 3;
inline constexpr int SW_DOWN = 4;
inline constexpr int SW_PAGEDOWN = 6;
inline constexpr int SW_PAGEUP = 7;

inline constexpr int FIELD_TEXT_CHARS = 93;

class EditWindw {
  public:
    EditWindw(int id, int kind);

    // Shows `text` in the control; amounts (when not empty) and balances are grouped with
    // commas first, and `text` keeps the grouped form.
    void setText();
    // Reads the control (at most 93 characters) into `text` and answers it; an amount is
    // cleaned to digits and '.' and tested, a failed test raising the error flag (and leaving
    // `text` as typed).
    std::string GetInput();
    int getnumError();
    void RunWindow(const EventMsg& event);
    int getSwitch() const { return nSwitch; }
    void selectAll();
    // An amount shown for editing: everything but digits and '.' removed, shown without commas;
    // an amount the test refuses is left as typed.
    void stripNumber();

    void SetTextValue(const std::string& value);  // puts `value` (cut to 93) into `text`
    std::string Text() const { return text; }

    int id;
    char text[FIELD_TEXT_CHARS + 1];
    int n;
    int nSwitch = 0;
    int kind;
    int numError = 0;
};
