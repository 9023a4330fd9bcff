#pragma once
// Pending bills without widgets: the bills every bill window keeps in jxc_shdj with their
// lines in jxc_shsp until approval, whatever their kind (sh_flag). Every routine that writes
// more than one statement runs in one transaction and throws DbError, leaving nothing written.

#include <QString>

#include "datamodule.h"

namespace jxc {

// What tells one kind of pending bill list from another: the sh_flag, the party table
// with its code, name and short-code columns, and the two party captions that mean
// "no party filter".
struct PendingListShape {
    QString flag, partyTable, partyKey, partyName, partyJm, allParties, currentParty;
};
// The pending search both bill windows share (see PendingPurchaseSql): the party and key texts are
// matched literally as parts of the columns, bound as parameters.
QString PendingBillsSql(const PendingListShape& shape, const QString& partyText,
                        const QString& keyText, Params* params);

// Lines of a pending bill with the goods' columns, in line order (one parameter).
QString PendingLinesSql();
// sh_yfje := sum of sh_zje of the bill's lines.
void RecomputePendingPayable(const QString& billNo);
// Deletes the pending header and lines in one transaction. An approved bill is kept
// (DbError).
void DeletePendingBill(const QString& billNo);
// Deletes one pending line; when it was the last one the header goes too (returns
// true), otherwise the payable is recomputed. One transaction.
bool DeletePendingLine(const QString& billNo, qint64 lineId);
// True when the pending bill has been approved (it is then kept as it is).
bool PendingApproved(const QString& billNo);

}  // namespace jxc
