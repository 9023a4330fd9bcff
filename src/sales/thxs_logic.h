#pragma once
// Transfer sales without widgets: goods bought from a supplier and sold straight to the
// customer without entering our stock. The posting books, in one transaction, one fully
// paid purchase receipt per supplier of the bill (no stock, no average cost, no supplier
// balance) and the sale (no stock, only the quantity sold); the deletion takes both
// sides back in one transaction. Both throw DbError on failure or refusal, leaving
// nothing written.

#include <QString>

#include "datamodule.h"
#include "spxs_logic.h"

namespace jxc {

// The note of a receipt generated for the transfer sale billNo.
QString TransferReceiptNote(const QString& billNo);

// Why the transfer sale cannot be posted, empty when it can: the refusals of a sale
// (SalePostRefusal), then a line whose supplier is empty or no supplier
// ("商品“<name>”（<code>）没有选择供货商，不能保存！" / "...的供货商不存在，不能保存！"),
// then a transfer price that breaks the rule for numbers.
QString TransferSalePostRefusal(const SalesBill& bill);

// Posts the transfer sale whose working lines stand in jxc_lsxssp under bill.billNo.
// Purchase side: one receipt per supplier in ascending supplier code, each under a "CJ"
// number drawn in turn (consecutive), marked j_dhbz 1 and j_dhdid = the sale, paid in
// full from the bill's account (a "采购进货" journal row of minus its amount), with its
// movement rows and journal, the suppliers' counters and the day's and month's purchase
// figures. Sale side: the sale posting of the sales window with the header marked
// ls_dhbz 1, figures without stock, the warehouse's quantity sold instead of stock, one
// goods counter per goods item and its own log line. One transaction; refused with
// DbError (TransferSalePostRefusal's message), nothing written. Returns the receipt numbers.
QStringList PostTransferSale(const SalesBill& bill);

// The receipts generated for the transfer sale, by number.
QStringList TransferReceipts(const QString& billNo);

// Why the transfer sale cannot be deleted, empty when it can: no such transfer sale; a
// collection paid it (a jxc_fkmx row of an existing collection, a collection row naming
// it, or more received than its posting booked): "不允许删除！该单据已经包含收款单据！";
// a customer return of it exists.
QString TransferSaleDeletionRefusal(const QString& billNo);

// Deletes the transfer sale and its receipts, reversing what the posting booked, as the
// account windows' deletions do: the receipts' purchase figures, account payments,
// movement rows and journal; the sale's quantity sold, received amount, customer balance
// (its open amount and a prepayment it used, whose rows go), day and month figures
// (amount ls_yfje, quantity, cost as its movement rows booked it, profit = amount - cost,
// on the bill's date), movement rows and journal, and the goods' sales counters (one per
// goods item, as posted). The removed money-journal rows are kept as deleted rows under
// the operator deleting (RemoveMoneyJournal), so that his shift counts the money given
// back; the reversing movement-journal rows are dated today under him. The partners' and
// the handler's counters stay, as in the account windows. One transaction; refused with
// DbError (TransferSaleDeletionRefusal's message), nothing written.
void DeleteTransferSale(const QString& billNo);

// --- the window's statements ----------------------------------------------------------

// The line list of the bill: every line with its goods' and supplier's columns (a line
// whose supplier is empty or unknown shows an empty supplier name), by line id. One
// parameter: the bill number.
QString TransferLinesSql();

// A transfer line as the line dialogs write it.
struct TransferLine {
    QString goodsSn;
    double price = 0;          // ls_dj, sale price
    double qty = 0;            // ls_sl
    double amount = 0;         // ls_zje = ls_zhje
    double transferPrice = 0;  // ls_dhdj
    QString ghsSn;             // supplier
};
// Why the line cannot be written, empty when it can: quantity 0 ("数量不能为0，重新输入！"),
// no supplier ("供货商必须输入！"), a number that breaks the rule for numbers.
QString TransferLineRefusal(const TransferLine& line);
// Appends a line to the bill (ls_dzl 1, ls_dhbz 1, the current operator). Returns its id.
qint64 AddTransferLine(const QString& billNo, const TransferLine& line);
// Rewrites the bill line's prices, quantity, amount and supplier.
void UpdateTransferLine(qint64 lineId, const TransferLine& line);
// Reads a bill line (goodsSn empty when there is none).
TransferLine ReadTransferLine(qint64 lineId);

// The scratch list of the goods picker (jxc_tempspxf): ts_dzl holds the transfer price.
void AddTransferScratchLine(const TransferLine& line);
void UpdateTransferScratchLine(qint64 scratchId, const TransferLine& line);
TransferLine ReadTransferScratchLine(qint64 scratchId);
QString TransferScratchSql();  // no parameter
// Copies every scratch line into the bill in id order and empties the scratch list, in
// one transaction. Returns the number of lines copied.
int CopyTransferScratchLines(const QString& billNo);

// The proposed transfer price of a goods item: its average cost g_pjjj, with
// purchasePriceMode "1" its last purchase price g_scjj, with "2" its preset price g_jj.
double ProposedTransferPrice(const QString& goodsSn, const QString& priceMode);

// The supplier chooser's list: suppliers not barred whose name, short code, code,
// telephone or address contains the text, by id.
QString SupplierChooserSql(const QString& text, Params* params);

// --- the query tab ----------------------------------------------------------------------

// The three views of the query tab. Each statement takes its parameters through params:
// the keyword K (contained in the number or the partner's name or short code) and the
// inclusive date range.
QString TransferBillsSql(const QString& keyword, const QString& from, const QString& to,
                         Params* params);  // 单据表: headers with wfje, yfje
QString TransferSaleLinesSql();            // lines of one bill, one parameter
QString TransferGoodsTotalsSql(const QString& keyword, const QString& from, const QString& to,
                               Params* params);  // 汇总表
QString TransferGoodsLinesSql(const QString& keyword, const QString& from, const QString& to,
                              Params* params);  // lines of one goods item: appends g_sn last
// 明细表: one row per transfer line of the sales in range, with its movement row's values.
QString TransferDetailSql(const QString& keyword, const QString& from, const QString& to,
                          Params* params);

// Lines for the transfer reports: every line with goods names, the transfer amount
// zje = ls_sl x ls_dhdj and the supplier's name, contact, address and telephone, by
// supplier and line id. One parameter: the bill number.
QString TransferPrintLinesSql();
// Sum of ls_sl x ls_dhdj of the bill's lines.
double TransferPurchaseTotal(const QString& billNo);
// The posted transfer sale's header as its prints show it (customer, warehouse and
// handler names, date, note, receivable and received amounts); billNo empty when none.
BillHeader TransferSaleHeader(const QString& billNo);

// The goods item with that barcode (g_sptm), empty when none; DbError naming the goods
// items when several carry it (GoodsOfBarcode).
QString TransferGoodsByBarcode(const QString& barcode);
// The id of the bill's newest line, 0 when it has none.
qint64 LastTransferLineId(const QString& billNo);

}  // namespace jxc
