// What a text typed into Find matches in one transaction, case by case.
#include "register/find_transaction.h"

#include <gtest/gtest.h>

#include <limits>

#include "program/program_state.h"
#include "tests/register/register_fixture.h"

namespace {

TEST(FindMatches, EachThingATextCanStandFor) {
    theDate.SetDateFormat(0);
    AcctRecord damaged = Tx("20260105", std::numeric_limits<double>::quiet_NaN(), 0, "Broken");
    struct Case {
        AcctRecord record;
        const char* text;
        bool matches;
    } cases[] = {
        {Tx("20260105", 12.5, 0, "Caf\xe9 du Nord"), "CAF\xc9", true},  // accented capitals fold too
        {Tx("20260105", 12.5, 0, "Caf\xe9 du Nord"), "du n", true},
        {Tx("20260105", 12.5, 0, "Rent"), "Rents", false},
        {Tx("20260105", 12.5, 0, "Rent"), "12.50", true},
        {Tx("20260105", 12.5, 0, "Rent"), "12.499", true},  // as the register shows it: to the cent
        {Tx("20260105", 12.5, 0, "Rent"), "12.51", false},
        {Tx("20260105", 0, 1234.56, "Pay"), "1 234,56", false},  // a comma is never a decimal point
        {Tx("20260105", 0, 1234.56, "Pay"), "1,234.56", true},
        {Tx("20260105", 0, 1234.56, "Pay"), "0", false},  // no payment is no amount
        {Tx("20260105", 0, 0, "Pay", "0012"), "12", true},
        {Tx("20260105", 0, 0, "Pay", ""), "0", false},  // no check number is no number
        {Tx("20260105", 0, 0, "Pay", "101"), "101.00", false},
        {Tx("19750303", 1, 0, "Old"), "03/03/75", true},  // the date as the register shows it
        {Tx("20260105", 1, 0, "x"), "01/05/26", true},
        {Tx("20260105", 1, 0, "x"), "01/06/26", false},
        {Tx("20260105", 1, 0, "x"), "13/45/26", false},
        {damaged, "0", false},
        {damaged, "broken", true},
    };
    for (const Case& c : cases) EXPECT_EQ(Matches(c.record, ReadFindText(c.text)), c.matches) << c.text;
}

TEST(FindMatches, ADateIsReadInTheCurrentFormat) {
    theDate.SetDateFormat(1);
    EXPECT_TRUE(Matches(Tx("20260105", 1, 0, "x"), ReadFindText("05/01/26")));
    EXPECT_FALSE(Matches(Tx("20260105", 1, 0, "x"), ReadFindText("01/05/26")));
    theDate.SetDateFormat(0);
}

}  // namespace
