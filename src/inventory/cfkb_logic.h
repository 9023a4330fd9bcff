#pragma once
// Split and bundle bills without widgets. A split ("CF") takes a quantity of one goods item
// (the source) out of one warehouse at its average cost there and puts component lines into
// the warehouses named per line at the cost typed per line; a bundle ("KB") takes component
// lines out of their warehouses and puts a quantity of one item (the target) into one
// warehouse at the target's average cost there. The lines are stored under the number shown
// while the bill is entered; the save writes the header, the stock rows, the goods' totals,
// the month's settlement of every warehouse concerned, the cost difference in jxc_yyfy and a
// log line, in one transaction. No average cost changes: a component entering an existing
// stock row keeps that row's cost, a new row starts at the line's cost.
//
// The cost difference is value in - value out for both kinds (split: components - source,
// bundle: target - components), stored under "费用" like the loss and overflow rows: a
// split or bundle that loses value shows as a negative amount, an expense.

#include <QString>

#include "datamodule.h"
#include "stock_bill_logic.h"

namespace jxc {

enum class CfkbKind { Split, Bundle };

// jxc_cfd / jxc_cfsp "CF" and jxc_kbd / jxc_kbsp "KB" (lines priced, without notes).
const StockBillKind& SplitBillKind();
const StockBillKind& BundleBillKind();
const StockBillKind& CfkbBillKind(CfkbKind kind);

// The warehouse handed to the window for a bill's warehouse: its code, the default
// warehouse's when the key names none. Handed over by code: two old warehouses may share
// a name.
QString CfkbWarehouseSn(const QString& ckSn);

// The stock handlers of the handler boxes ("where ..."): u_kc set and a name.
QString CfkbHandlerWhere();

// --- the goods list -----------------------------------------------------------------------
// Columns g_sn, g_name, g_jm, dw_name, gg_name, color_name, kc_sl (the stock listed),
// kc_cbj, g_jj; the discount item and barred goods left out; by code.

// The split source: the goods with a stock row in the warehouse, with that row's quantity
// and cost.
QString SplitSourceGoodsSql(const QString& ckSn, Params* params);
// The bundle target and the components: every goods item (kc_cbj empty); excludedSn (the
// bill's single item) left out when not empty. The stock listed is the goods' total g_kc,
// or with stockCkSn that warehouse's kc_sl (0 without a stock row there): bundle
// components leave the bill's warehouse, so their picker shows what that warehouse holds.
QString CfkbGoodsSql(const QString& excludedSn, Params* params, const QString& stockCkSn = {});

// --- the single item of step 1 ------------------------------------------------------------

struct CfkbItem {
    bool found = false;  // the item has a stock row in the warehouse (not barred, not "00000000")
    QString goodsSn, name, unit, model, color;
    double stock = 0;  // split: kc_sl there; bundle: GetStockQty
    double cost = 0;   // kc_cbj there; 0 without a row
};
// The item as step 1 shows it in that warehouse.
CfkbItem ReadCfkbItem(CfkbKind kind, const QString& ckSn, const QString& goodsSn);

// Step 1 -> 2: the typed code's stock and cost in the chosen warehouse read again, then the
// checks in order: no warehouse (ckSn empty) "请添加仓库信息！"; no stock row there, barred
// or the discount item: "被拆分商品不存在，请选择拆分商品！" / "捆绑商品不存在，请选择拆分商品！";
// quantity not a whole number above 0: "拆分数量必须大于0！" / "捆绑数量必须大于0！"
// ("数量必须为整数" for a fraction); a split above the stock there or above the goods' total:
// "拆分数量不允许大于库存数量！". The refusal is empty when step 2 may follow.
struct CfkbStepCheck {
    QString refusal;
    CfkbItem item;  // as read again (also on a refusal)
    double qty = 0;
};
CfkbStepCheck CheckCfkbStep1(CfkbKind kind, const QString& ckSn, const QString& code,
                             const QString& qtyText);
// The split amount / target value: quantity x cost.
double CfkbValue(double qty, double cost);

// --- the component lines ------------------------------------------------------------------

// The lines of step 2 (Q_Cfsp / Q_Kbsp); one parameter, the number. Columns id, gl_djh,
// g_sn, g_name, sl, dj, zje, dw_name, gg_name, color_name, ck_sn, ck_name; by id.
QString CfkbLinesSql(CfkbKind kind);

// Leaving step 1: every line stored under the number goes (an abandoned bill's), in one
// transaction.
void StartCfkbLines(CfkbKind kind, const QString& billNo);

// The line panel's "确定": quantity (a whole number above 0, kind's message), cost (a number
// of at least 0: "<拆分/捆绑>成本必须为数字！", "...不能为负数！"), and for a bundle the
// component's stock row in the warehouse ("该仓库没有此商品，请选择商品！") holding at least
// the quantity ("库存不足，请重新输入捆绑数量！"). Empty when the line may be written.
QString CfkbLineRefusal(CfkbKind kind, const QString& goodsSn, const QString& ckSn,
                        const QString& qtyText, const QString& costText, double* qty, double* cost);
struct CfkbLine {
    bool found = false;
    QString goodsSn, name, ckSn;
    double qty = 0, cost = 0;
};
// Appends a line (amount qty x cost, the operator); returns its id. Changes a line. One
// transaction each; values beyond the number rule are refused (DbError).
qint64 AddCfkbLine(CfkbKind kind, const QString& billNo, const CfkbLine& line);
void UpdateCfkbLine(CfkbKind kind, qint64 lineId, const CfkbLine& line);
CfkbLine ReadCfkbLine(CfkbKind kind, qint64 lineId);

// The bill date changed: the number of that date; the lines under the old number move to
// it (lines an abandoned bill left under the new number go first), in one transaction, so
// that header and lines keep one number. DbError (nothing moved) for a date that is none.
QString CarryCfkbLines(CfkbKind kind, const QString& oldNo, const QString& date);

// --- preview and save ---------------------------------------------------------------------

struct CfkbEntry {
    CfkbKind kind = CfkbKind::Split;
    QString billNo;
    QString date;     // "yyyy-mm-dd"
    QString ckSn;     // warehouse of the single item; empty when none chosen
    QString goodsSn;  // the single item
    double qty = 0;
    double cost = 0;   // its cost as step 1 read it
    double stock = 0;  // its stock as step 1 showed it
    QString userSn;    // empty when none chosen
    QString note;
};

// Step 2 -> 3: jxc_cfsptmp emptied and filled with the single item's row, then one row per
// line in id order (stock before = GetStockQty of the line's warehouse), one transaction.
void FillCfkbPreview(const CfkbEntry& entry);
QString CfkbPreviewSql();

// The save's checks in order: "请选择经办人！", "请选择仓库！", no lines "请选择商品！", the
// single item checked again as at step 1, a line quantity not above 0, for a bundle each
// component's stock row in its warehouse ("该仓库没有此商品，请选择商品！") and the summed
// quantity per component and warehouse within its stock ("库存不足，请重新输入捆绑数量！"),
// then a number already saved. Empty when it may be saved.
QString CfkbSaveRefusal(const CfkbEntry& entry);

// Posts the bill in one transaction (see the file comment). DbError with the refusal's
// message or a failing statement's, nothing written.
void PostCfkb(const CfkbEntry& entry);

// "增加拆分单<N>，共<n>种商品" / "增加捆绑单...".
QString CfkbLogNote(CfkbKind kind, const QString& billNo, int lines);
// "拆分单<N>成本差额" / "捆绑单<N>成本差额".
QString CfkbDifferenceNote(CfkbKind kind, const QString& billNo);

}  // namespace jxc
