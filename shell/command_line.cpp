// The program's --help and --version.
#include "shell/command_line.h"

#include <algorithm>

namespace {

// The adjacent literals join into one string. main writes it with fputs, which adds no newline, so
// the last line carries its own.
constexpr const char* kHelp =
    "usage: brassleaf [--help | --version]\n"
    "\n"
    "Brassleaf is a checkbook register: each checking account is a file of the working folder,\n"
    "shown as a register to type into and balanced against the bank's statement.\n"
    "\n"
    "Where your data lives: the working folder is the folder Brassleaf starts in. Started from\n"
    "the desktop's menu (or by make run) that is ~/Brassleaf, made with a sample account,\n"
    "SAMPLE.BLF, when it is missing; started from a shell, it is the current folder. There:\n"
    "  NAME.BLF         an account, one file each (BRASS1.BLF is the first you create)\n"
    "  Options.dta      the date format and the window's place and size\n"
    "  .NAME.BLF.lock   the lock of an account being written; harmless, it may stay\n"
    "Every save replaces an account whole, so a copy of the folder is a back-up of it.\n"
    "\n"
    "The user's guide is the Help menu's (F1); brassleaf-export prints an account as JSON, CSV,\n"
    "QIF or PDF, and brassleaf-import brings in a bank's QIF, OFX or CSV.\n"
    "\n"
    "  --help      this text\n"
    "  --version   the program's version\n";

// Compares whole arguments by content and case: "--help" matches, "--Help" and "--help=1" do not.
bool Has(const std::vector<std::string>& args, const char* option) {
    return std::find(args.begin(), args.end(), option) != args.end();
}

}  // namespace

// Help is tested first, so "--version --help" prints the help whatever the order typed. Other
// arguments are passed over without an error, and without either option the empty result lets main
// go on to open the window.
std::optional<std::string> CommandLineAnswer(const std::vector<std::string>& args) {
    if (Has(args, "--help")) return kHelp;
    if (Has(args, "--version")) return std::string("brassleaf ") + BRASSLEAF_VERSION + "\n";
    return std::nullopt;
}
