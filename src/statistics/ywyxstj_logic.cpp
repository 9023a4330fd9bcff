#include "ywyxstj_logic.h"

#include <QStringList>

namespace jxc {

namespace {

const QString kSale = QStringLiteral("销售单");
const QString kReturn = QStringLiteral("退货单");
const QString kCollection = QStringLiteral("付款单");

// A sales bill or customer return: its header in the period with the profit of its
// movement rows (a bill without rows is not listed), every condition inside. The bill is
// read through the header's date index and its rows through their bill number; the
// names come from the partner, salesman and warehouse rows (empty when a row is gone).
QString billArm(const YwyxstjInput& in, const QString& table, const QString& date,
                const QString& yf, const QString& sf, const QString& kind, const QString& note,
                Params* params, bool countOnly = false) {
    const QString profit =
        QStringLiteral("(select sum(g.gl_lr) from jxc_goodslist g where g.gl_djh=h.gl_djh) as lr");
    // The list shows every name; the count select sums only, with the joins its conditions
    // need.
    QString sql =
        countOnly
            ? QStringLiteral(
                  "select yfje,sfje,lr from (select %1 as yfje,h.%2 as sfje,%3 from %4 h")
                  .arg(yf, sf, profit, table)
            : QStringLiteral(
                  "select djh,khsn,khname,rq,yfje,sfje,lr,%1 as lrl,fktype,uname,dnote,aname,"
                  "ckname from (select h.gl_djh as djh,h.kh_sn as khsn,c.kh_name as khname,h.%2 "
                  "as rq,%3 as yfje,h.%4 as sfje,%5,'%6' as fktype,u.u_name as uname,h.%7 as "
                  "dnote,h.a_name as aname,k.ck_name as ckname from %8 h left join jxc_khxx c on "
                  "c.kh_sn=h.kh_sn")
                  .arg(StatMargin(QStringLiteral("lr"), QStringLiteral("yfje")), date, yf, sf,
                       profit, kind, note, table);
    if (!countOnly || in.salesmanChosen)
        sql += QStringLiteral(" left join jxc_user u on u.u_sn=h.u_sn");
    if (!countOnly) sql += QStringLiteral(" left join jxc_ckxx k on k.ck_sn=h.ck_sn");
    sql += QStringLiteral(" where h.%1 between ? and ?").arg(date);
    *params << in.period.from << in.period.to;
    sql += StatEqualsCondition(QStringLiteral("h.kh_sn"), in.customerCode, params);
    if (in.salesmanChosen) {
        sql += QStringLiteral(" and u.u_name=?");
        *params << in.salesman;
    }
    // By code, as the lines are read: both find the warehouse's rows whatever it was called.
    sql += StatEqualsCondition(QStringLiteral("h.ck_sn"), in.warehouseCode, params);
    // The count select reads every bill of the period: "limit -1" keeps its inner select
    // apart, so each bill's profit is summed once rather than once for each mention of lr.
    // The list keeps it merged, which lets SQLite read the bills in the date index's order.
    return sql + (countOnly ? QStringLiteral(" limit -1) where lr is not null")
                            : QStringLiteral(") where lr is not null"));
}

QString collectionArm(const YwyxstjInput& in, Params* params, bool countOnly = false) {
    const QString amounts = QStringLiteral(
        "case when a.kf_fkje<0 then -a.kf_fkje else 0 end as yfje,case when a.kf_fkje>0 then "
        "a.kf_fkje else 0 end as sfje,0 as lr");
    QString sql = countOnly
                      ? QStringLiteral("select ") + amounts +
                            QStringLiteral(
                                " from jxc_khfk a left join jxc_user u on "
                                "u.u_sn=a.u_sn where a.kf_fkrq between ? and ?")
                      : QStringLiteral(
                            "select a.kf_sn as djh,a.kh_sn as khsn,c.kh_name as khname,a.kf_fkrq "
                            "as rq,") +
                            amounts +
                            QStringLiteral(
                                ",0 as lrl,a.kf_fkfs as fktype,u.u_name as uname,a.kf_note as "
                                "dnote,a.a_name as aname,'' as ckname from jxc_khfk a left join "
                                "jxc_khxx c on c.kh_sn=a.kh_sn left join jxc_user u on "
                                "u.u_sn=a.u_sn where a.kf_fkrq between ? and ?");
    *params << in.period.from << in.period.to;
    if (in.salesmanChosen) {
        sql += QStringLiteral(" and u.u_name=?");
        *params << in.salesman;
    }
    sql += StatEqualsCondition(QStringLiteral("a.kh_sn"), in.customerCode, params);
    return sql;
}

}  // namespace

namespace {

// The arms of the bill list: sales, returns and collections as the bill kind and the
// warehouse allow, each with every condition; countOnly: the summed fields only.
QStringList billArms(const YwyxstjInput& in, Params* params, bool countOnly) {
    QStringList arms;
    const bool all = in.billKind.isEmpty();
    if (all || in.billKind == kSale)
        arms << billArm(in, QStringLiteral("jxc_lsxsd"), QStringLiteral("ls_xsrq"),
                        QStringLiteral("h.ls_yfje+coalesce(h.ls_yhje,0)"),
                        QStringLiteral("ls_sfje"), QStringLiteral("销售付款"),
                        QStringLiteral("ls_note"), params, countOnly);
    if (all || in.billKind == kReturn)
        arms << billArm(in, QStringLiteral("jxc_xsthd"), QStringLiteral("th_xsrq"),
                        QStringLiteral("h.th_yfje"), QStringLiteral("th_sfje"),
                        QStringLiteral("退货支出"), QStringLiteral("th_note"), params, countOnly);
    // A collection has no warehouse: a warehouse filter leaves collections out.
    if ((all || in.billKind == kCollection) && in.warehouseCode.isEmpty())
        arms << collectionArm(in, params, countOnly);
    if (arms.isEmpty()) arms << collectionArm(in, params, countOnly) + QStringLiteral(" and 1=0");
    return arms;
}

}  // namespace

QString YwyxstjBillsSql(const YwyxstjInput& in, Params* params) {
    params->clear();
    // Each arm read newest first through its date index and the arms merged: the first
    // bills come before the period is read whole.
    return billArms(in, params, false).join(QStringLiteral(" union all ")) +
           QStringLiteral(" order by rq desc,djh desc");
}

QString YwyxstjBillsCountSql(const YwyxstjInput& in, Params* params) {
    params->clear();
    return billArms(in, params, true).join(QStringLiteral(" union all "));
}

QString YwyxstjGoodsSql(const YwyxstjInput& in, Params* params) {
    params->clear();
    // The movement rows are summed per goods item first; the goods are joined to the sums.
    QString sql =
        QStringLiteral(
            "select g.g_sn,g.g_name,g.dw_name,g.gg_name,g.color_name,g.g_sccs,g.g_bz,g.g_kc,s.sl,"
            "s.zje,s.lr from (select a.g_sn,sum(a.gl_sl) as sl,sum(a.gl_zje) as zje,sum(a.gl_lr) "
            "as lr from %1 where a.gl_flag in ('xs','xt') and a.gl_kdrq between ? and ?")
            .arg(StatMovementRows());
    *params << in.period.from << in.period.to;
    if (in.salesmanChosen) {
        sql += QStringLiteral(" and a.u_name=?");
        *params << in.salesman;
    }
    return sql + QStringLiteral(
                     " group by a.g_sn) s join jxc_goods g on g.g_sn=s.g_sn "
                     "order by s.g_sn");
}

QString YwyxstjItemLinesSql(const QString& goodsSn, Params* params) {
    params->clear();
    *params << goodsSn;
    return QStringLiteral(
        "select a.id,a.gl_djh,a.gl_kdrq,a.dw_name,a.gl_dj,a.gl_sl,a.gl_zje,a.gl_lr,a.gg_name,"
        "a.color_name,a.ghs_name,a.ck_name,a.u_name from jxc_goodslist a where a.g_sn=? and "
        "a.gl_flag in "
        "('xs','xt') order by a.gl_djh,a.id");
}

namespace {

const QString kBothSalesKinds = QStringLiteral("a.gl_flag in ('xs','xt')");

QString salesLinesSelect(const YwyxstjInput& in, const QString& columns, Params* params) {
    QString flags = kBothSalesKinds;
    if (in.billKind == kSale) flags = QStringLiteral("a.gl_flag='xs'");
    if (in.billKind == kReturn) flags = QStringLiteral("a.gl_flag='xt'");
    QString sql = QStringLiteral("select ") + columns + QStringLiteral(" from ") +
                  StatMovementRows() + QStringLiteral(" where ") + flags +
                  QStringLiteral(" and a.gl_kdrq between ? and ?");
    *params << in.period.from << in.period.to;
    if (in.salesmanChosen) {
        sql += QStringLiteral(" and a.u_name=?");
        *params << in.salesman;
    }
    sql += StatEqualsCondition(QStringLiteral("a.ghs_sn"), in.customerCode, params);
    sql += StatEqualsCondition(QStringLiteral("a.ck_sn"), in.warehouseCode, params);
    return sql;
}

}  // namespace

QString YwyxstjSalesLinesSql(const YwyxstjInput& in, Params* params) {
    params->clear();
    const QString columns =
        QStringLiteral(
            "a.id,a.gl_flag,a.gl_djh,a.gl_kdrq,a.g_sn,a.g_name,a.dw_name,a.gl_dj,a.gl_sl,"
            "a.gl_zje,a.gl_lr,%1 as lrl,a.gg_name,a.color_name,a.ghs_sn,a.ghs_name,a.ck_name,"
            "a.u_name")
            .arg(StatMargin(QStringLiteral("a.gl_lr"), QStringLiteral("a.gl_zje")));
    return StatLinesByKind(salesLinesSelect(in, columns, params), kBothSalesKinds,
                           {QStringLiteral("xs"), QStringLiteral("xt")},
                           QStringLiteral("a.gl_kdrq desc,a.gl_djh,a.id"), params);
}

QString YwyxstjSalesLinesCountSql(const YwyxstjInput& in, Params* params) {
    params->clear();
    return salesLinesSelect(in, QStringLiteral("a.gl_sl,a.gl_zje,a.gl_lr"), params);
}

QString SalesmanTotalsSql(const StatPeriod& period, const QString& usn, Params* params) {
    params->clear();
    const QString y = QStringLiteral("coalesce(y.y,0)"), p = QStringLiteral("coalesce(y.p,0)");
    const QString r = QStringLiteral("coalesce(r.r,0)"), q = QStringLiteral("coalesce(r.q,0)");
    const QString k = QStringLiteral("coalesce(k.k,0)");
    const QString sf = QStringLiteral("(%1+%2+%3)").arg(p, q, k);
    QString sql =
        QStringLiteral(
            "select u.u_sn,u.u_name,%1 as yfje,-%2 as thje,%3 as xssfje,%4 as thsfje,%5 as "
            "khfkje,%6 as sfje,%1+%2 as hjje,%1+%2-%6 as wfje,u.u_tc,case when u.u_tc is null "
            "or trim(u.u_tc)='' then null else %6*u.u_tc*0.01 end as tcje from jxc_user u "
            "left join (select u_sn,sum(ls_yfje) as y,sum(ls_sfje) as p from jxc_lsxsd where "
            "ls_xsrq between ? and ? group by u_sn) y on y.u_sn=u.u_sn left join (select "
            "u_sn,sum(th_yfje) as r,sum(th_sfje) as q from jxc_xsthd where th_xsrq between ? "
            "and ? group by u_sn) r on r.u_sn=u.u_sn left join (select u_sn,sum(kf_fkje) as k "
            "from jxc_khfk where kf_fkrq between ? and ? group by u_sn) k on k.u_sn=u.u_sn "
            "where coalesce(u.u_name,'')<>''")
            .arg(y, r, p, q, k, sf);
    for (int i = 0; i < 3; ++i) *params << period.from << period.to;
    sql += StatEqualsCondition(QStringLiteral("u.u_sn"), usn, params);
    return sql + QStringLiteral(" order by u.u_sn");
}

QString SalesmanCustomersSql(const StatPeriod& period, const QString& usn, Params* params) {
    params->clear();
    // The returns' full value comes off the amount paid at sale; collections are not
    // counted per customer.
    *params << usn << period.from << period.to << usn << period.from << period.to;
    return QStringLiteral(
        "select c.kh_sn,c.kh_name,y.y as yfje,-coalesce(r.r,0) as thje,y.p+coalesce(r.r,0) as "
        "sfje,y.y+coalesce(r.r,0) as hjje,y.y-y.p as wfje from jxc_khxx c join (select "
        "kh_sn,sum(ls_yfje) as y,sum(ls_sfje) as p from jxc_lsxsd where u_sn=? and ls_xsrq "
        "between ? and ? group by kh_sn) y on y.kh_sn=c.kh_sn left join (select kh_sn,"
        "sum(th_yfje) as r from jxc_xsthd where u_sn=? and th_xsrq between ? and ? group by "
        "kh_sn) r on r.kh_sn=c.kh_sn order by c.kh_sn");
}

}  // namespace jxc
