// brassleaf-import's options, each read once and checked against the others.
#include "tools/import/import_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "tools/command_line.h"
#include "tools/import/bank_text.h"
#include "tools/import/column_roles.h"
#include "values/date.h"

namespace {

// Both end years count as inside. A BankDate without a date has year 0 and so falls outside.
bool InRegister(const BankDate& d) { return d.year >= FIRST_REGISTER_YEAR && d.year <= LAST_REGISTER_YEAR; }

// A whole number from `low` to `high`, locale-free.
bool Whole(const std::string& text, int low, int high, int* value) {
    // from_chars takes no leading space or plus sign and reports an error on empty text. The check
    // of `end` refuses trailing characters, so "12x" fails although 12 was read. `value` may
    // already be changed when the answer is false, so callers must stop there.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return error == std::errc{} && end == text.data() + text.size() && *value >= low && *value <= high;
}

}  // namespace

// The formats and roles come from the same modules that look them up. The text ends without a line
// break; RunImport adds it for --help.
std::string Usage() {
    return "usage: brassleaf-import [--format " + FormatOptions() +
           "] [--date-order mdy|dmy|ymd] [--account ACCOUNT] [--name NAME]\n"
           "                        [--statement-date DATE --statement-balance AMOUNT] [--reconciled keep|none]\n"
           "                        [--columns ROLE,...] [--skip-lines N] [--match-days N]\n"
           "                        (--new [ACCOUNT_FILE] | --into ACCOUNT_FILE) [--dry-run] INPUT\n"
           "       brassleaf-import --help | --version\n"
           "  roles for --columns: " +
           RoleNames();
}

// Entry n of `roles` stands for column n of the CSV. Clearing first makes a repeated --columns
// replace the earlier list; after a failure the list may be half filled.
bool ParseColumns(const std::string& text, std::vector<ColumnRole>* roles, std::string* error) {
    roles->clear();
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        // At the last name `comma` is npos, and substr cuts the huge length to what is left. After
        // a trailing comma `from` equals the text's size, which substr still allows, and an empty
        // name is looked up.
        const std::string_view name = Trim(std::string_view(text).substr(from, comma - from));
        const std::optional<ColumnRole> role = RoleNamed(name);
        // The comma operator sets the error first and then yields false, the form used for the
        // refusals below too.
        if (!role) return *error = "--columns: \"" + std::string(name) + "\" is no role (" + RoleNames() + ")", false;
        roles->push_back(*role);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    auto has = [&](ColumnRole r) { return std::find(roles->begin(), roles->end(), r) != roles->end(); };
    if (!has(ColumnRole::Date)) return *error = "--columns names no date column", false;
    if (!has(ColumnRole::Amount) && !has(ColumnRole::Payment) && !has(ColumnRole::Deposit))
        return *error = "--columns names no amount (or payment and deposit) column", false;
    // Skip may repeat, since several columns can be ignored; another role given twice would leave
    // two columns competing for one field.
    for (const ColumnRole role : *roles)
        if (role != ColumnRole::Skip && std::count(roles->begin(), roles->end(), role) > 1)
            return *error = "--columns names \"" + std::string(RoleName(role)) + "\" twice", false;
    return true;
}

// Options are checked singly as they are read, and against each other only after the loop, so that
// their order on the command line does not matter to those checks.
bool ParseRequest(const std::vector<std::string>& args, Request* r, std::string* error) {
    CommandLine line(args);
    while (line.Next()) {
        const std::string& arg = line.Arg();
        std::string v;
        auto value = [&](const char* what = "a value") { return line.Value(&v, error, what); };
        // Returning at once skips the closing checks, so --help and --version work without an
        // input.
        if (line.Flag("--help") || line.Flag("-h")) {
            r->help = true;
            return true;
        } else if (line.Flag("--version")) {
            r->version = true;
            return true;
        } else if (arg == "--format") {
            if (!value()) return false;
            r->format = FormatNamed(v);
            // A null format makes ReadRecords detect one, so an unknown name has to be refused
            // here or a typing error would pass as no choice.
            if (r->format == nullptr) return *error = "unknown format \"" + v + "\"", false;
        } else if (arg == "--date-order") {
            if (!value()) return false;
            if (v == "mdy")
                r->order = DateOrder::MDY;
            else if (v == "dmy")
                r->order = DateOrder::DMY;
            else if (v == "ymd")
                r->order = DateOrder::YMD;
            else
                return *error = "the date order is mdy, dmy or ymd", false;
        } else if (arg == "--account") {
            constexpr const char* kName = "an account's name";
            if (!value(kName)) return false;
            // An empty name means the first account to the readers, so it cannot be taken as a
            // choice.
            if (v.empty()) return *error = line.Needs(kName), false;
            r->account = v;
        } else if (arg == "--name") {
            if (!value()) return false;
            r->name = v;
        } else if (arg == "--statement-date") {
            if (!value()) return false;
            // The order read so far is passed on, so --date-order counts here only when it stands
            // before this option.
            const BankDate date = ParseBankDate(v, r->order);
            if (!date) return *error = "the statement date \"" + v + "\" is no date", false;
            if (!InRegister(date))
                return *error =
                           "the statement date \"" + v + "\" is outside 1980 to 2079, the years the register shows",
                       false;
            // Kept as YYYYMMDD, so that ReadRecords can compare dates as plain text: "20231231"
            // sorts before "20240101".
            r->statement_date = date.Text();
        } else if (arg == "--statement-balance") {
            if (!value()) return false;
            // Kept as typed; MakeNew hands it to OpenAccount.
            r->statement_balance = v;
        } else if (arg == "--reconciled") {
            if (!value()) return false;
            if (v != "keep" && v != "none") return *error = "--reconciled is keep or none", false;
            r->keep_reconciled = v == "keep";
        } else if (arg == "--columns") {
            if (!value("roles such as date,description,amount")) return false;
            if (!ParseColumns(v, &r->columns, error)) return false;
        } else if (arg == "--skip-lines") {
            if (!value("a number of lines")) return false;
            if (!Whole(v, 0, 1000000, &r->skip_lines)) return *error = "--skip-lines needs a number of lines", false;
        } else if (arg == "--match-days") {
            if (!value("a number of days")) return false;
            if (!Whole(v, 0, 365, &r->match_days)) return *error = "--match-days is a number of days, 0 to 365", false;
        } else if (arg == "--new") {
            if (r->new_account) return *error = "--new is given twice", false;
            r->new_account = true;
            // The file name is optional: "--new INPUT" takes the program's next free name,
            // which the missing input below tells apart from "--new FILE INPUT".
            if (line.HasInlineValue()) {
                if (!value("an account file")) return false;
                r->new_file = v;
            } else if (line.NextIsOperand()) {
                // The result can be ignored because an operand has just been seen to follow.
                line.Value(&r->new_file, error);
            }
        } else if (arg == "--into") {
            if (!value("an account file")) return false;
            r->into_file = v;
        } else if (line.Flag("--dry-run")) {
            r->dry_run = true;
        } else if (!line.Operand(&r->input, "only one input can be imported at a time", error)) {
            return false;
        }
    }
    // "--new in.csv" first puts in.csv in `new_file`; the swap makes it the input and leaves
    // `new_file` empty, which makes Import ask FreeAccountName. "--new a.blf in.csv" has an input
    // and stays as it is. This must come before the check for a missing input.
    if (r->input.empty() && r->new_account && !r->new_file.empty()) std::swap(r->input, r->new_file);
    if (r->input.empty()) return *error = "no input file given", false;
    // Equal sides mean both were given or neither. Import relies on exactly one, as it tells the
    // two apart by `into_file` alone.
    if (r->new_account == !r->into_file.empty()) return *error = "give either --new or --into", false;
    if (r->statement_date.empty() != r->statement_balance.empty())
        return *error = "--statement-date and --statement-balance go together", false;
    // An existing account keeps its own name and statement: these would be lost on it.
    if (!r->into_file.empty() && !r->statement_date.empty())
        return *error = "--statement-date and --statement-balance go with --new (an account has its statement)", false;
    if (!r->into_file.empty() && !r->name.empty())
        return *error = "--name goes with --new (an account has its name)", false;
    // No file has been touched yet; whether the input can be read or the target's name is taken
    // shows in Import.
    return true;
}
