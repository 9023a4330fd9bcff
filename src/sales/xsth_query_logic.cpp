/*
 * Builds the read-only SQL behind the views of the return query tab and reads the header of one
 * posted return. Returns are stored with negative amounts, and their movement rows with negative
 * quantities too, so the statements multiply by -1 to show positive numbers. The builders that
 * take a BillQuery clear the parameter list and then fill it in the order of the question marks;
 * any condition added must keep text and parameters in step.
 */
#include "xsth_query_logic.h"

#include "bill_logic.h"
#include "shortcode.h"

namespace jxc {

namespace {

// Returns (header alias d, customer alias e) that hold the key in the period.
QString ReturnsFound(const BillQuery& query, SalesKeyMatch match, Params* params) {
    // The key condition comes first in the text and appends its parameters first, so the dates may
    // be added only after this call. Both ends of the period are included.
    const QString key =
        SalesKeyCondition(query, match, QStringLiteral("d.gl_djh"), QStringLiteral("e.kh_name"),
                          QStringLiteral("e.kh_jm"), QStringLiteral("d."), params);
    *params << query.date1 << query.date2;
    return key + QStringLiteral(" and d.th_xsrq>=? and d.th_xsrq<=?");
}

}  // namespace

QString CustomerReturnBillsSql(const BillQuery& query, SalesKeyMatch match, Params* params) {
    // Example for the amounts below: th_yfje -100 and th_sfje -80 give yfje 100, sfje 80 and the
    // unpaid rest wfje 20.
    params->clear();
    // Left joins: a return whose customer, warehouse or handler was deleted still shows.
    return QStringLiteral(
               "select d.*,round((-1*coalesce(d.th_yfje,0))-(-1*coalesce(d.th_sfje,0)),4) as "
               "wfje,-1*d.th_yfje as yfje,-1*d.th_sfje as sfje,e.kh_name,e.kh_jm,c.ck_name,"
               "u.u_name,'销售退货' as gtype,0 as yhje from jxc_xsthd d "
               "left join jxc_khxx e on e.kh_sn=d.kh_sn "
               "left join jxc_ckxx c on c.ck_sn=d.ck_sn "
               "left join jxc_user u on u.u_sn=d.u_sn where ") +
           ReturnsFound(query, match, params) +
           // "+0": sorted after the read, so that the period is read by the date index.
           QStringLiteral(" order by d.id+0 desc");
}

QString CustomerReturnLinesSql() {
    return QStringLiteral(
        "select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sccs,b.g_kc,b.g_bz "
        "from jxc_xsthsp a,jxc_goods b where a.g_sn=b.g_sn and a.gl_djh=? order by a.id");
}

QString CustomerReturnGoodsSummarySql(const BillQuery& query, SalesKeyMatch match, Params* params) {
    // The inner query sums per goods code before the goods table is joined, so returns of 2 and 3
    // pieces of one item give one row with sl 5. The customer is joined there just for the key
    // condition.
    params->clear();
    // The period's bills lead (cross join), their lines read by number.
    return QStringLiteral(
               "select a.g_sn,a.g_name,a.dw_name,a.g_kc,a.gg_name,a.color_name,a.g_sccs,a.g_bz,"
               "b.sl,b.zje from jxc_goods a,(select c.g_sn,round(sum(c.th_sl),4) as sl,"
               "round(sum(c.th_zje),4) as zje from jxc_xsthd d cross join jxc_xsthsp c on "
               "c.gl_djh=d.gl_djh left join jxc_khxx e on e.kh_sn=d.kh_sn where ") +
           ReturnsFound(query, match, params) +
           QStringLiteral(" group by c.g_sn) b where a.g_sn=b.g_sn order by a.id");
}

QString CustomerReturnGoodsMovementsSql() {
    // The goods item's rows lead: "+" keeps the kind off the index led by kind and date.
    return QStringLiteral(
        "select *,(-1*gl_sl) as sl,(-1*gl_zje) as zje from jxc_goodslist "
        "where +gl_flag='xt' and g_sn=? order by id");
}

QString CustomerReturnMovementsSql(const BillQuery& query, SalesKeyMatch match, Params* params) {
    params->clear();
    QString key;
    // A known customer code is matched exactly and wins over the typed text; the further search
    // filters are added unless this is an ordinary query.
    if (!query.keyCode.isEmpty()) {
        *params << query.keyCode;
        key = QStringLiteral("ghs_sn=?");
        if (match != SalesKeyMatch::Query) key += QueryFilters(query, QString(), params);
    } else if (match == SalesKeyMatch::Query) {
        // One pattern is tried on the bill number and on the customer name, so it is bound twice.
        // The coalesce lets a row with a null in either column be compared as empty text instead
        // of dropping out.
        const QString k = QueryKeyPattern(query);
        *params << k << k;
        key = QStringLiteral(
            "(coalesce(gl_djh,'') like ? escape '\\' or coalesce(ghs_name,'') like ? escape "
            "'\\')");
    } else {
        // A search without customer text still needs a condition for the later "and" parts to
        // follow, so 1=1 stands in and the filters and period do the selecting.
        key = QStringLiteral("1=1");
        const QString text = SanitizeSqlText(query.key.trimmed());
        if (!text.isEmpty()) {
            *params << LikeContains(text);
            key = QStringLiteral("coalesce(ghs_name,'') like ? escape '\\'");
        }
        key += QueryFilters(query, QString(), params);
    }
    *params << query.date1 << query.date2;
    return QStringLiteral(
               "select *,(-1*gl_sl) as sl,(-1*gl_zje) as zje from jxc_goodslist where "
               "gl_flag='xt' and ") +
           key + QStringLiteral(" and gl_kdrq>=? and gl_kdrq<=? order by id+0");
}

BillHeader PostedCustomerReturnHeader(const QString& billNo) {
    // The left joins still find the return when its customer, warehouse or handler is gone, with a
    // null name. Both amounts are turned positive, a null counting as 0.
    return ReadPostedHeader(
        QStringLiteral("select d.gl_djh,d.kh_sn,e.kh_name,d.ck_sn,c.ck_name,d.th_xsrq,d.u_sn,"
                       "u.u_name,d.th_note,-1*coalesce(d.th_yfje,0),-1*coalesce(d.th_sfje,0) "
                       "from jxc_xsthd d left join jxc_khxx e on e.kh_sn=d.kh_sn "
                       "left join jxc_ckxx c on c.ck_sn=d.ck_sn "
                       "left join jxc_user u on u.u_sn=d.u_sn where d.gl_djh=? limit 1"),
        billNo);
}

}  // namespace jxc
