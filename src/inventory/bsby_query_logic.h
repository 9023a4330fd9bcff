#pragma once
// The statements of the loss and overflow query page without widgets: the saved bills of
// one kind in a period as bills with the lines of one bill, as the quantity per goods item
// with the lines of one item, or as lines; narrowed to a warehouse, a handler and either
// the bills whose note is the stocktaking note or all others. A bill without note counts
// as one with the empty note. Bills whose warehouse, handler, goods or goods class are
// gone are left out.

#include <QString>

#include "bsby_logic.h"
#include "datamodule.h"

namespace jxc {

struct LossOverflowQuery {
    LossOverflow kind = LossOverflow::Loss;
    QString date1, date2;          // "yyyy-mm-dd", both included
    QString ckSn, userSn;          // empty: not filtered
    bool stocktakingOnly = false;  // only bills noted "盘点库存报损" / "盘点库存报溢"
};

// "盘点库存报损" / "盘点库存报溢".
QString StocktakingNote(LossOverflow kind);

// gl_djh, rq, dnote, a_name, ck_name, u_name; number descending.
QString LossOverflowBillsSql(const LossOverflowQuery& q, Params* params);
// The lines of one bill (one parameter): sl, dj, zje, dnote, gl_djh, g_name, dw_name,
// gg_name, color_name, g_sn, gc_name; by line id.
QString LossOverflowBillLinesSql(LossOverflow kind);
// g_sn, g_name, sl, dw_name, gg_name, color_name, g_sccs, g_bz; by g_sn.
QString LossOverflowSummarySql(const LossOverflowQuery& q, Params* params);
// The lines of one item (its code appended): rq, gl_djh, sl, dj, zje, dnote, a_name, g_sn,
// ck_name, u_name; newest bill first.
QString LossOverflowGoodsLinesSql(const LossOverflowQuery& q, const QString& goodsSn,
                                  Params* params);
// rq, gl_djh, a_name, g_sn, sl, dnote, g_name, ck_name, u_name; number descending.
QString LossOverflowDetailsSql(const LossOverflowQuery& q, Params* params);

// A saved bill as its report prints it.
struct LossOverflowHeader {
    bool found = false;
    QString billNo, date, note, operatorName, ckName, userName;
};
LossOverflowHeader ReadLossOverflowHeader(LossOverflow kind, const QString& billNo);
// The report's lines (one parameter): sl, dj, zje, dnote, gl_djh, g_name, dw_name, gg_name,
// color_name, g_sn; by line id.
QString LossOverflowPrintLinesSql(LossOverflow kind);

}  // namespace jxc
