#include "cfkb_cx_logic.h"

#include <QSqlQuery>

#include "shortcode.h"

namespace jxc {

namespace {

struct HistoryColumns {
    QString date, cost, qty, note;
};
HistoryColumns Columns(CfkbKind kind) {
    if (kind == CfkbKind::Split)
        return {QStringLiteral("cf_cfrq"), QStringLiteral("cf_cbj"), QStringLiteral("cf_sl"),
                QStringLiteral("cf_note")};
    return {QStringLiteral("kb_kbrq"), QStringLiteral("kb_cbj"), QStringLiteral("kb_sl"),
            QStringLiteral("kb_note")};
}

// The header a with its goods item b, warehouse c and handler d.
QString HeaderSelect(CfkbKind kind) {
    const HistoryColumns c = Columns(kind);
    return QStringLiteral(
               "select a.*,b.g_name,b.g_jm,c.ck_name,b.dw_name,b.gg_name,b.color_name,"
               "round(a.") +
           c.cost + QStringLiteral("*a.") + c.qty + QStringLiteral(",4) as zje,d.u_name,a.") +
           c.date + QStringLiteral(" as rq,a.") + c.cost + QStringLiteral(" as cbj,a.") + c.qty +
           QStringLiteral(" as sl,a.") + c.note + QStringLiteral(" as dnote from ") +
           CfkbBillKind(kind).headerTable +
           QStringLiteral(
               " a join jxc_goods b on b.g_sn=a.g_sn join jxc_ckxx c on "
               "c.ck_sn=a.ck_sn join jxc_user d on d.u_sn=a.u_sn ");
}

}  // namespace

QString CfkbHistorySql(const CfkbHistoryQuery& q, Params* params) {
    const HistoryColumns c = Columns(q.kind);
    const QString t = SanitizeSqlText(q.goodsText.trimmed());
    QString sql = HeaderSelect(q.kind) + QStringLiteral("where a.") + c.date +
                  QStringLiteral(">=? and a.") + c.date +
                  QStringLiteral(
                      "<=? and (b.g_name like '%'||?||'%' or b.g_jm like '%'||?||'%' "
                      "or b.g_sn like '%'||?||'%')");
    *params << q.date1 << q.date2 << t << t << t;
    if (!q.ckSn.isEmpty()) {
        sql += QStringLiteral(" and a.ck_sn=?");
        *params << q.ckSn;
    }
    if (!q.userSn.isEmpty()) {
        sql += QStringLiteral(" and a.u_sn=?");
        *params << q.userSn;
    }
    return sql + QStringLiteral(" order by a.id desc");
}

QString CfkbHistoryLinesSql(CfkbKind kind) {
    const StockBillKind& k = CfkbBillKind(kind);
    return QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,c.ck_name,a.") +
           k.priceColumn + QStringLiteral(" as dj,a.") + k.qtyColumn + QStringLiteral(" as sl,a.") +
           k.amountColumn + QStringLiteral(" as zje from ") + k.lineTable +
           QStringLiteral(
               " a join jxc_goods b on b.g_sn=a.g_sn join jxc_ckxx c on "
               "c.ck_sn=a.ck_sn where a.gl_djh=? order by a.id");
}

CfkbBill ReadCfkbBill(CfkbKind kind, const QString& billNo) {
    CfkbBill bill;
    bill.kind = kind;
    QSqlQuery& q =
        OpenSelect(HeaderSelect(kind) + QStringLiteral("where a.gl_djh=? limit 1"), {billNo});
    if (q.next()) {
        bill.found = true;
        bill.billNo = ValueText(q.value(QStringLiteral("gl_djh")));
        bill.date = ValueText(q.value(QStringLiteral("rq")));
        bill.ckName = ValueText(q.value(QStringLiteral("ck_name")));
        bill.userName = ValueText(q.value(QStringLiteral("u_name")));
        bill.operatorName = ValueText(q.value(QStringLiteral("a_name")));
        bill.note = ValueText(q.value(QStringLiteral("dnote")));
        bill.goodsSn = ValueText(q.value(QStringLiteral("g_sn")));
        bill.goodsName = ValueText(q.value(QStringLiteral("g_name")));
        bill.unit = ValueText(q.value(QStringLiteral("dw_name")));
        bill.model = ValueText(q.value(QStringLiteral("gg_name")));
        bill.color = ValueText(q.value(QStringLiteral("color_name")));
        bill.cost = q.value(QStringLiteral("cbj")).toDouble();
        bill.qty = q.value(QStringLiteral("sl")).toDouble();
        bill.amount = q.value(QStringLiteral("zje")).toDouble();
    }
    q.finish();
    return bill;
}

}  // namespace jxc
