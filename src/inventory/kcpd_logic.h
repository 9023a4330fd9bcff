#pragma once
// Stocktaking without widgets: count sheets (jxc_kcpd rows sharing a "PD" number, one
// warehouse each), their entry and edits, the wizard's choice of sheets and the stock
// correction from the counts.
//
// A row is open (pd_status 0), chosen in the wizard (kKcpdMarked) or applied (1). Only
// open rows are edited or deleted: applied counts are history. The wizard's marker lives
// in pd_status alone, so a sheet keeps its note whether it is applied or released, and
// choosing a partly applied sheet marks its open rows only.
//
// The correction applies the marked rows that have a stock row, in the difference table's
// order (goods code, then row id), each against the stock row as it stands when that row
// is applied: two sheets counting one item leave the stock at the later count and g_kc at
// the sum of its stock rows. It runs in one transaction and writes no log line.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "datamodule.h"

namespace jxc {

inline constexpr int kKcpdMarked = 2;
inline const QString kKcpdNegativeCount = QStringLiteral("盘点数量不能小于0！");
inline const QString kKcpdCountNotWhole = QStringLiteral("盘点数量必须为整数！");

// The number of a new sheet started at that moment: "PD" + yyMMddhhmmss, or the next second
// that no sheet and no row of the wizard's list holds (GetNextStocktakingNo).
QString NewKcpdSheetNo(const QDateTime& at);

// A counted quantity: a whole number, 0 allowed, within the bound of quantities (10^9).
// Empty when it may be taken (then in *qty), else the refusal: "盘点数量必须为整数！" for a
// text that is no number or a fraction, kKcpdNegativeCount below 0, "盘点数量超出范围（绝对值不能
// 超过1000000000）" beyond the bound.
QString CheckKcpdCount(const QString& text, double* qty);

// --- sheets ---------------------------------------------------------------------------------

struct KcpdFilter {
    QString date1, date2;  // "yyyy-mm-dd", both included; empty: no date bound
    QString ckSn;          // empty or "-1": all warehouses
    QString aName;         // empty: all operators
    QString sheetNo;       // empty: every sheet
};

// The open sheets: the open rows grouped by number. Columns gl_djh, pd_rq (the largest),
// ck_name, a_name, spsl (rows), pdsl (sum of counts), pd_note, ck_sn; by number.
QString KcpdSheetsSql(const KcpdFilter& filter, Params* params);

// A sheet's open rows by id (one parameter: the number): id, g_sn, g_name, gc_name, dw_name,
// gg_name, g_sccs, kc_sl, pd_sl.
QString KcpdSheetRowsSql();

// The grouped values of a sheet's open rows; found false when it has none.
struct KcpdSheet {
    bool found = false;
    QString sheetNo, date, ckSn, ckName, aName, note;
};
KcpdSheet ReadKcpdSheet(const QString& sheetNo);

// The goods the entry window offers: stocked in the warehouse, not barred, not the pseudo
// goods "00000000"; with a class code only that class; with a search text those whose
// name, short code or code contains it (trimmed, case-insensitive). Columns g_sn, g_name,
// g_jm, dw_name, gg_name, kc_sl, onsheet (1 when the sheet has an open row of it); by g_sn.
QString KcpdGoodsSql(const QString& ckSn, const QString& sheetNo, const QString& classSn,
                     const QString& key, Params* params);

// The id of the sheet's open row of the goods item; 0 when there is none.
qint64 KcpdOpenRowOf(const QString& sheetNo, const QString& goodsSn);

struct KcpdRowEntry {
    QString sheetNo, goodsSn, ckSn, date, note;
    double count = 0;
    // The first row of a sheet just numbered by NewKcpdSheetNo: when a sheet or the wizard's
    // list holds that number by now, the row starts the sheet under the next free number.
    bool newSheet = false;
};
// Appends a counted row: its book quantity is the warehouse's current stock of the item,
// the note is trimmed and cleaned, the operator curAdminName; *sheetNo (when given) takes
// the number the row went under. DbError for a count the count rule refuses, or when the
// sheet already has an open row of the item. One transaction.
qint64 AddKcpdRow(const KcpdRowEntry& entry, QString* sheetNo = nullptr);

// A row's new count (and with withNote its note, trimmed and cleaned); rows already
// applied stay as they are. Returns whether a row changed. DbError for a count below 0 or
// not whole.
bool UpdateKcpdCount(qint64 id, double count, bool withNote = false, const QString& note = {});
// Deletes an open row / the open rows of a sheet; applied rows stay. Returns the number
// deleted.
int DeleteKcpdRow(qint64 id);
int DeleteKcpdSheet(const QString& sheetNo);

// The applied rows of a period with the difference to the book quantity stored on the row:
// gl_djh, pd_rq, g_sn, g_name, gc_name, dw_name, gg_name, pd_sl, kc_sl, cysl, ck_name,
// a_name, pd_note; by number, then id.
QString KcpdHistorySql(const KcpdFilter& filter, Params* params);

// The count sheet report's rows: every row of the sheet by id, each as the texts of g_sn,
// g_name, dw_name, gg_name, gc_name, g_sccs, kc_sl, pd_sl.
QList<QStringList> KcpdReportRows(const QString& sheetNo);

// --- the wizard -----------------------------------------------------------------------------

// Rows chosen in a wizard that is gone become open again (one statement).
void ReleaseKcpdMarker();

// Step 1: refills jxc_kcpdtemp with one unticked row per open sheet of the warehouse and
// operator (empty or "-1" / empty: all). One transaction.
void FillKcpdChoice(const QString& ckSn, const QString& aName);
// The step-1 list: tick ("√" when ticked), id, pd_status (the tick), gl_djh, pd_rq, ck_name,
// a_name, sp_sl, pd_sl.
QString KcpdChoiceSql();
void SetKcpdTick(const QString& sheetNo, bool ticked);

// Step 1 -> 2: marks the open rows of the ticked sheets; returns the number of ticked
// sheets. DbError "请选择盘点单！" when none is ticked, nothing marked. One transaction.
int MarkKcpdSheets();

// The marked rows by id: id, gl_djh, g_sn, g_name, dw_name, gg_name, pd_sl, ck_name.
QString KcpdMarkedRowsSql();

// The warehouses of the rows marked now (the sheets chosen in the wizard), by code.
QStringList KcpdMarkedWarehouses();

// The uncounted stock rows of the warehouses given (those of the sheets being applied; none
// when the list is empty): every stock row there of goods not barred and not "00000000"
// whose (goods, warehouse) pair is on no marked or applied row; g_sn, g_name, dw_name,
// gg_name, kc_sl, ck_name; by g_sn.
QString KcpdUncountedSql(const QStringList& ckSns, Params* params);

// The difference table: the marked rows that have a stock row (with ids, the rows of
// those ids whatever their state), with id, gl_djh, g_sn, g_name, dw_name, gg_name, pd_sl,
// kc_sl (the stock row's current quantity), cysl, ck_name, ck_sn, pd_rq; by g_sn, id.
QString KcpdDifferenceSql(const QList<qint64>& ids, Params* params);

// "修正库存": per marked row with a stock row, in the difference table's order, the month's
// settlement rows, the row applied, kc_sl = the count, g_kc and the month's js_sl moved by
// the difference to the stock row as it stands now, js_zje by that difference at the stock
// row's average cost (the goods' g_jj when the row has none or 0, else 0); then
// jxc_kcpdtemp is emptied. One transaction: DbError with nothing written. Returns the ids
// applied in order.
QList<qint64> ApplyKcpdCorrection();

}  // namespace jxc
