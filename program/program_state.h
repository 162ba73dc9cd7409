// The program-wide objects, in the order they are made before the program starts, and the
// window values that the register, the dialogs, the account flows and the shell all share.
#pragma once

#include <array>

#include "ledger/list.h"
#include "platform/ui.h"
#include "storage/acct_file.h"
#include "storage/program_options.h"
#include "values/date.h"

inline constexpr int FIRST_FIELD_ID = 1030;
inline constexpr int ROW_FIELDS = 7;  // R, Date, Num, Description, Payment, Deposit, Balance
// The grid's rows of fields, then Opening and Ending Balance.
inline constexpr int FIELD_COUNT = REGISTER_ROWS * ROW_FIELDS + 2;
inline constexpr int OPENING_BALANCE_ID = 1163;
inline constexpr int ENDING_BALANCE_ID = 1164;

extern ProgramOptions programOptions;
extern AcctFile acctFile;
extern Date theDate;  // the one date object: its format is the program's
extern platform::HFONT dialogFont;

extern platform::HWND mainWindow;
extern std::array<platform::HWND, FIELD_COUNT> fieldWindows;
extern platform::HWND scrollBar;
extern platform::WNDPROC baseEditProc;
extern int gridLeft;
extern int gridWidth;
extern int minTrackWidth;
extern int minTrackHeight;
extern platform::Rect mainRect;
extern platform::HFONT registerFont;
extern platform::HBRUSH dialogBrush;
extern platform::HMENU mainMenu;
extern platform::HBITMAP introBitmap;
