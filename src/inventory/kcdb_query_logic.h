#pragma once
// The statements of the transfer query tab without widgets: the saved transfers of a period
// as bills ("单据表") with the lines of one bill, as the quantity per goods item ("汇总表")
// with the transfers of one item, or as lines ("明细表"), narrowed to a source warehouse, a
// target warehouse and a handler. Bills whose warehouses or handler are gone, and lines
// whose goods item is gone, are left out; the summary counts every line of the period.

#include <QString>

#include "datamodule.h"

namespace jxc {

struct TransferQuery {
    QString date1, date2;         // "yyyy-mm-dd", both included
    QString ckOut, ckIn, userSn;  // empty: not filtered
};

// Columns gl_djh, dcck, drck, db_dbrq, u_name, a_name, db_note, newest first.
QString TransferBillsSql(const TransferQuery& q, Params* params);
// The lines of one transfer (one parameter): g_sn, g_name, db_sl, dw_name, gg_name,
// color_name, by line id.
QString TransferBillLinesSql();
// g_sn, g_name, sl, dw_name, gg_name, color_name, g_sccs, g_bz, ordered by g_sn.
QString TransferSummarySql(const TransferQuery& q, Params* params);
// The lines of one goods item (its code appended to params): gl_djh, g_sn, db_sl, dcck,
// drck, db_dbrq, u_name, a_name, db_note, newest transfer first.
QString TransferGoodsLinesSql(const TransferQuery& q, const QString& goodsSn, Params* params);
// db_dbrq, gl_djh, g_sn, g_name, dcck, drck, db_sl, u_name, a_name, db_note.
QString TransferDetailsSql(const TransferQuery& q, Params* params);

// A saved transfer as its voucher prints it.
struct TransferVoucherHeader {
    bool found = false;
    QString billNo, date, ckOut, ckIn, userName;
};
TransferVoucherHeader ReadTransferVoucherHeader(const QString& billNo);
// The voucher's lines (one parameter): g_sn, g_name, dw_name, gg_name, color_name, g_sj,
// db_sl, zje (db_sl x g_sj), a_name.
QString TransferVoucherLinesSql();
// The sum of db_sl x g_sj over the transfer's lines.
double TransferVoucherAmount(const QString& billNo);

}  // namespace jxc
