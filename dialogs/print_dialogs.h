// The two dialogs of printing: the range to print, and the one shown while pages are sent.
#pragma once

#include <string>
#include <vector>

#include "dialogs/dialog_templates.h"
#include "platform/print.h"
#include "platform/ui.h"
#include "program/typed_messages.h"

// What the Print Range dialog is given (the dates it starts with) and answers.
struct PrintRangeBlock {
    bool all = true;
    std::string from;  // YYYYMMDD
    std::string to;
};

// The pages of one job and how it ended.
enum class PrintOutcome { Printed, Cancelled, Failed };
struct PrintingJob {
    std::vector<platform::PrintPage> pages;
    platform::PrintDocument* document = nullptr;
    std::string account_name;
    std::size_t next = 0;
    PrintOutcome outcome = PrintOutcome::Cancelled;
};

inline constexpr DialogParam<PrintRangeBlock> kPrintRangeParam{DLG_PRINT_RANGE};
inline constexpr DialogParam<PrintingJob> kPrintingParam{DLG_PRINTING};

// Posted by the Printing dialog to itself, once per page, so its Cancel is seen between pages.
inline constexpr platform::UINT WM_PRINT_NEXT_PAGE = platform::WM_USER + 2;

intptr_t PrintRangeProc(platform::HWND, platform::UINT, platform::WPARAM, platform::LPARAM);
intptr_t PrintingProc(platform::HWND, platform::UINT, platform::WPARAM, platform::LPARAM);
