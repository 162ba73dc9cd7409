// Which column of a statement holds what: scored from a header row's names, given by
// `--columns`, or guessed from a row for the user to confirm.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/import/header_names.h"
#include "tools/import/import_data.h"

// The columns a row is read by; -1 for one the file lacks.
struct Columns {
    int date = -1, num = -1, amount = -1, payment = -1, deposit = -1, cleared = -1, kind = -1, account = -1;
    // The two texts the description is made of: the counterparty first, then the purpose.
    int payee = -1, memo = -1;
    // A row has `width` fields, or fewer where the last have no name, or more that are empty.
    std::size_t width = 0, named = 0;

    bool Usable() const { return date >= 0 && (amount >= 0 || payment >= 0 || deposit >= 0); }
};

// Two columns a header's names give one of the money's roles equally.
struct Undecided {
    ColumnRole role;            // Amount, Payment or Deposit
    std::string first, second;  // their names, as the header writes them
};

// A header row's fields, each scored as it is read and none kept, so a header of millions of
// fields (or of one endless one) costs its length.
class HeaderScan {
  public:
    void Note(std::string_view field);

    // The best column for each role; where two are equally good for a money role, the first
    // is taken and `undecided` names both.
    Columns Choose(std::optional<Undecided>* undecided) const;

  private:
    struct Best {
        int score = 0, at = -1;
        bool tied = false;
        std::string name, tie_name;  // of money columns, for the message
    };
    std::array<Best, kHeaderRoles> best_;
    int fields_ = 0, named_ = 0;
    std::string normal_;  // the field's name in its normal form, kept from one to the next
};

// The columns `--columns` names.
Columns ColumnsOfRoles(std::span<const ColumnRole> roles);

// "--columns date,description,amount" for `columns`, every other column skipped.
std::string ColumnsOption(const Columns& columns);

// The word `--columns` has for `role`, the role of a word, and every word ("date, num, ...").
std::string_view RoleName(ColumnRole role);
std::optional<ColumnRole> RoleNamed(std::string_view name);
std::string RoleNames();

// The start of a file's text as a message quotes it: at most `most` bytes, cut before a UTF-8
// character, and "..." where it is cut.
std::string Excerpt(std::string_view text, std::size_t most);

// The roles a row's fields suggest, for a file without a header: the first date, the first
// amount written with a decimal mark or sign (else the last plain number), a cheque number,
// the first two texts as description and memo; each field noted as it is read.
class RowGuess {
  public:
    explicit RowGuess(bool comma_usual) : comma_usual_(comma_usual) {}

    void Note(std::string_view field);

    // Whether the row reads as a transaction: a date and an amount.
    bool LooksLikeTransaction() const { return date_ >= 0 && Amount() >= 0; }
    std::string Option() const;

  private:
    enum class Seen : unsigned char { Blank, Date, Marked, Digits, Text };
    int Amount() const;

    bool comma_usual_;
    std::vector<Seen> seen_;
    int date_ = -1, marked_ = -1, last_digits_ = -1;
};
