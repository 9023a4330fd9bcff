#pragma once
// The sales and exchange line dialogs without widgets: the goods lists of the pickers,
// the scratch list of picked lines with their discount factor and its copy onto the
// sale being entered, a pending bill or an exchange, the price proposed for a line, the
// questions asked before a line is taken, and the line edits. Every routine that writes
// more than one statement runs in one transaction and throws DbError on failure.

#include <QString>

#include "bill_lines_logic.h"
#include "datamodule.h"
#include "line_logic.h"

namespace jxc {

// --- goods lists of the pickers ---------------------------------------------------------

struct SalesPickerOptions {
    bool warehouseOnly = true;  // "只显示所选仓库的商品信息": kc_sl of the warehouse's rows
    QString ckSn;               // the document's warehouse
    bool byFrequency = true;  // "按商品销售频率排序": g_xspl descending; else by code
};

// "商品清单": goods not barred, the discount item left out.
QString SalesPickerGoodsSql(const SalesPickerOptions& options, Params* params);
// "商品列表": the same restricted to the goods of one class.
QString SalesPickerClassGoodsSql(const SalesPickerOptions& options, const QString& classSn,
                                 Params* params);
// "最近商品": the goods of the newest 100 purchase ('cj') or sales ('xs') movement rows
// with their latest date, joined with the warehouse's stock rows (kc_sl), by purchase or
// sales count descending; g_kc is the goods' total stock.
QString RecentGoodsSql(bool sales, const QString& ckSn, Params* params);
// The goods the customer has bought, not barred, with a stock row in the warehouse (its
// kc_sl), each once, by g_xspl descending (the taken-back picker of an exchange).
QString CustomerBoughtGoodsSql(const QString& khSn, const QString& ckSn, Params* params);

// --- picking --------------------------------------------------------------------------

// A picked row's stock as the price dialog gets it: rounded to the nearest whole
// number, a half to the even one.
double PickedStock(double stock);
// Whether a goods item with that (rounded) stock may be sold: stock above 0, or
// zero-stock sales allowed (neither "0" nor "False") and costing method not "1".
bool MaySellStock(double pickedStock, const QString& allowZeroStock, const QString& costMethod);

// The price a line dialog proposes: the quote when one is given, else the preset sale
// price g_sj; with salePriceMode "1" the newest sale price replaces either when the
// goods item was sold before.
double ProposeSalePrice(const QString& goodsSn, const QString& priceMode,
                        const double* quote = nullptr);

// The cost the price dialog compares with: kc_cbj of the warehouse's stock row, else
// (no row, or no warehouse given) the goods' preset purchase price g_jj.
double SaleCost(const QString& goodsSn, const QString& ckSn);

// The questions before a sales line is taken, in the order they are asked.
struct SaleWarnings {
    bool belowPurchasePrice = false;  // price x factor <= g_jj
    bool belowCost = false;           // price x factor <= cost
    bool stockShort = false;          // quantity > stock
};
SaleWarnings CheckSaleWarnings(const QString& goodsSn, double price, double factor, double qty,
                               double cost, double stock);
inline const QString kBelowPurchasePrice = QStringLiteral("打折后售价小于进价，继续销售吗?");
inline const QString kBelowCost = QStringLiteral("该商品销售价格低于其成本价格，是否继续操作?");
inline const QString kStockShort =
    QStringLiteral("库存数量小于销售数量，销售后将产生负库存，继续销售吗?");
// The discount-factor box's check (CheckDiscountFactor, kBadFactor) is in line_logic.h.

// --- the scratch list -----------------------------------------------------------------

// Appends a picked line (the current operator), ts_zje = price x factor x quantity.
qint64 AddSalesScratchLine(const QString& goodsSn, double price, double factor, double qty);
void UpdateSalesScratchLine(qint64 id, double price, double factor, double qty);
// Copies every scratch row in id order onto the sale (jxc_lsxssp under billNo, ls_zhje =
// ts_zje) and empties the scratch list, in one transaction. Returns the lines copied.
int ScratchToSalesLines(const QString& billNo);
// The same into the pending bill's lines (jxc_shsp); its receivable is recomputed.
int ScratchToPendingSalesLines(const QString& pendingBillNo);
// The same as goods taken back on an exchange: quantity and amounts negated.
int ScratchToReturnedLines(const QString& billNo);

// --- single lines ----------------------------------------------------------------------

// Appends a line to the sale being entered; returns its id.
qint64 AddSalesLine(const QString& billNo, const QString& goodsSn, double price, double factor,
                    double qty);
// Draws the next "XS" number and appends the line under it, in one transaction.
QString AddSalesLineUnderNextNo(const QString& goodsSn, double price, double factor, double qty);

// Earlier sales of the goods item (posted bills), newest first (Q_XsLs; one parameter).
QString SalesHistorySql();
// The customer's quotes for the goods item (Q_Khbj; parameters: goods code, customer).
QString CustomerQuotesSql();

// A sales line as the line edits show it.
using SalesLine = EditedLine;
SalesLine ReadSalesScratchLine(qint64 id);
SalesLine ReadSalesWorkingLine(const QString& billNo, qint64 lineId);
SalesLine ReadPendingSalesLine(const QString& pendingBillNo, qint64 lineId);

// Each returns false (nothing written) when there is no such line; a pending line's
// bill gets its receivable recomputed, in one transaction.
bool UpdateSalesWorkingLine(const QString& billNo, qint64 lineId, double price, double factor,
                            double qty);
bool UpdatePendingSalesLine(const QString& pendingBillNo, qint64 lineId, double price,
                            double factor, double qty);
// A taken-back exchange line: ls_sl = -qty, ls_zje = ls_zhje = -(price x qty).
bool UpdateReturnedLine(const QString& billNo, qint64 lineId, double price, double qty);

}  // namespace jxc
