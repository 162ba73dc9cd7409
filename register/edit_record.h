// One visible row of the register: its seven field editors and what the row knows about the
// transaction it shows. It shows and reads back records, judges the row's date and handles one
// event in its field in focus, leaving a code that tells the controller what to do next.
#pragma once

#include <array>

#include "ledger/acct_record.h"
#include "register/edit_windw.h"
#include "register/event_msg.h"
#include "register/register_numbers.h"

// Row switch codes.
inline constexpr int MOVE_DOWN = 1;
inline constexpr int MOVE_UP = 2;
inline constexpr int PAGE_DOWN = 4;
inline constexpr int PAGE_UP = 5;
inline constexpr int LEAVE_DATE = 8;
inline constexpr int LEAVE_FIELD = 9;
inline constexpr int LEAVE_R = 10;
inline constexpr int REFOCUS = 11;

// Columns of a row.
inline constexpr int COL_R = 0;
inline constexpr int COL_DATE = 1;
inline constexpr int COL_NUM = 2;
inline constexpr int COL_DESC = 3;
inline constexpr int COL_PAYMENT = 4;
inline constexpr int COL_DEPOSIT = 5;
inline constexpr int COL_BALANCE = 6;

inline constexpr const char* RECTIFIED_TEXT = "The Rectified field can only have the letter \"R\".";
inline constexpr const char* AMOUNT_ERROR_TEXT =
    "Enter an amount from 0 to 999,999.99\nin the following format 000,000.00.";
inline constexpr const char* OPENING_TOO_LARGE_TEXT =
    "The opening balance will be too large to display correctly. This transaction with this amount cannot be "
    "reconciled (R).";
inline constexpr const char* ENDING_TOO_LARGE_TEXT = "The ending balance will be too large to display correctly.";
inline constexpr const char* NOT_IN_DATE_TEXT = "You must have the cursor in the date field.";

class EditRecord {
  public:
    explicit EditRecord(int first_id);

    void setFields(const AcctRecord& record);
    void setBalance(double value);
    // Reads and validates the row into `record`: 0 when stored, 1 when a test failed (told to
    // the user; what passed before it stays stored).
    int GetInput(AcctRecord* record);
    int getnumError();
    int retDateCorrect() const { return retDate; }
    int getSwitch() const { return nSwitch; }
    void IsDateGood();
    void checkDate2();
    int IsRecordEmpty();
    void RunWindow(const EventMsg& event);
    void setFocus(int field);
    void resetFocus() { focus = COL_DATE; }
    void clearFields();
    void stripNumber(int field) { Fields[static_cast<std::size_t>(field)].stripNumber(); }
    void InsertDate();

    int firstId;
    int retDate = DATE_BAD;
    int nSwitch = 0;
    double dPayment = 0.0;
    double dDeposit = 0.0;
    int row;
    int focus = COL_DATE;
    int lastFocus = 0;
    std::array<EditWindw, ROW_FIELDS> Fields;
    int numErrorF = 0;

  private:
    EditWindw& Field(int column) { return Fields[static_cast<std::size_t>(column)]; }
    void Show(int column, const std::string& value);
    void RunAmountField(int s);
};
