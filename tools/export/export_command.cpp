#include "tools/export/export_command.h"

#include "ledger/balance.h"
#include "ledger/list.h"
#include "platform/message.h"
#include "storage/acct_file.h"
#include "tools/export/export_model.h"
#include "values/date.h"

namespace {

constexpr const char* kUsage =
    "usage: brassleaf-export [--format json|csv|qif] [--view all|current] "
    "[--date-format 0..3] FILE";

enum class Format { Json, Csv, Qif };

struct Request {
    Format format = Format::Json;
    bool view_all = true;
    int date_format = 0;
    std::string path;
};

bool Parse(const std::vector<std::string>& args, Request* request, std::string* error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string* v) {
            if (i + 1 >= args.size()) return false;
            *v = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--format") {
            if (!value(&v)) break;
            if (v == "json") request->format = Format::Json;
            else if (v == "csv") request->format = Format::Csv;
            else if (v == "qif") request->format = Format::Qif;
            else return *error = "unknown format \"" + v + "\"", false;
        } else if (arg == "--view") {
            if (!value(&v)) break;
            if (v == "all") request->view_all = true;
            else if (v == "current") request->view_all = false;
            else return *error = "unknown view \"" + v + "\"", false;
        } else if (arg == "--date-format") {
            if (!value(&v)) break;
            if (v.size() != 1 || v[0] < '0' || v[0] > '3')
                return *error = "the date format is 0, 1, 2 or 3", false;
            request->date_format = v[0] - '0';
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            return *error = "unknown option \"" + arg + "\"", false;
        } else if (request->path.empty()) {
            request->path = arg;
        } else {
            return *error = "only one account file can be exported at a time", false;
        }
    }
    if (request->path.empty()) return *error = "no account file given", false;
    return true;
}

}  // namespace

int RunExport(const std::vector<std::string>& args, std::string* out) {
    Request request;
    std::string error;
    if (!Parse(args, &request, &error)) {
        platform::MessageBox(nullptr, error + "\n" + kUsage, "brassleaf-export", platform::MB_OK);
        return 1;
    }

    file_name = request.path;
    AcctFile file;
    file.SetClearReadOnly(false);
    if (file.ReadAccount() != READ_OK) return 1;

    Date date;
    date.SetDateFormat(request.date_format);
    view_current = request.view_all ? 0 : 1;
    const int status = CheckBalance();
    ExportAccount account = CollectAccount(date, request.view_all, status);
    ListClass::FreeList();

    switch (request.format) {
        case Format::Json: *out = WriteJson(account); break;
        case Format::Csv: *out = WriteCsv(account); break;
        case Format::Qif: *out = WriteQif(account); break;
    }
    return 0;
}
