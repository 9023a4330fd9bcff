#pragma once
// The lines of a bill of any kind without widgets: working lines (the bill being
// entered; they share the line table with the lines of posted bills, which they never
// touch), the copies of the scratch list onto a bill or a pending bill, the lines one
// line dialog adds, reads or edits, and the goods lines a posting reads. Every routine
// that writes more than one statement runs in one transaction and throws DbError on
// failure, leaving nothing written.

#include <QString>
#include <functional>
#include <vector>

#include "bill_kind_logic.h"
#include "datamodule.h"
#include "line_logic.h"

namespace jxc {

// --- goods lists of the pickers ---------------------------------------------------------

// What a goods picker's filter boxes and order toggle say.
struct GoodsPickerFilter {
    bool warehouseOnly = false;  // "只显示所选仓库的商品信息": goods with a stock row there
    QString ckSn;                // the bill's warehouse
    bool supplierOnly = false;  // "只显示当前供货商的商品信息": goods last bought from it
    QString ghsSn;              // the current supplier
    bool byFrequency = true;  // the kind's goods counter descending; otherwise by code
};
// Goods that are not barred, the discount item left out, with kc_sl the stock in the
// warehouse under the warehouse filter and the total otherwise; only the goods of the
// class classSn when one is given.
QString GoodsPickerSql(const BillKindSpec& kind, const GoodsPickerFilter& filter,
                       const QString* classSn, Params* params);

// --- sums and states ----------------------------------------------------------------

// Sum of the line amounts of the bill, the discount item excluded.
double BillLinesAmount(const BillKindSpec& kind, const QString& billNo);
// Number of lines of the bill whose goods item exists (the lines the window lists), the
// discount item not counted.
int BillLineCount(const BillKindSpec& kind, const QString& billNo);
// Whether a bill of the kind is posted under the number.
bool BillPosted(const BillKindSpec& kind, const QString& billNo);
// DbError "单据 <no> 已经保存过，不能修改！" when the bill is posted.
void RequireWorkingBill(const BillKindSpec& kind, const QString& billNo);

// "，共<n>种商品": the tail of the log texts of a bill.
QString GoodsCountText(int lineCount);

// --- working lines --------------------------------------------------------------------

// Moves the bill's working lines to the kind's next number of another date, in one
// transaction. Lines left under the new number by a bill never saved are removed first;
// lines of a posted bill never move. Returns the new number; throws DbError (nothing
// moved) on failure.
QString RenumberBill(const BillKindSpec& kind, const QString& oldBillNo, const QString& newDate);
// Deletes the working lines of an unsaved bill, or one of them (never the lines of a
// posted bill).
void DeleteBillWorkingLines(const BillKindSpec& kind, const QString& billNo);
void DeleteBillWorkingLine(const BillKindSpec& kind, qint64 lineId);

// Appends a working line under the current operator, amount = price x factor x
// quantity (all rounded to 4 decimals; a kind without a factor ignores it); returns its
// id.
qint64 AddBillLine(const BillKindSpec& kind, const QString& billNo, const QString& goodsSn,
                   double price, double factor, double qty);
// Draws the kind's next number for today and appends the line under it, in one
// transaction; returns the number.
QString AddBillLineUnderNextNo(const BillKindSpec& kind, const QString& goodsSn, double price,
                               double factor, double qty);
// Barcode entry: appends a line of quantity 1 (factor 1) at priceOf(goods code) for the
// goods item with that barcode, in one transaction. Returns the new line's id, 0 when no
// goods item has it; DbError when the bill is posted, or naming the goods items when
// several carry the barcode (GoodsOfBarcode).
qint64 AddBillBarcodeLine(const BillKindSpec& kind, const QString& billNo, const QString& barcode,
                          const std::function<double(const QString& goodsSn)>& priceOf);

// The line as the line edits show it (see EditedLine); found false when the bill has no
// such line. A kind without a factor reads factor 1.
EditedLine ReadWorkingBillLine(const BillKindSpec& kind, const QString& billNo, qint64 lineId);
EditedLine ReadPendingBillLine(const BillKindSpec& kind, const QString& pendingBillNo,
                               qint64 lineId);
// Sets price, quantity, amount (and factor and discounted amount where the kind has
// them) of a working line. False (nothing written) when the bill has no such line.
bool UpdateWorkingBillLine(const BillKindSpec& kind, const QString& billNo, qint64 lineId,
                           double price, double factor, double qty);
// The same for a line of a pending bill, whose payable is recomputed, in one
// transaction. A kind without a factor leaves the line's factor columns as they are.
bool UpdatePendingBillLine(const BillKindSpec& kind, const QString& pendingBillNo, qint64 lineId,
                           double price, double factor, double qty);

// Every posted line of a goods item with its bill's date first, newest first (one
// parameter: the goods code).
QString BillLineHistorySql(const BillKindSpec& kind);

// --- the scratch list onto a bill ------------------------------------------------------

// Where scratch rows are copied to and how.
enum class ScratchCopy {
    Lines,      // the kind's working lines, under the operator who picked them
    TakenBack,  // the same as goods taken back: quantity and amounts negated
    Import,     // the kind's working lines under a bound operator (the line import)
};
// "insert into <lines> (...) select ?,... from jxc_tempspxf": the statement that copies
// scratch rows (g_sn, ts_dj, ts_sl, ts_zje and the factor ts_dzl) onto the kind's lines,
// the discounted amount being ts_zje. Its first placeholder is the bill number; an
// Import copy binds the operator second. No where and order clause.
QString ScratchToLinesSql(const BillKindSpec& kind, ScratchCopy copy);

// Copies every scratch row in id order onto the bill's working lines and empties the
// scratch list, in one transaction. Returns the lines copied.
int ScratchToBill(const BillKindSpec& kind, const QString& billNo,
                  ScratchCopy copy = ScratchCopy::Lines);
// Copies every scratch row in id order onto the pending bill (jxc_shsp; a kind without a
// factor writes factor and discounted amount 0), recomputes its payable and empties the
// scratch list, in one transaction. Returns the lines copied.
int ScratchToPendingBill(const BillKindSpec& kind, const QString& pendingBillNo);

// --- what a posting reads ---------------------------------------------------------------

// A goods line of the bill as the window lists it (goods joined, discount item left out).
struct PostedLine {
    QString goodsSn;
    QString goodsName;
    double price = 0;
    double qty = 0;
    double amount = 0;
};
std::vector<PostedLine> ReadGoodsLines(const BillKindSpec& kind, const QString& billNo);

}  // namespace jxc
