// File > Print: the range, the printer (or a PDF file), and the pages sent while the Printing
// dialog offers to cancel. Nothing half printed is reported as printed.
#pragma once

inline constexpr const char* PRINT_FAILED_TEXT = "The account could not be printed.";
inline constexpr const char* PRINT_CANCELLED_TEXT = "Printing was cancelled; nothing was printed.";

void PrintAccount();
