/*
 * Builds the statements of the purchase bill query, with their values bound by position. The
 * builders that take a parameter list clear it first and then append in the order of the question
 * marks; QueryKeyCondition and QueryFilters add their own values as they return their text. The
 * usual order is key, first date, last date, filters, and moving a condition in a text means
 * moving its append as well. The texts for the lines and the print header take just the receipt
 * number.
 */
#include "cgth_zdth_logic.h"

#include "bill_logic.h"
#include "shortcode.h"

namespace jxc {

// Both dates belong to the period. A null amount counts as 0 in wfje: with j_yfje 100 and j_sfje
// 30 it is 70, with j_sfje null it is 100.
QString ReceiptBillsSql(const ReceiptQuery& query, Params* params) {
    params->clear();
    const QString key = QueryKeyCondition(
        query, QStringLiteral("d.ghs_sn"),
        {QStringLiteral("d.j_sn"), QStringLiteral("e.ghs_name"), QStringLiteral("e.ghs_jm")},
        params);
    *params << query.date1 << query.date2;
    // Left joins: a receipt whose supplier, warehouse or handler was deleted still shows.
    return QStringLiteral(
               "select d.*,round(coalesce(d.j_yfje,0)-coalesce(d.j_sfje,0),4) as wfje,"
               "e.ghs_name,e.ghs_jm,c.ck_name,u.u_name,'采购进货' as gtype from jxc_jhd d "
               "left join jxc_ghsxx e on e.ghs_sn=d.ghs_sn "
               "left join jxc_ckxx c on c.ck_sn=d.ck_sn "
               "left join jxc_user u on u.u_sn=d.u_sn where ") +
           key + QStringLiteral(" and d.j_jhrq>=? and d.j_jhrq<=?") +
           QueryFilters(query, QStringLiteral("d."), params) +
           // "+0": sorted after the read, so that the period is read by the date index.
           QStringLiteral(" order by d.id+0 desc");
}

QString ReceiptBillLinesSql() {
    return QStringLiteral(
        "select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sccs,b.g_kc,b.g_bz "
        "from jxc_jhsp a,jxc_goods b where a.g_sn=b.g_sn and a.j_sn=? order by a.id");
}

// The inner select sums the lines per goods code, the outer one adds the goods' columns: two lines
// of 2 and 3 units worth 10 and 36 give sl 5 and zje 46.
QString ReceiptGoodsSummarySql(const ReceiptQuery& query, Params* params) {
    params->clear();
    const QString key = QueryKeyCondition(query, QStringLiteral("d.ghs_sn"),
                                          {QStringLiteral("d.j_sn"), QStringLiteral("e.ghs_name"),
                                           QStringLiteral("e.ghs_jm"), QStringLiteral("d.ghs_sn")},
                                          params);
    *params << query.date1 << query.date2;
    // The period's bills lead (cross join), their lines read by number.
    return QStringLiteral(
               "select a.g_sn,a.g_name,a.dw_name,a.g_kc,a.gg_name,a.color_name,a.g_sccs,a.g_bz,"
               "b.sl,b.zje from jxc_goods a,(select c.g_sn,round(sum(c.jh_sl),4) as sl,"
               "round(sum(c.jh_zje),4) as zje from jxc_jhd d cross join jxc_jhsp c on "
               "c.j_sn=d.j_sn left join jxc_ghsxx e on e.ghs_sn=d.ghs_sn where ") +
           key + QStringLiteral(" and d.j_jhrq>=? and d.j_jhrq<=?") +
           QueryFilters(query, QStringLiteral("d."), params) +
           QStringLiteral(" group by c.g_sn) b where a.g_sn=b.g_sn order by a.id");
}

QString ReceiptGoodsMovementsSql(const ReceiptQuery& query, const QString& goodsSn,
                                 Params* params) {
    // The goods code is bound first, as its question mark stands before the key condition. With a
    // supplier code four values are bound, with a typed key seven, as the pattern goes in once per
    // compared field.
    params->clear();
    *params << goodsSn;
    QString key;
    if (!query.keyCode.isEmpty()) {
        *params << query.keyCode;
        key = QStringLiteral("a.ghs_sn=?");
    } else {
        const QString k = LikeContains(query.key.trimmed());
        *params << k << k << k << k;
        // coalesce lets a missing supplier or number be compared as empty text instead of null,
        // which matches no pattern.
        key = QStringLiteral(
            "(coalesce(a.ghs_sn,'') like ? escape '\\' or coalesce(e.ghs_name,'') like ? "
            "escape '\\' or coalesce(e.ghs_jm,'') like ? escape '\\' or coalesce(a.gl_djh,'') "
            "like ? escape '\\')");
    }
    *params << query.date1 << query.date2;
    // The goods item's rows lead: "+" keeps the kind off the index led by kind and date.
    return QStringLiteral(
               "select a.*,e.ghs_jm from jxc_goodslist a left join jxc_ghsxx e on "
               "e.ghs_sn=a.ghs_sn where +a.gl_flag='cj' and a.g_sn=? and ") +
           key + QStringLiteral(" and a.gl_kdrq>=? and a.gl_kdrq<=? order by a.id+0");
}

QString ReceiptMovementsSql(const ReceiptQuery& query, Params* params) {
    params->clear();
    const QString key =
        QueryKeyCondition(query, QStringLiteral("ghs_sn"),
                          {QStringLiteral("gl_djh"), QStringLiteral("ghs_name")}, params);
    *params << query.date1 << query.date2;
    // One table without an alias, so the filters get an empty prefix. The supplier name compared
    // is the one stored in the movement row, without a join to jxc_ghsxx.
    return QStringLiteral(
               "select * from jxc_goodslist where gl_flag='cj' and coalesce(gl_djh,'')<>'' and ") +
           key + QStringLiteral(" and gl_kdrq>=? and gl_kdrq<=?") +
           QueryFilters(query, QString(), params) + QStringLiteral(" order by id+0");
}

// The left joins keep the header readable after the supplier, warehouse or handler was deleted;
// null amounts read as 0.
BillHeader PostedReceiptHeader(const QString& billNo) {
    return ReadPostedHeader(
        QStringLiteral("select d.j_sn,d.ghs_sn,e.ghs_name,d.ck_sn,c.ck_name,d.j_jhrq,d.u_sn,"
                       "u.u_name,d.j_note,coalesce(d.j_yfje,0),coalesce(d.j_sfje,0) "
                       "from jxc_jhd d left join jxc_ghsxx e on e.ghs_sn=d.ghs_sn "
                       "left join jxc_ckxx c on c.ck_sn=d.ck_sn "
                       "left join jxc_user u on u.u_sn=d.u_sn where d.j_sn=? limit 1"),
        billNo);
}

}  // namespace jxc
