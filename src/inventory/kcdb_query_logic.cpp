/*
 * Builds the SQL for listing saved transfers and reads the figures for the printed voucher. The
 * list functions return only text and append their values to params, so a caller has to run the
 * statement with that same list, in the order it was filled. The period and the filters come from
 * Filters, which expects the header table under the alias a. The voucher functions go by bill
 * number alone and ignore the filters.
 */
#include "kcdb_query_logic.h"

#include <QSqlQuery>

namespace jxc {

namespace {

// The period and the filters on the header a.
QString Filters(const TransferQuery& q, Params* params) {
    QString s = QStringLiteral(" and a.db_dbrq>=? and a.db_dbrq<=?");
    *params << q.date1 << q.date2;
    if (!q.ckOut.isEmpty()) {
        s += QStringLiteral(" and a.ck_out=?");
        *params << q.ckOut;
    }
    if (!q.ckIn.isEmpty()) {
        s += QStringLiteral(" and a.ck_in=?");
        *params << q.ckIn;
    }
    if (!q.userSn.isEmpty()) {
        s += QStringLiteral(" and a.u_sn=?");
        *params << q.userSn;
    }
    return s;
}

// The header's warehouses and handler; a header whose rows are gone is left out.
const QString kHeaderJoins = QStringLiteral(
    "join jxc_ckxx c1 on c1.ck_sn=a.ck_out join jxc_ckxx c2 on c2.ck_sn=a.ck_in "
    "join jxc_user u on u.u_sn=a.u_sn ");

}  // namespace

// Newest first goes by the header's id, that is by the order of saving and not by db_dbrq.
QString TransferBillsSql(const TransferQuery& q, Params* params) {
    return QStringLiteral(
               "select a.gl_djh,c1.ck_name as dcck,c2.ck_name as drck,a.db_dbrq,"
               "u.u_name,a.a_name,a.db_note ") +
           QStringLiteral("from jxc_kcdbd a ") + kHeaderJoins + QStringLiteral("where 1=1") +
           Filters(q, params) + QStringLiteral(" order by a.id desc");
}

QString TransferBillLinesSql() {
    return QStringLiteral(
        "select b.g_sn,g.g_name,b.db_sl,g.dw_name,g.gg_name,g.color_name "
        "from jxc_dbsp b join jxc_goods g on g.g_sn=b.g_sn "
        "where b.gl_djh=? order by b.id");
}

// Filters and sums in the subquery, so each goods item comes out as one row. The header joins are
// not used here, so a bill whose warehouse or handler row is gone still counts, unlike in the
// other lists.
QString TransferSummarySql(const TransferQuery& q, Params* params) {
    return QStringLiteral(
               "select g.g_sn,g.g_name,s.sl,g.dw_name,g.gg_name,g.color_name,"
               "g.g_sccs,g.g_bz from jxc_goods g join (select b.g_sn,sum(b.db_sl) "
               "as sl from jxc_dbsp b join jxc_kcdbd a on a.gl_djh=b.gl_djh "
               "where 1=1") +
           Filters(q, params) +
           QStringLiteral(" group by b.g_sn) s on s.g_sn=g.g_sn order by g.g_sn");
}

QString TransferGoodsLinesSql(const TransferQuery& q, const QString& goodsSn, Params* params) {
    // Built as a separate step because Filters must append its values before goodsSn: the
    // placeholder for b.g_sn is the last one in the text.
    const QString sql = QStringLiteral(
                            "select b.gl_djh,b.g_sn,b.db_sl,c1.ck_name as dcck,"
                            "c2.ck_name as drck,a.db_dbrq,u.u_name,a.a_name,"
                            "a.db_note from jxc_dbsp b join jxc_kcdbd a on "
                            "a.gl_djh=b.gl_djh ") +
                        kHeaderJoins + QStringLiteral("where 1=1") + Filters(q, params) +
                        QStringLiteral(" and b.g_sn=? order by a.id desc,b.id");
    *params << goodsSn;
    return sql;
}

// One row per line, with the lines of a bill kept together: first by header id, newest first, then
// by line id.
QString TransferDetailsSql(const TransferQuery& q, Params* params) {
    return QStringLiteral(
               "select a.db_dbrq,b.gl_djh,b.g_sn,g.g_name,c1.ck_name as dcck,"
               "c2.ck_name as drck,b.db_sl,u.u_name,a.a_name,a.db_note "
               "from jxc_dbsp b join jxc_goods g on g.g_sn=b.g_sn join jxc_kcdbd a on "
               "a.gl_djh=b.gl_djh ") +
           kHeaderJoins + QStringLiteral("where 1=1") + Filters(q, params) +
           QStringLiteral(" order by a.id desc,b.id");
}

TransferVoucherHeader ReadTransferVoucherHeader(const QString& billNo) {
    TransferVoucherHeader h;
    // Left joins, so a saved bill is still found when its warehouse or handler row is gone. found
    // stays false only when no header has this number.
    QSqlQuery& q = OpenSelect(QStringLiteral("select a.gl_djh,a.db_dbrq,c1.ck_name,c2.ck_name,"
                                             "u.u_name from jxc_kcdbd a left join jxc_ckxx c1 on "
                                             "c1.ck_sn=a.ck_out left join jxc_ckxx c2 on "
                                             "c2.ck_sn=a.ck_in left join jxc_user u on "
                                             "u.u_sn=a.u_sn where a.gl_djh=? limit 1"),
                              {billNo});
    if (q.next()) {
        h.found = true;
        h.billNo = ValueText(q.value(0));
        h.date = ValueText(q.value(1));
        h.ckOut = ValueText(q.value(2));
        h.ckIn = ValueText(q.value(3));
        h.userName = ValueText(q.value(4));
    }
    q.finish();
    return h;
}

// A goods item without a price gives an amount of 0 instead of null.
QString TransferVoucherLinesSql() {
    return QStringLiteral(
        "select b.g_sn,g.g_name,g.dw_name,g.gg_name,g.color_name,g.g_sj,"
        "b.db_sl,round(b.db_sl*coalesce(g.g_sj,0),4) as zje,b.a_name "
        "from jxc_dbsp b join jxc_goods g on g.g_sn=b.g_sn "
        "where b.gl_djh=? order by b.id");
}

// Rounds each line before summing, with the same expression and join as zje in
// TransferVoucherLinesSql, so the total equals the sum of the printed amounts. The outer coalesce
// gives 0 for a bill without lines, where sum returns null.
double TransferVoucherAmount(const QString& billNo) {
    return GetFirstValue(QStringLiteral("select coalesce(sum(round(b.db_sl*coalesce(g.g_sj,0),4)),"
                                        "0) from jxc_dbsp b join jxc_goods g on g.g_sn=b.g_sn "
                                        "where b.gl_djh=?"),
                         {billNo})
        .toDouble();
}

}  // namespace jxc
