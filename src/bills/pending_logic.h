#pragma once
// Pending bills without widgets: the bills every bill window keeps in jxc_shdj with their
// lines in jxc_shsp until approval, whatever their kind (sh_flag). Every routine that writes
// more than one statement runs in one transaction and throws DbError, leaving nothing written.

#include <QString>
#include <functional>

#include "bill_kind_logic.h"
#include "bill_posting_logic.h"
#include "datamodule.h"

namespace jxc {

// What tells one kind of pending bill list from another: the sh_flag, the party table
// with its code, name and short-code columns, and the two party captions that mean
// "no party filter".
struct PendingListShape {
    QString flag, partyTable, partyKey, partyName, partyJm, allParties, currentParty;
};
// The pending list's shape of a bill kind.
PendingListShape PendingShapeOf(const BillKindSpec& kind);

// The pending search both bill windows share (see PendingPurchaseSql): the party and key texts are
// matched literally as parts of the columns, bound as parameters.
QString PendingBillsSql(const PendingListShape& shape, const QString& partyText,
                        const QString& keyText, Params* params);

// A pending search over every partner (allSql with its params) narrowed to the bills of
// the partner of that code, newest first; the code is appended to params.
QString PendingOfPartnerSql(const QString& allSql, const QString& partnerCode, Params* params);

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
// The approval record of a posted bill that is being deleted: its pending header marked
// approved and that header's lines go with the bill, inside the caller's transaction. Nothing
// reads them once the bill is posted but the checks whether a partner, warehouse, handler,
// account or operator is still in use, which must not be held by a bill that is gone. A
// bill still pending under the number keeps its rows.
void DeleteApprovalRows(const QString& billNo);

// --- pending save and approval -----------------------------------------------------------

// Keeps the bill pending: header into jxc_shdj (sh_flag the kind's, the partner in
// ghs_sn, due and paid in sh_yfje and sh_sfje, the account in sh_kmmc; the choice is not
// kept), the working lines moved to jxc_shsp in line order, the handler's counter, log
// "增加未审核<name><no>，共n种商品". One transaction. Refused with DbError, nothing
// written, without a number, with a date that is not "yyyy-mm-dd" or an amount that
// breaks the rule for numbers (BillHeaderRefusal), when the number is posted or pending
// already, has no lines or a line breaking that rule (BillLinesRefusal).
void SavePendingBill(const BillKindSpec& kind, const BillHeader& bill);

// The unapproved pending bill of the kind as a header (partner, warehouse and handler
// names joined, the operator who entered it in enteredBy); false when there is none.
bool ReadPendingHeader(const BillKindSpec& kind, const QString& billNo, BillHeader* bill);

// Approves the pending bill of the kind with the paid amount, the note (already
// cleaned) and the settlement choice: its lines are copied back onto the kind's lines
// (working lines left under the number are removed first), the pending header is
// marked approved with its note and the amounts the settlement gives, and post runs the
// kind's posting of the header (approval: no second handler count). One transaction.
// Returns false, nothing written, when the bill is not pending or a difference that
// needs a settlement has none (difference dialog cancelled). A paid amount, or a pending
// header or line, that breaks the rule for numbers is refused with DbError (the paid
// field's text, or the posting's refusal), nothing written.
bool ApprovePendingBill(const BillKindSpec& kind, const QString& billNo, double paid,
                        const QString& note, const QString& choice,
                        const std::function<void(const BillHeader&)>& post);

}  // namespace jxc
