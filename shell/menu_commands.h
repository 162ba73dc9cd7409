// The menu's commands and accelerators: each behind its guard, then the flow (in accounts/,
// register/ or dialogs/) that carries it out.
#pragma once

#include <string>

#include "platform/ui.h"

// The first line of the message when no calculator starts; a second says what was tried.
inline constexpr const char* CALC_FAILED_TEXT = "Unable to load calc.exe.";
// Find's answer when nothing matches, around the text looked for.
inline constexpr const char* NOT_FOUND_TEXT_BEFORE = "No transaction matches \"";
inline constexpr const char* NOT_FOUND_TEXT_AFTER = "\".";
inline constexpr const char* HELP_FILE_NAME = "BRASSWIN.HLP";
// Names the calculator to start instead of the desktop's.
inline constexpr const char* CALCULATOR_VARIABLE = "BRASSLEAF_CALCULATOR";

extern std::string helpPath;  // set by the first Help command; WM_DESTROY closes its window
// Where an installed program's help lies, from the program's folder ("../share/brassleaf").
extern const char* const INSTALLED_HELP_FOLDER;

// The register drawn again after a change of view, date format or a print: the last 18
// records, the focus on the last shown row, the scrollbar over the whole list.
void RefreshRegister();
// The program's folder followed by `name`: the help document beside the program, as the build
// lays it, or else in the installed program's data folder.
std::string HelpFilePath(const std::string& name);
// The same for a program in `program_folder` (with its trailing '/').
std::string HelpFileIn(const std::string& program_folder, const std::string& name);
// WM_COMMAND: answers 0 for a command of the table, else what DefWindowProc answers.
platform::LRESULT RunCommand(platform::HWND window, platform::UINT message, platform::WPARAM wparam,
                             platform::LPARAM lparam);
