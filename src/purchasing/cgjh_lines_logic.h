#pragma once
// The purchase line dialogs without widgets: the goods lists of the picker, the scratch
// list of picked lines and its copy onto the open receipt or a pending bill, the lines
// the price dialog writes, the purchase history and supplier quotes of a goods item and
// the line edits. Every routine that writes more than one statement runs in one
// transaction and throws DbError on failure, leaving nothing written.

#include <QString>

#include "bill_lines_logic.h"
#include "datamodule.h"
#include "line_logic.h"

namespace jxc {

// --- goods lists of the picker ---------------------------------------------------------

// What the picker's two filter boxes and its order toggle say (the purchase window's
// warehouse and supplier; by purchase count g_cgpl).
using PickerListOptions = GoodsPickerFilter;

// "商品清单" (Q_GoodsJh): goods that are not barred, the discount item left out, with
// kc_sl the stock in the warehouse under the warehouse filter and the total otherwise.
QString PickerGoodsSql(const PickerListOptions& options, Params* params);
// "商品列表" (Q_Goods2): the same restricted to the goods of one class (that very class).
QString PickerClassGoodsSql(const PickerListOptions& options, const QString& classSn,
                            Params* params);
// "最近进货" (Q_Zjjh): the goods of the newest 100 purchase movement rows, grouped by
// goods code with the count cgpl, the largest quantity and price and the latest date.
QString RecentPurchasesSql(bool byFrequency);

// --- the scratch list of picked lines ---------------------------------------------------

// Copies every scratch row in id order onto the receipt being entered (jxc_jhsp under
// billNo) and empties the scratch list, in one transaction. Returns the lines copied.
int ScratchToReceipt(const QString& billNo);
// Copies every scratch row in id order onto the pending bill (jxc_shsp under its
// number), recomputes its payable and empties the scratch list, in one transaction.
int ScratchToPending(const QString& pendingBillNo);

// --- the price dialog -------------------------------------------------------------------

// The supplier's newest quote for the goods item (any supplier when ghsSn is empty);
// false when there is none.
bool NewestQuote(const QString& goodsSn, const QString& ghsSn, double* price);

// Appends a line to the receipt being entered; returns its id.
qint64 AddReceiptLine(const QString& billNo, const QString& goodsSn, double price, double qty);
// Draws the next receipt number and appends the line under it, in one transaction,
// removing the working lines an abandoned receipt left under that number; returns the
// number.
QString AddLineUnderNextReceiptNo(const QString& goodsSn, double price, double qty);

// Every posted receipt line of the goods item with its bill date j_jhrq, newest first
// (Q_JhLs; one parameter: the goods code).
QString PurchaseHistorySql();
// The supplier's quotes for the goods item with the goods' preset prices and the
// quoting employee's name, in id order (Q_Zjbj; parameters: goods code, supplier code).
QString GoodsQuotesSql();

// --- line edits -------------------------------------------------------------------------

// A line as the line edit shows it (EditedLine; ReadScratchLine reads a scratch row).
EditedLine ReadPendingLine(const QString& pendingBillNo, qint64 lineId);
EditedLine ReadWorkingLine(const QString& billNo, qint64 lineId);

// Sets price, quantity and amount of a pending line and recomputes the pending bill's
// payable, in one transaction. False (nothing written) when the bill has no such line.
bool UpdatePendingLine(const QString& pendingBillNo, qint64 lineId, double price, double qty);
// Sets price, quantity and amount of a line of the receipt being entered. False when
// the bill has no such line.
bool UpdateWorkingLine(const QString& billNo, qint64 lineId, double price, double qty);

}  // namespace jxc
