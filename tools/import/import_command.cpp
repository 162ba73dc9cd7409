// The import tool's run: read, check, merge, write.
#include "tools/import/import_command.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <sstream>

#include "ledger/balance.h"
#include "ledger/bounded_text.h"
#include "ledger/list.h"
#include "ledger/ordering.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/message.h"
#include "storage/account_names.h"
#include "storage/acct_file.h"
#include "tools/command_line.h"
#include "tools/import/bank_text.h"
#include "tools/import/day_and_month.h"
#include "tools/import/formats.h"
#include "tools/import/import_options.h"
#include "tools/import/import_report.h"
#include "tools/import/matching.h"
#include "tools/import/opening_balance.h"
#include "tools/import/record_maker.h"
#include "tools/import/text_decoding.h"
#include "values/amount.h"
#include "values/date.h"

namespace {

constexpr const char* kExists =
    "the file exists, and brassleaf-import never writes over a file (--into adds to an account)";

// A date of another year would show in the register as one a century away, and could not be
// typed back.
bool InRegister(const BankDate& d) { return d.year >= FIRST_REGISTER_YEAR && d.year <= LAST_REGISTER_YEAR; }

// The names in their first order, each once.
std::vector<std::string> Distinct(const std::vector<std::string>& names) {
    std::vector<std::string> once;
    for (const std::string& name : names)
        if (std::find(once.begin(), once.end(), name) == once.end()) once.push_back(name);
    return once;
}

std::string NoSuchAccount(const std::string& wanted, const std::vector<std::string>& held) {
    std::string text = "the file holds no account \"" + wanted + "\"";
    if (held.empty()) return text + " (it names no accounts)";
    text += " (it holds";
    for (std::size_t i = 0; i < held.size(); ++i) text += (i == 0 ? " \"" : ", \"") + held[i] + "\"";
    return text + ")";
}

// Appends copies of `count` records to the list in runs; false when memory is short.
bool AppendToList(const AcctRecord* records, std::size_t count) {
    for (std::size_t done = 0; done < count;) {
        std::size_t granted = 0;
        AcctRecord* run = ListClass::ReserveRecords(count - done, &granted);
        if (run == nullptr) return false;
        std::copy_n(records + done, granted, run);
        if (ListClass::AppendRecords(run, granted) != granted) return false;
        done += granted;
    }
    return true;
}

// The input read into records in the program's date order, with what the readers found.
struct Read {
    const FormatRow* format = nullptr;
    std::vector<AcctRecord> records;
    ImportData data;
    MadeCounts counts;
    std::size_t count = 0;   // transactions read, before the checks
    std::vector<int> lines;  // of each record, while the records are in the file's order
};

// Reads the whole input; false after every problem it has has been told.
bool ReadRecords(const Request& request, std::string text, Read* read) {
    read->format = request.format != nullptr ? request.format : &DetectFormat(text);
    // Each transaction becomes a record as it is read.
    RecordMaker maker(request.keep_reconciled);
    std::vector<AcctRecord>& records = read->records;
    std::vector<Problem> refused;
    DayAndMonth day_and_month;
    bool in_order = true;
    const TransactionSink take = [&](const ImportedTx& tx) {
        ++read->count;
        if (std::llabs(tx.amount.cents) > std::llround(AMOUNT_LIMIT * 100)) {
            refused.push_back(
                {tx.line, "an amount above 999,999.99: " +
                              (tx.amount.cents >= BankAmount::kHuge || -tx.amount.cents >= BankAmount::kHuge
                                   ? std::string("beyond any the register holds")
                                   : Money(static_cast<double>(std::llabs(tx.amount.cents)) / 100))});
            return;
        }
        // What a given statement leaves out is in its balance, and never shown.
        if (!InRegister(tx.date) && !(!request.statement_date.empty() && tx.date.Text() <= request.statement_date)) {
            const std::string date = IsoDate(tx.date.Text());
            refused.push_back(
                {tx.line, tx.date.year < FIRST_REGISTER_YEAR
                              ? "a date before 1980, the first year the register shows: " + date +
                                    " (--statement-date and --statement-balance can start the account later)"
                              : "a date after 2079, the last year the register shows: " + date});
            return;
        }
        day_and_month.Note(tx, records.size());
        maker.Make(tx, records.emplace_back());
        read->lines.push_back(tx.line);
        // Most files come in order: seen as they come, the records need no pass to order them.
        if (records.size() > 1 && IsOutOfOrder(records[records.size() - 2], records.back())) in_order = false;
    };
    // Room for as many as the input can hold, so the records never move as they come; when
    // the system will not give that much at once, they grow as they come instead.
    try {
        const std::size_t most = read->format->most(text);
        records.reserve(most);
        read->lines.reserve(most);
    } catch (const std::bad_alloc&) {
    }
    ImportData& data = read->data;
    data = read->format->read(text, request.ForReaders(), take);
    data.other_accounts = Distinct(data.other_accounts);
    if (data.account_missing) data.problems.push_back({1, NoSuchAccount(request.account, data.other_accounts)});
    data.problems.insert(data.problems.end(), refused.begin(), refused.end());
    if (day_and_month.Settle(records, &data.problems, &data.notes)) in_order = false;
    if (read->count == 0 && data.problems.empty()) data.problems.push_back({1, "no transactions found"});
    std::stable_sort(data.problems.begin(), data.problems.end(),
                     [](const Problem& a, const Problem& b) { return a.line < b.line; });
    read->counts = maker.counts;
    if (Refuse(request.input, data.problems)) return false;
    if (!in_order) {
        read->lines.clear();
        OrderRecords(records);
    }
    return true;
}

// The line of the transaction that takes the balance beyond the register's reach, where the
// records of a new account are in the file's order (`lines` holds each one's); 0 otherwise.
int LineBeyondReach(const std::vector<AcctRecord>& records, const std::vector<int>& lines, double opening) {
    if (lines.size() != records.size()) return 0;
    std::int64_t balance = std::llround(opening * 100);
    for (std::size_t i = 0; i < records.size(); ++i) {
        balance += CentsOf(records[i]);
        if (std::llabs(balance) > std::llround(DISPLAY_LIMIT * 100)) return lines[i];
    }
    return 0;
}

// Writes the account, or tells why not; the program's words for a failed save speak of its
// rows, so the tool says what happened.
bool Write(AcctFile& account, const std::string& target, bool into) {
    account.SetShowsDiskErrors(false);
    const int written = account.WriteAccount(into ? SaveMode::Replace : SaveMode::Create);
    const std::string why = platform::FileErrorReason(account.write_error());
    if (written == WRITE_CHANGED_ON_DISK)
        Tell(target + ": the file was changed by another program while the import ran; nothing was written");
    if (written == WRITE_NAME_TAKEN) Tell(target + ": " + kExists);
    if (written == WRITE_UNCONFIRMED)
        Tell(target + ": the account was written, but the disk did not confirm that it is stored for good. " + why);
    if (written == WRITE_FAILED)
        Tell(target + ": the account could not be written to disk; " +
             (into ? "the file is as it was. " : "no file was made. ") + why);
    return written == WRITE_OK;
}

void ReportCounts(const Read& read, std::ostringstream& out) {
    for (const std::string& other : read.data.other_accounts)
        out << (other.empty() ? std::string("an account without a name was left out")
                              : "the account \"" + Visible(other) + "\" was left out (--account \"" + Visible(other) +
                                    "\" takes it)")
            << "\n";
    for (const std::string& note : read.data.notes) out << note << "\n";
    const MadeCounts& counts = read.counts;
    if (counts.rounded > 0) out << Counted(counts.rounded, "amount") << " of more than two decimals rounded to cents\n";
    if (counts.replaced > 0) out << Counted(counts.replaced, "character") << " Windows-1252 cannot hold became '?'\n";
    if (counts.cut_descriptions > 0)
        out << Counted(counts.cut_descriptions, "description") << " cut to 89 characters\n";
    if (counts.moved_numbers > 0)
        out << Counted(counts.moved_numbers, "reference")
            << " in the number column (no cheque number of up to 4 digits)"
            << " put at the end of the description\n";
    if (counts.dropped_numbers > 0)
        out << Counted(counts.dropped_numbers, "reference")
            << " in the number column left out: no cheque number, and no room after the description\n";
}

std::string PairText(const AcctRecord& r) {
    return IsoDate(std::string(FieldText(r.szAcctDate, 8))) + " \"" + platform::Cp1252ToUtf8(FieldText(r.szAcctDesc)) +
           "\"";
}

// The account as it will be written: its header, and its records after its OPENING BALANCE
// where it is a new one.
struct Target {
    AccountHeader header{};
    std::optional<AcctRecord> opening;
    std::vector<AcctRecord> records;
    double opening_balance = 0;
};

bool MakeNew(const Request& request, const std::string& target, Read& read, Target* account, std::ostringstream& out) {
    // A link in the name's place is a name taken too, dangling or in a loop: following it
    // would make the account somewhere else, or replace what it points at.
    if (platform::NameTaken(target)) {
        Tell(target + ": " + kExists);
        return false;
    }
    Opening made;
    std::string error;
    if (!OpenAccount({request.statement_date, request.statement_balance, request.name}, read.data, request.input,
                     read.records, &made, &read.counts.replaced, &error)) {
        Tell(error);
        return false;
    }
    if (made.left_out > 0) read.lines.clear();
    account->header = made.header;
    account->opening = made.record;
    account->opening_balance = made.balance;
    account->records = std::move(read.records);
    out << "new account \"" << platform::Cp1252ToUtf8(FieldText(made.header.szAcctName)) << "\" in " << target
        << (request.new_file.empty() ? " (the program's next name for a new account)" : "") << ": statement balance "
        << Money(made.balance) << " on " << IsoDate(made.date) << ", "
        << Counted(account->records.size(), "transaction") << " added\n";
    if (!ProgramListsAccount(target))
        out << "note: the program lists only the files whose names end in .BLF in the folder it starts in, so"
               " it will not show "
            << target << "; --new without a file name takes its next free name\n";
    if (made.left_out > 0)
        out << made.left_out << " on or before the statement date left out (already in its balance)\n";
    return true;
}

// Before the account's opening balance they sit above its row, outside the balance it starts.
void ReportBeforeOpening(const std::vector<AcctRecord>& own, const std::vector<AcctRecord>& fresh,
                         std::ostringstream& out) {
    const auto first_opening = std::find_if(own.begin(), own.end(), [](const AcctRecord& r) {
        return FieldText(r.szAcctDesc) == "OPENING BALANCE" && FieldText(r.szAcctR) == "R";
    });
    if (first_opening == own.end()) return;
    std::vector<const AcctRecord*> early;
    for (const AcctRecord& r : fresh)
        if (IsOutOfOrder(*first_opening, r)) early.push_back(&r);
    if (early.empty()) return;
    auto date = [](const AcctRecord& r) { return IsoDate(std::string(FieldText(r.szAcctDate, 8))); };
    out << Counted(early.size(), "transaction") << " from " << date(*early.front()) << " to " << date(*early.back())
        << " dated before the account's OPENING BALANCE of " << date(*first_opening)
        << ": they stand above its row in the register\n";
}

bool MergeInto(const Request& request, const std::string& target, AcctFile& file, Read& read, Target* account,
               std::ostringstream& out) {
    // The loader's message is told once its recording has ended, where the user sees it.
    std::optional<std::string> unread;
    {
        platform::RecordingSink loading;
        if (file.ReadAccount() != READ_OK)
            unread = loading.boxes().empty() ? std::string("cannot be opened") : loading.boxes()[0].text;
    }
    if (unread) {
        Tell(target + ": " + platform::Cp1252ToUtf8(*unread));
        return false;
    }
    account->header = acct_header;
    std::vector<AcctRecord> own;
    for (const ListNode* n = list_h; n != nullptr; n = n->pNext) own.push_back(*n->pPAR);
    ListClass::FreeList();
    const MatchResult matched = MatchImported(own, read.records, request.match_days);
    account->records = MergeInDateOrder(own, matched.fresh);
    read.lines.clear();
    out << target << ": " << matched.fresh.size() << " added, " << matched.skipped
        << " skipped (already in the account)\n";
    for (const MatchedPair& pair : matched.near)
        out << "  matched " << Money(static_cast<double>(CentsOf(pair.imported)) / 100) << " "
            << PairText(pair.imported) << " to the account's " << PairText(pair.account) << "\n";
    ReportBeforeOpening(own, matched.fresh, out);
    return true;
}

int Import(const Request& request, std::string* report) {
    std::optional<std::string> bytes = ReadInputFile(request.input);
    if (!bytes) {
        Tell(request.input + ": the file cannot be read");
        return 1;
    }
    Read read;
    if (!ReadRecords(request, DecodeText(std::move(*bytes)), &read)) return 1;

    const bool into = !request.into_file.empty();
    std::string target = into ? request.into_file : request.new_file;
    if (!into && target.empty()) {
        const std::optional<std::string> free = FreeAccountName();
        if (!free) {
            Tell("every name the program gives a new account is taken; give --new a file name");
            return 1;
        }
        target = *free;
    }
    std::ostringstream out;
    out << "brassleaf-import: " << request.input << " (" << read.format->name
        << "): " << Counted(read.count, "transaction") << " read\n";

    // The account is this run's alone from before it is read until the new file has its name:
    // the program and other imports hold the same lock while they may write it.
    file_name = target;
    AcctFile file;
    file.SetClearReadOnly(false);
    if (!request.dry_run) {
        std::string refusal;
        if (!file.LockAccount(AccountWriter::Import, 0, &refusal)) {
            Tell(target + ": " + refusal);
            return 1;
        }
    }
    Target account;
    if (!(into ? MergeInto(request, target, file, read, &account, out) : MakeNew(request, target, read, &account, out)))
        return 1;
    ReportCounts(read, out);

    // The register must be able to show the balances.
    ListClass::FreeList();
    if ((account.opening && !AppendToList(&*account.opening, 1)) ||
        !AppendToList(account.records.data(), account.records.size())) {
        ListClass::FreeList();
        Tell("there is not enough memory for the account");
        return 1;
    }
    view_current = 0;
    if (CheckBalance() != BALANCE_OK) {
        ListClass::FreeList();
        const int line = into ? 0 : LineBeyondReach(account.records, read.lines, account.opening_balance);
        Tell(request.input + (line > 0 ? ", line " + std::to_string(line) : std::string()) +
             ": the balances would be beyond what the register can show (9,999,999.99)");
        return 1;
    }
    if (request.dry_run) {
        ListClass::FreeList();
        out << "dry run: nothing written\n";
        *report = out.str();
        return 0;
    }
    acct_header = account.header;
    const bool written = Write(file, target, into);
    ListClass::FreeList();
    if (!written) return 1;
    *report = out.str();
    return 0;
}

}  // namespace

int RunImport(const std::vector<std::string>& args, std::string* report) {
    Request request;
    std::string error;
    if (!ParseRequest(args, &request, &error)) {
        Tell(error + "\n" + Usage());
        return 1;
    }
    if (request.help) {
        *report = Usage() + "\n";
        return 0;
    }
    if (request.version) {
        *report = VersionLine("brassleaf-import");
        return 0;
    }
    try {
        return Import(request, report);
    } catch (const std::bad_alloc&) {
        ListClass::FreeList();
        Tell(request.input + ": there is not enough memory to import it; nothing was written");
        return 1;
    }
}
