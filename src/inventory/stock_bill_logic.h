#pragma once
// What every stock bill shares without widgets (transfers, losses and overflows now; split,
// bundle and stocktaking corrections next): a bill is entered as lines stored in its line
// table under the number the window shows, before its header exists; the number is drawn
// again for another bill date and the lines move with it; picked goods wait in the scratch
// list until the picker hands them to the bill; the save writes the header and moves the
// stock rows and the month's settlement in one transaction.
//
// A StockBillKind names the tables and columns of one kind; the routines below work on
// any kind. Every writer runs in one transaction and throws DbError with nothing written.

#include <QString>

#include "datamodule.h"

namespace jxc {

struct StockBillKind {
    QString headerTable;   // "jxc_kcdbd"
    QString dateColumn;    // "db_dbrq"
    QString lineTable;     // "jxc_dbsp"
    QString prefix;        // "DB"
    QString qtyColumn;     // "db_sl"
    QString priceColumn;   // "bs_dj"; empty for a kind whose lines carry no price
    QString amountColumn;  // "bs_zje"; empty with the price
    QString noteColumn;    // line note "bs_note"; empty for a kind without one
};

const StockBillKind& TransferBillKind();  // 库存调拨单, "DB"
const StockBillKind& LossBillKind();      // 商品报损单, "BS"
const StockBillKind& OverflowBillKind();  // 商品报溢单, "BY"

// --- numbers and lines under the shown number ---------------------------------------------

// The next number of the kind for today / for the bill date "yyyy-mm-dd".
QString NextStockBillNo(const StockBillKind& kind);
QString NextStockBillNoForDate(const StockBillKind& kind, const QString& date);

// The bill date changed: draws the number of that date and moves the lines from the old
// number to it, in one transaction. Returns the new number; DbError (nothing moved) when
// the date is no date or a statement fails.
QString RenumberStockBill(const StockBillKind& kind, const QString& oldNo, const QString& date);

int StockBillLineCount(const StockBillKind& kind, const QString& billNo);
// The lines of an abandoned bill ("否" to the closing question).
void DeleteStockBillLines(const StockBillKind& kind, const QString& billNo);
void DeleteStockBillLine(const StockBillKind& kind, qint64 lineId);
// A line's new quantity (and note, for a kind with notes): a priced line's amount becomes
// price x quantity; the note is stored trimmed and cleaned (SanitizeSqlTextShort).
// Quantities that are not whole or not above 0 are refused (DbError).
void UpdateStockBillLine(const StockBillKind& kind, qint64 lineId, double qty,
                         const QString& note = {});

struct StockBillLine {
    bool found = false;
    QString goodsSn;
    double qty = 0;
    QString note;
};
StockBillLine ReadStockBillLine(const StockBillKind& kind, qint64 lineId);

// True when the bill number already has a header (a saved bill).
bool StockBillSaved(const StockBillKind& kind, const QString& billNo);

// --- quantities ----------------------------------------------------------------------------

// The quantity box of a stock bill: a whole number above 0. Empty when it may be taken
// (then in *qty), else notPositive for an empty box, 0 or a negative number, and
// "数量必须为整数" for anything else.
QString CheckStockQuantity(const QString& text, const QString& notPositive, double* qty);
inline const QString kTransferQtyRefusal = QStringLiteral("数量必须大于0，重新输入！");
inline const QString kLossQtyRefusal = QStringLiteral("数量不能为0，重新输入！");

// --- the scratch list of the stock pickers ------------------------------------------------
// Picked lines of a stock bill: goods, quantity and note; price, amount and factor 0.

// Rows left by another picker or an import are no lines of this bill: each picker opens
// on an empty list.
void StartStockPicking();
// Appends a picked line for the operator; returns its id. Refuses (DbError) a quantity
// that is not whole or not above 0.
qint64 AddStockScratchLine(const QString& goodsSn, double qty, const QString& note = {});
void UpdateStockScratchLine(qint64 id, double qty, const QString& note = {});
StockBillLine ReadStockScratchLine(qint64 id);
// The picked lines with the goods' name, unit, model and colour, in picking order.
QString StockScratchListSql();
// Copies the picked lines onto the bill in picking order (a priced kind takes the goods'
// preset purchase price g_jj and amount g_jj x quantity; a note is cleaned) and empties
// the scratch list, in one transaction. Returns the number of lines written.
int ScratchToStockBill(const StockBillKind& kind, const QString& billNo);

// --- the save -----------------------------------------------------------------------------

// The month "yyyy-mm" of a bill date "yyyy-mm-dd".
QString StockBillMonth(const QString& date);
// A header or line note as saved: trimmed, at most length characters, cleaned
// (PostedText).
QString StockBillNote(const QString& note, int length = 64);

// The goods of a stock bill's line list: name, short code, unit, model, colour, sale price.
// One parameter: the bill number. Columns: the line's columns, sl (quantity), dnote (note,
// empty for a kind without notes), zje (quantity x sale price for transfers, the line's
// amount for a priced kind), g_name, g_jm, dw_name, gg_name, color_name, g_sj.
QString StockBillLinesSql(const StockBillKind& kind);

}  // namespace jxc

namespace jxc {

// The goods a stock picker offers: goods stocked in the warehouse (one parameter each
// added to params), not barred, not the discount item, with their quantity there (kc_sl);
// with a class code only the goods of exactly that class. Columns g_sn, g_name, g_jm,
// dw_name, gg_name, color_name, g_kc, kc_sl.
QString StockPickerGoodsSql(const QString& ckSn, const QString& classSn, Params* params);

}  // namespace jxc
