// brassleaf-import's command line: what the user asked for, read and checked.
#pragma once

#include <string>
#include <vector>

#include "tools/import/formats.h"
#include "tools/import/import_data.h"

struct Request {
    const FormatRow* format = nullptr;  // none: found from the file
    DateOrder order = DateOrder::Unknown;
    std::string account;  // of a file with several, the one to take; the first where empty
    std::string name;
    std::string statement_date;  // YYYYMMDD
    std::string statement_balance;
    bool keep_reconciled = true;
    bool new_account = false;  // --new, with `new_file` or the program's next free name
    std::string new_file, into_file;
    bool dry_run = false;
    bool help = false;
    bool version = false;
    std::vector<ColumnRole> columns;
    int skip_lines = 0;
    int match_days = 4;
    std::string input;

    ReadOptions ForReaders() const { return {order, account, columns, skip_lines}; }
};

// The usage, as --help prints it and a refused command line ends with.
std::string Usage();
// False with `error` set when the arguments cannot be followed.
bool ParseRequest(const std::vector<std::string>& args, Request* request, std::string* error);
// "date,description,amount" as roles; false with `error` set for an unknown role.
bool ParseColumns(const std::string& text, std::vector<ColumnRole>* roles, std::string* error);
