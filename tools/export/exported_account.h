// The account as the text formats write it: its heading, the balance pass's results, and its
// records with the balance each shows, walked from the file as often as a format needs.
#pragma once

#include "ledger/acct_record.h"
#include "tools/export/account_stream.h"
#include "tools/export/export_balances.h"

struct ExportedAccount {
    AccountStream& stream;
    bool view_all;
    double opening = 0.0;  // the Opening Balance
    double ending = 0.0;   // the Ending Balance
    int shown = 0;         // the records the view shows
    int status = 0;        // the pass's answer: BALANCE_OK or the overflow it met

    // Calls row(record, balance, visible) for each record in file order; false once a failed
    // read has been shown.
    template <typename Row>
    bool Rows(Row row) {
        export_pass::Running pass(view_all, opening);
        return stream.Walk([&](const AcctRecord& r) {
            const double balance = pass.Next(r);
            row(r, balance, view_all || !IsReconciled(r));
        });
    }
};
