#include "bsby_query_logic.h"

#include <QSqlQuery>

namespace jxc {

namespace {

struct Names {
    QString header, date, note;
};

Names HeaderNames(LossOverflow kind) {
    const StockBillKind& k = LossOverflowKind(kind);
    return {k.headerTable, k.dateColumn,
            kind == LossOverflow::Loss ? QStringLiteral("bs_note") : QStringLiteral("by_note")};
}

// The period, the filters and the stocktaking choice on the header a.
QString Filters(const LossOverflowQuery& q, Params* params) {
    const Names n = HeaderNames(q.kind);
    QString s = QStringLiteral(" and a.") + n.date + QStringLiteral(">=? and a.") + n.date +
                QStringLiteral("<=?");
    *params << q.date1 << q.date2;
    if (!q.ckSn.isEmpty()) {
        s += QStringLiteral(" and a.ck_sn=?");
        *params << q.ckSn;
    }
    if (!q.userSn.isEmpty()) {
        s += QStringLiteral(" and a.u_sn=?");
        *params << q.userSn;
    }
    // A bill without note is no stocktaking bill.
    s += QStringLiteral(" and coalesce(a.") + n.note +
         (q.stocktakingOnly ? QStringLiteral(",'')=?") : QStringLiteral(",'')<>?"));
    *params << StocktakingNote(q.kind);
    return s;
}

QString LineCols(const StockBillKind& k, const QString& alias) {
    return alias + k.qtyColumn + QStringLiteral(" as sl,") + alias + k.priceColumn +
           QStringLiteral(" as dj,") + alias + k.amountColumn + QStringLiteral(" as zje,") + alias +
           k.noteColumn + QStringLiteral(" as dnote,");
}

}  // namespace

QString StocktakingNote(LossOverflow kind) {
    return kind == LossOverflow::Loss ? QStringLiteral("盘点库存报损")
                                      : QStringLiteral("盘点库存报溢");
}

QString LossOverflowBillsSql(const LossOverflowQuery& q, Params* params) {
    const Names n = HeaderNames(q.kind);
    return QStringLiteral("select a.gl_djh,a.") + n.date + QStringLiteral(" as rq,a.") + n.note +
           QStringLiteral(" as dnote,a.a_name,b.ck_name,c.u_name from ") + n.header +
           QStringLiteral(
               " a join jxc_ckxx b on b.ck_sn=a.ck_sn join jxc_user c on "
               "c.u_sn=a.u_sn where 1=1") +
           Filters(q, params) + QStringLiteral(" order by a.gl_djh desc");
}

QString LossOverflowBillLinesSql(LossOverflow kind) {
    const StockBillKind& k = LossOverflowKind(kind);
    return QStringLiteral("select ") + LineCols(k, QStringLiteral("a.")) +
           QStringLiteral(
               "a.gl_djh,b.g_name,b.dw_name,b.gg_name,b.color_name,a.g_sn,c.gc_name "
               "from ") +
           k.lineTable +
           QStringLiteral(
               " a join jxc_goods b on b.g_sn=a.g_sn join jxc_goodsclass c on "
               "c.gc_sn=b.gc_sn where a.gl_djh=? order by a.id");
}

QString LossOverflowSummarySql(const LossOverflowQuery& q, Params* params) {
    const StockBillKind& k = LossOverflowKind(q.kind);
    const Names n = HeaderNames(q.kind);
    return QStringLiteral(
               "select g.g_sn,g.g_name,s.sl,g.dw_name,g.gg_name,g.color_name,g.g_sccs,"
               "g.g_bz from jxc_goods g join (select x.g_sn,sum(x.") +
           k.qtyColumn + QStringLiteral(") as sl from ") + k.lineTable +
           QStringLiteral(" x join ") + n.header +
           QStringLiteral(" a on a.gl_djh=x.gl_djh where 1=1") + Filters(q, params) +
           QStringLiteral(" group by x.g_sn) s on s.g_sn=g.g_sn order by g.g_sn");
}

QString LossOverflowGoodsLinesSql(const LossOverflowQuery& q, const QString& goodsSn,
                                  Params* params) {
    const StockBillKind& k = LossOverflowKind(q.kind);
    const Names n = HeaderNames(q.kind);
    const QString sql = QStringLiteral("select a.") + n.date + QStringLiteral(" as rq,b.gl_djh,") +
                        LineCols(k, QStringLiteral("b.")) +
                        QStringLiteral("a.a_name,b.g_sn,c.ck_name,d.u_name from ") + n.header +
                        QStringLiteral(" a join ") + k.lineTable +
                        QStringLiteral(
                            " b on b.gl_djh=a.gl_djh join jxc_ckxx c on c.ck_sn=a.ck_sn join "
                            "jxc_user d on d.u_sn=a.u_sn where b.g_sn=?");
    *params << goodsSn;
    return sql + Filters(q, params) + QStringLiteral(" order by a.id desc,b.id");
}

QString LossOverflowDetailsSql(const LossOverflowQuery& q, Params* params) {
    const StockBillKind& k = LossOverflowKind(q.kind);
    const Names n = HeaderNames(q.kind);
    return QStringLiteral("select a.") + n.date +
           QStringLiteral(" as rq,a.gl_djh,a.a_name,b.g_sn,b.") + k.qtyColumn +
           QStringLiteral(" as sl,b.") + k.noteColumn +
           QStringLiteral(" as dnote,c.g_name,d.ck_name,e.u_name from ") + n.header +
           QStringLiteral(" a join ") + k.lineTable +
           QStringLiteral(
               " b on b.gl_djh=a.gl_djh join jxc_goods c on c.g_sn=b.g_sn join jxc_ckxx "
               "d on d.ck_sn=a.ck_sn join jxc_user e on e.u_sn=a.u_sn where 1=1") +
           Filters(q, params) + QStringLiteral(" order by a.gl_djh desc,b.id");
}

LossOverflowHeader ReadLossOverflowHeader(LossOverflow kind, const QString& billNo) {
    const Names n = HeaderNames(kind);
    LossOverflowHeader h;
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select a.gl_djh,a.") + n.date + QStringLiteral(",a.") + n.note +
                       QStringLiteral(",a.a_name,b.ck_name,c.u_name from ") + n.header +
                       QStringLiteral(" a left join jxc_ckxx b on b.ck_sn=a.ck_sn left "
                                      "join jxc_user c on c.u_sn=a.u_sn where "
                                      "a.gl_djh=? limit 1"),
                   {billNo});
    if (q.next()) {
        h.found = true;
        h.billNo = ValueText(q.value(0));
        h.date = ValueText(q.value(1));
        h.note = ValueText(q.value(2));
        h.operatorName = ValueText(q.value(3));
        h.ckName = ValueText(q.value(4));
        h.userName = ValueText(q.value(5));
    }
    q.finish();
    return h;
}

QString LossOverflowPrintLinesSql(LossOverflow kind) {
    const StockBillKind& k = LossOverflowKind(kind);
    return QStringLiteral("select ") + LineCols(k, QStringLiteral("a.")) +
           QStringLiteral("a.gl_djh,b.g_name,b.dw_name,b.gg_name,b.color_name,a.g_sn from ") +
           k.lineTable +
           QStringLiteral(
               " a left join jxc_goods b on b.id=(select min(c.id) from jxc_goods c "
               "where c.g_sn=a.g_sn) where a.gl_djh=? order by a.id");
}

}  // namespace jxc
