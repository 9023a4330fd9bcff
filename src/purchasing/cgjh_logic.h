#pragma once
// Purchase receipts without widgets: the posting of an approved receipt, the pending
// save and its approval, and the statements the purchase window runs on its lines.
// Every routine that writes more than one statement runs in one transaction and
// throws DbError on failure, leaving nothing written.

#include <QString>

#include "bill_kind_logic.h"
#include "bill_lines_logic.h"
#include "bill_logic.h"
#include "bill_posting_logic.h"
#include "datamodule.h"
#include "pending_logic.h"

namespace jxc {

// What a receipt posting reads from the purchase window, or from the pending header
// at approval: the supplier and the amounts under the receipt's names, the rest as
// every bill header has it (a choice applies only when payable > paid). The lines
// stand in jxc_jhsp under billNo, a "CJ" number.
struct PurchaseReceipt : BillHeaderBase {
    QString ghsSn;       // supplier code
    QString ghsName;     // supplier name as shown
    double payable = 0;  // R: sum of the line amounts, the discount item excluded
    double paid = 0;     // P
};
// How a receipt names the partner and the amounts of a BillHeader.
inline constexpr BillMembers<PurchaseReceipt> kReceiptMembers{
    &PurchaseReceipt::ghsSn, &PurchaseReceipt::ghsName, &PurchaseReceipt::payable,
    &PurchaseReceipt::paid};

// The payable of a bill: sum of jh_zje of its lines other than the discount item.
double ReceiptPayable(const QString& billNo);
// Number of lines of the bill in jxc_jhsp whose goods item exists (the lines the window
// lists), the discount item not counted.
int ReceiptLineCount(const QString& billNo);

// Why the receipt cannot be posted, empty when it can (see BillPostRefusal): no number,
// a date that is not "yyyy-mm-dd", a payable or paid amount breaking the rule for
// numbers, a receipt posted already, no goods line, a line breaking that rule, an
// unknown supplier, handler, warehouse or account, an unknown choice. The save button and the
// posting ask this one check.
QString PurchasePostRefusal(const PurchaseReceipt& bill);

// Posts the approved receipt: discount line, header, money journal and account,
// supplier counter and balance, prepayment row, day and month figures, movement rows,
// movement journal, stock with moving-average cost, goods totals, handler counter and
// log. One transaction. Refused with DbError (PurchasePostRefusal's message), nothing
// written.
void PostPurchaseReceipt(const PurchaseReceipt& bill);

// Keeps the bill pending (sh_flag "cj", see SavePendingBill): header into jxc_shdj,
// lines moved from jxc_jhsp to jxc_shsp, log, handler counter. One transaction.
void SavePendingPurchase(const PurchaseReceipt& bill);

// Approves the pending purchase bill: posts exactly what PostPurchaseReceipt posts for
// the same bill, paid amount and choice, and marks the pending header approved with its
// note (trimmed, cut to 64 characters, cleaned). The header and journal carry the
// operator who entered the bill; the handler counter is not raised again. One
// transaction. Returns false (nothing written) when the bill is not pending, or when
// less is paid than the payable and no choice is given (difference dialog cancelled).
// A paid amount, pending header or line that breaks the rule for numbers is refused
// with DbError, nothing written (see ApprovePendingBill).
bool ApprovePendingPurchase(const QString& billNo, double paid, const QString& note,
                            const QString& choice);

// The pending search of the purchase window: pending 'cj' bills whose supplier name,
// short code or code contains supplierText and whose number, warehouse name, warehouse
// code or note contains keyText, newest first; with wfje and status columns.
QString PendingPurchaseSql(const QString& supplierText, const QString& keyText, Params* params);

// Deletes the pending purchase bill (see DeletePendingBill).
void DeletePendingPurchase(const QString& billNo);

// Moves the bill's working lines to the number of another date, in one transaction.
// Lines left under the new number by a bill never saved are removed first; lines of a
// posted receipt never move. Returns the new number; throws DbError (nothing moved) on
// failure.
QString RenumberPurchaseBill(const QString& oldBillNo, const QString& newDate);
// Deletes the working lines of an unsaved bill (never the lines of a posted receipt).
void DeleteWorkingLines(const QString& billNo);
void DeleteWorkingLine(qint64 lineId);

// The proposed purchase price of a goods item by purchasePriceMode: "1" last purchase
// price g_scjj, "2" preset g_jj, otherwise the moving average g_pjjj.
double ProposedPurchasePrice(const QString& goodsSn, const QString& priceMode);
// Barcode entry: appends a line of quantity 1 at the proposed price for the goods item
// with that barcode. Returns the new line's id, or 0 when no goods item has it.
qint64 AddBarcodeLine(const QString& billNo, const QString& barcode, const QString& priceMode);

}  // namespace jxc
