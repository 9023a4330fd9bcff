#pragma once
// Collections from customers (and, configured by the other side, payments to suppliers):
// money received for one bill or spread over all open bills, with the difference
// settled. Amounts and every comparison keep the money precision (4 decimals): float
// noise is never an open item and never credited.

#include <QString>
#include <QStringList>

#include "account_side_logic.h"
#include "datamodule.h"

namespace jxc {

// What the collection window hands over.
struct CollectionInput {
    QString partnerSn;
    QString billNo;  // one-bill collection; empty: spread over the open bills
    double amount = 0;
    QString number;     // the "KF" number shown
    QString date;       // the collection date: journal date and note fragments
    QString userSn;     // handler key; empty when the handler list is empty
    QString userName;   // handler name as shown (the journal stores his name by userSn)
    QString method;     // payment method name
    QString account;    // account name
    QString accountSn;  // its key where the window has one: the journal stores its name
    QString note;       // the journal's note
    // How a difference (amount below what is owed) is settled: "yfk" (one bill only),
    // "yh" or "qk"; ignored when nothing is left open.
    QString choice;
    QString reminderDate;   // a one-bill "qk": kept as the bill's reminder date
    QString warehouseName;  // the journal's ck_name (one bill; a spread one has none)
    // The key of that warehouse where the window has one (a spread payment); a one-bill
    // collection names the bill's own warehouse, read by the bill's number.
    QString warehouseSn;
};

// The open-item statement of a partner (the side's three sources), with one parameter
// per source for the partner code; only items whose open amount is not 0 at 4 decimals,
// ordered by number.
QString OpenItemsSql(const AccountSide& side, Params* params, const QString& partnerSn);

// What is owed: the bill's open amount (one bill) or the partner's balance seen from our
// side (spread), at 4 decimals. An unknown bill or partner owes 0.
double OwedAmount(const AccountSide& side, const QString& partnerSn, const QString& billNo);

// Whether the amount leaves a difference that asks for a settlement choice.
bool NeedsDifferenceChoice(double owed, double amount);
// Whether a spread collection may write the difference off: the partner has no return
// and no collection row at all.
bool SpreadWriteOffAllowed(const AccountSide& side, const QString& partnerSn);

// The difference dialogs' captions for d = owed - amount: {yfk, yh, qk}.
QStringList DifferenceCaptions(const AccountSide& side, double difference);

// The refusal of a collection, empty when it may be saved: no handler ("请选择经办人！"),
// an amount that is no number or out of range, a non-positive amount while something is
// owed (the side's text), a bill no longer there ("该单据已经被删除！"), a difference
// without a valid choice ("请选择差额的处理方式！").
QString CollectionRefusal(const AccountSide& side, const CollectionInput& input);

// Saves the collection in one transaction (the log line included): the collection row
// (and the prepayment-use row of a one-bill "yfk"), one jxc_fkmx row per bill it
// credits or closes, the money journal and account, the partner's balance, the bills'
// received amounts with a note fragment appended to their stored notes, the write-off
// figures and the log. What is owed is read again inside the transaction; no bill
// receives more than it owes then, and each is visited once. Refused with DbError
// (CollectionRefusal's text), nothing written.
void PostCollection(const AccountSide& side, const CollectionInput& input);

}  // namespace jxc
