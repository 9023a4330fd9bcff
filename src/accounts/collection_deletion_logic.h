#pragma once
// The collection's (or payment's) part of DeleteDocument: what its posting wrote, read back
// from the rows the posting stored, and taken back. Runs inside the deletion's transaction,
// after its log line.

#include <QString>

#include "account_side_logic.h"

namespace jxc {

// What the delete dialog shows of a pay row: the money received or paid (its journal's
// amount, else its amount), or for a prepayment-use or opening row the amount it settles as
// due.
struct PayRowAmounts {
    double due = 0;
    double paid = 0;
};
PayRowAmounts PayRowAmountsOf(const AccountSide& side, const QString& number);

// Moves the partner's balance (the side's balance column) by `by`, at 4 decimals.
void MovePartnerBalance(const AccountSide& side, const QString& partnerSn, double by);

// Takes back the pay row `number` and removes it with its money-journal rows and
// allocations:
// - money received or paid (its amount not 0): the balance gets back the amount and every
//   part its allocations (jxc_fkmx) wrote off; each bill it credited loses the money
//   credited (fk_je) and gets back its due and discount by the part written off (fk_yhje),
//   the deletion's fragment "<today>删除付款单共计<x>元" appended to its note when money
//   is taken off; a write-off's figures are taken back through the side's steps (a one-bill
//   one on its bill, a spread one on the collection's journal date); the prepayment-use
//   row the posting wrote with it (the next row, naming the same bill) goes with it, its
//   used amount taken back from the balance as well, logged as "<verb><its number>" with
//   logTail;
// - a prepayment-use row alone (no amount, naming a bill): the bill owes the amount used
//   again and the balance stays; the collection it was written with now credits only its
//   money (its amount and its allocation to the bill lowered by the amount used);
// - an opening row (no amount, no bill): its amount goes back to the balance.
// A bill the collection left owing with a reminder date gets back the date it had before,
// unless a later collection has set the bill's date since.
void ReverseCollection(const AccountSide& side, const QString& number, const QString& logTail);

// The collections spread over the open bills (no bill number of their own) that credited or
// wrote off the bill, as rows of the bill's money pane, so that they are found there too:
// number, partner code and name, date, the money the bill received from each, note, method,
// operator and handler (columns djh, <partner key>, <partner name>, rq, sfje, dnote, fktype,
// a_name, u_name). One parameter: the bill's number.
QString SpreadCollectionsOfBillSql(const AccountSide& side);

}  // namespace jxc
