// What the export tool prints: the loaded account after one balance pass, field by field as the
// register takes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ExportTransaction {
    std::string r;            // "R" or empty
    std::string date;         // display text in the chosen format, or empty
    std::string sort_date;    // YYYYMMDD, or empty
    uint16_t year;
    uint16_t day;
    std::string num;
    uint16_t num_value;
    std::string description;  // Windows-1252, as stored
    double payment;
    double deposit;
    double balance;
    bool visible;
};

struct ExportAccount {
    std::string name;
    double statement_balance;
    std::string statement_date;
    uint16_t statement_year;
    uint16_t statement_day;
    bool view_all;
    int status;  // the balance pass's answer
    int visible;
    double opening_balance;
    double ending_balance;
    std::vector<ExportTransaction> transactions;
};

class Date;

// From acct_header and the list as they stand after the balance pass.
ExportAccount CollectAccount(Date& date, bool view_all, int status);

std::string WriteJson(const ExportAccount& account);
std::string WriteCsv(const ExportAccount& account);
std::string WriteQif(const ExportAccount& account);
