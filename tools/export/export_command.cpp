// The export tool's command line and run.
#include "tools/export/export_command.h"

#include <new>

#include "ledger/balance.h"
#include "ledger/list.h"
#include "platform/message.h"
#include "storage/acct_file.h"
#include "storage/program_options.h"
#include "tools/command_line.h"
#include "tools/export/account_stream.h"
#include "tools/export/export_writers.h"
#include "tools/export/pdf_helper.h"
#include "values/amount.h"
#include "values/date.h"

namespace {

// Turns the command line into a Request and runs the export it describes. RunExport answers help
// and version itself, hands a pdf to the helper when it was given no writer, and otherwise calls
// ExportPdf, which loads the whole account into the register's list, or ExportText, which walks
// the file three times and keeps only totals. Failures are shown through platform::MessageBox and
// end in status 1; while an account is being exported, NamingFile adds its path to those messages.
constexpr const char* kUsage =
    "usage: brassleaf-export [--format json|csv|qif|pdf] [--view all|current] "
    "[--date-format 0..3] [--output FILE] [--from DATE] [--to DATE] [--paper a4|letter] FILE";

// Follows the usage line.
constexpr const char* kHelp =
    "\n\n"
    "Prints a Brassleaf account with the balances the register shows. The file is only read.\n"
    "\n"
    "  --format json|csv|qif|pdf\n"
    "                          json (default): the account, its balances and every transaction;\n"
    "                          csv: RFC 4180 with ISO dates; qif: a !Type:Bank register;\n"
    "                          pdf: the printed account (the Print command's pages), written to\n"
    "                          the file --output names\n"
    "  --view all|current      all (default), or current: reconciled transactions hidden\n"
    "  --date-format 0..3      the register's date format for json and pdf: 0 MM/DD/YY,\n"
    "                          1 DD/MM/YY, 2 YY/MM/DD, 3 YY/DD/MM; without it, the format of\n"
    "                          the Options.dta beside the account (0 where there is none)\n"
    "  --output FILE           the pdf file to write\n"
    "  --from DATE --to DATE   a pdf of the transactions of these days alone (YYYY-MM-DD)\n"
    "  --paper a4|letter       the pdf's paper, a4 (default) or letter\n"
    "  --help                  this text\n"
    "  --version               the tool's version\n"
    "\n"
    "Options take their value as \"--format csv\" or \"--format=csv\". Errors go to standard\n"
    "error and end with status 1.\n";

// Shown for CSV and QIF only, before any row is written.
constexpr const char* kUnshowableText =
    "The account holds an amount that is not a number or is too large to show, which CSV and "
    "QIF cannot carry; the JSON export shows it.";

enum class Format { Json, Csv, Qif, Pdf };

// The initial values are what the tool does when an option is left out.
struct Request {
    Format format = Format::Json;
    bool view_all = true;
    int date_format = -1;  // not given: the one of the options file beside the account
    bool help = false;
    bool version = false;
    // Empty until an operand is met; Operand relies on that to notice a second file.
    std::string path;
    PdfRequest pdf;
};

// YYYY-MM-DD to the stored YYYYMMDD; empty when the text is not such a date.
std::string SortDate(const std::string& iso) {
    // The length is tested first, so the fixed positions exist: 2004-12-31 becomes 20041231, while
    // 2004-1-31 is refused for its nine characters.
    if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return {};
    std::string digits = iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2);
    for (char c : digits)
        if (c < '0' || c > '9') return {};
    return digits;
}

// Fills the request from left to right, so a repeated option overwrites the earlier value. On
// failure it returns false with the reason in error; the returns use the comma operator to set the
// text and yield false in one statement.
bool Parse(const std::vector<std::string>& args, bool pdf_built, Request* request, std::string* error) {
    CommandLine line(args);
    while (line.Next()) {
        const std::string& arg = line.Arg();
        std::string v;
        // Takes the text after the '=' or moves on to the next argument, so it must be called once
        // per option: a second call could swallow the argument that follows.
        auto value = [&] { return line.Value(&v, error); };
        // Flag refuses "--help=x", which then matches no branch and ends in Operand as an unknown
        // option.
        if (line.Flag("--help")) {
            request->help = true;
        } else if (line.Flag("--version")) {
            request->version = true;
        } else if (arg == "--format") {
            if (!value()) return false;
            if (v == "json")
                request->format = Format::Json;
            else if (v == "csv")
                request->format = Format::Csv;
            else if (v == "qif")
                request->format = Format::Qif;
            else if (v == "pdf" && pdf_built)
                request->format = Format::Pdf;
            else if (v == "pdf")
                return *error = "this brassleaf-export was built without the pdf format", false;
            else
                return *error = "unknown format \"" + v + "\"", false;
        } else if (arg == "--output") {
            if (!value()) return false;
            request->pdf.output = v;
        } else if (arg == "--from" || arg == "--to") {
            if (!value()) return false;
            const std::string sort = SortDate(v);
            if (sort.empty()) return *error = "a date is given as YYYY-MM-DD, not \"" + v + "\"", false;
            (arg == "--from" ? request->pdf.from : request->pdf.to) = sort;
        } else if (arg == "--paper") {
            if (!value()) return false;
            if (v == "a4")
                request->pdf.paper = platform::PAPER_A4;
            else if (v == "letter")
                request->pdf.paper = platform::PAPER_LETTER;
            else
                return *error = "the paper is a4 or letter", false;
        } else if (arg == "--view") {
            if (!value()) return false;
            if (v == "all")
                request->view_all = true;
            else if (v == "current")
                request->view_all = false;
            else
                return *error = "unknown view \"" + v + "\"", false;
        } else if (arg == "--date-format") {
            if (!value()) return false;
            // Exactly one character from 0 to 3 is let through, so subtracting '0' gives the
            // number: '2' becomes 2, and "10" is refused by its length.
            if (v.size() != 1 || v[0] < '0' || v[0] > '3') return *error = "the date format is 0, 1, 2 or 3", false;
            request->date_format = v[0] - '0';
        } else if (!line.Operand(&request->path, "only one account file can be exported at a time", error)) {
            return false;
        }
    }
    // Help and version need no account, so they leave before the checks on the whole request. A
    // bad option anywhere on the line has still failed in the loop above.
    if (request->help || request->version) return true;
    if (request->path.empty()) return *error = "no account file given", false;
    if (request->format == Format::Pdf && request->pdf.output.empty())
        return *error = "a pdf is written to the file --output names", false;
    // Both dates are eight digits with the year first, so comparing them as text compares them as
    // dates. Equal dates pass, and a missing one leaves that end open.
    if (!request->pdf.from.empty() && !request->pdf.to.empty() && request->pdf.from > request->pdf.to)
        return *error = "--from is after --to", false;
    return true;
}

// Messages about the account name its file, so a script exporting many knows which failed.
class NamingFile {
  public:
    // The sink stays installed as long as this object lives. It holds its own copy of the path,
    // but reaches previous_ through this, which is why the object must not be copied or outlived
    // by the sink.
    explicit NamingFile(const std::string& path)
        : previous_(platform::SetMessageSink([this, path](const platform::MessageRequest& request) {
              // The request arrives const, so the path is added to a copy, which goes to the sink
              // that was there before, or to standard error when there was none.
              platform::MessageRequest named = request;
              named.text += " (" + path + ")";
              return previous_ ? previous_(named) : platform::StandardErrorSink(named);
          })) {}
    // Puts the earlier sink back, so nested objects have to end in the reverse order of their
    // creation.
    ~NamingFile() { platform::SetMessageSink(std::move(previous_)); }
    NamingFile(const NamingFile&) = delete;
    NamingFile& operator=(const NamingFile&) = delete;

  private:
    platform::MessageSink previous_;
};

// The register shows an account in the date format of the folder it lives in.
std::string OptionsBeside(const std::string& account) {
    const std::size_t slash = account.rfind('/');
    // The slash is kept, so "books/a" looks in "books/"; a bare file name gives a bare options
    // name, looked up in the current directory.
    return (slash == std::string::npos ? std::string() : account.substr(0, slash + 1)) + OPTIONS_FILE_NAME;
}

Date DateFor(const Request& request) {
    Date date;
    // A format from the command line wins, and the options file is consulted only when date_format
    // is still -1.
    date.SetDateFormat(request.date_format >= 0 ? request.date_format : StoredDateFormat(OptionsBeside(request.path)));
    return date;
}

// The printed account is laid out from the list, as the Print command lays it out.
int ExportPdf(const Request& request, PdfWriter write_pdf) {
    // The list code takes its input from globals: file_name has to be set before ReadAccount, and
    // view_current before CheckBalance works out the balances for that view.
    file_name = request.path;
    AcctFile file;
    file.SetClearReadOnly(false);
    if (file.ReadAccount() != READ_OK) return 1;
    Date date = DateFor(request);
    view_current = request.view_all ? 0 : 1;
    CheckBalance();
    // The list must stay loaded until the writer returns; its result is kept so that the list can
    // be freed before returning it.
    const int result = write_pdf(request.pdf, date, !request.view_all);
    ListClass::FreeList();
    return result;
}

// The text formats stream the account from its file: a walk for the Opening Balance, one for
// the pass's other results (which the JSON heading and the CSV and QIF refusal need before the
// first row), and one that writes.
int ExportText(const Request& request, ExportOutput& out) {
    AccountStream stream;
    if (!stream.Open(request.path)) return 1;
    export_pass::Opening opening;
    // The total has to be complete before the next walk, because in the Current view the
    // unreconciled balances start from it.
    if (!stream.Walk([&](const AcctRecord& r) { opening.Add(r); })) return 1;
    // The stream cannot be copied, so the account refers to this one, and the writers walk the
    // same open file again through it.
    ExportedAccount account{stream, request.view_all, opening.total};
    export_pass::Running pass(request.view_all, opening.total);
    bool showable = true;
    const bool read = stream.Walk([&](const AcctRecord& r) {
        // Next must run for each record, so it stands outside the && chain, which stops testing
        // after the first unshowable value. The balance is tested as well as the amounts: two
        // deposits of 9e87 can each be shown, but their sum of 1.8e88 has a digit too many.
        const double balance = pass.Next(r);
        showable = showable && IsShowableAmount(r.dAcctPaym) && IsShowableAmount(r.dAcctDepos) &&
                   IsShowableAmount(r.dAcctDepos - r.dAcctPaym) && IsShowableAmount(balance);
    });
    if (!read) return 1;
    // These hold only once the walk has passed the last record, and the writers are called after
    // they are filled in.
    account.ending = pass.Ending();
    account.shown = pass.Shown();
    account.status = pass.Answer(opening.out);
    if (request.format != Format::Json && !showable) {
        platform::MessageBox(nullptr, kUnshowableText, "File Error", platform::MB_OK);
        return 1;
    }
    Date date = DateFor(request);
    switch (request.format) {
        case Format::Json:
            return WriteJson(out, account, date) ? 0 : 1;
        case Format::Csv:
            return WriteCsv(out, account) ? 0 : 1;
        // Only Qif is left here, since RunExport sends Pdf elsewhere.
        default:
            return WriteQif(out, account) ? 0 : 1;
    }
}

}  // namespace

int RunExport(const std::vector<std::string>& args, ExportOutput& out, PdfWriter write_pdf) {
    Request request;
    std::string error;
    // The pdf format is accepted when the caller passed a writer or the helper was built;
    // otherwise Parse refuses it by name.
    if (!Parse(args, write_pdf != nullptr || kPdfHelperBuilt, &request, &error)) {
        platform::MessageBox(nullptr, error + "\n" + kUsage, "brassleaf-export", platform::MB_OK);
        return 1;
    }
    if (request.help) {
        out.Append(kUsage);
        out.Append(kHelp);
        return 0;
    }
    if (request.version) {
        out.Append(VersionLine("brassleaf-export"));
        return 0;
    }

    // The helper reads the account itself and names it in its own messages.
    if (request.format == Format::Pdf && write_pdf == nullptr) return RunPdfHelper(args);

    // Created outside the try block, so it is still in place in the handler and the out-of-memory
    // message names the file too.
    NamingFile naming(request.path);
    // When memory runs out inside ExportPdf its own FreeList is skipped, so the handler frees the
    // list, and does so before showing the message, which needs memory itself.
    try {
        return request.format == Format::Pdf ? ExportPdf(request, write_pdf) : ExportText(request, out);
    } catch (const std::bad_alloc&) {
        // Not a crash: the account is larger than the memory this process may have.
        ListClass::FreeList();
        platform::MessageBox(nullptr, EXPORT_NO_MEMORY_TEXT, "File Error", platform::MB_OK);
        return 1;
    }
}
