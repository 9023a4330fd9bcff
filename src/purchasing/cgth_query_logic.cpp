#include "cgth_query_logic.h"

#include "bill_logic.h"
#include "shortcode.h"

namespace jxc {

namespace {

// Returns whose number, supplier name or supplier short code holds the key, in the
// period: header alias d, supplier alias e.
QString ReturnsFound(const ReturnQuery& q, Params* params) {
    const QString key = QueryKeyCondition(
        q, QStringLiteral("d.ghs_sn"),
        {QStringLiteral("d.gl_djh"), QStringLiteral("e.ghs_name"), QStringLiteral("e.ghs_jm")},
        params);
    *params << q.date1 << q.date2;
    return key + QStringLiteral(" and d.th_thrq>=? and d.th_thrq<=?") +
           QueryFilters(q, QStringLiteral("d."), params);
}

}  // namespace

QString ReturnBillsSql(const ReturnQuery& query, Params* params) {
    params->clear();
    // Left joins: a return whose supplier, warehouse or handler was deleted still shows.
    return QStringLiteral(
               "select d.*,round(coalesce(d.th_yfje,0)-coalesce(d.th_sfje,0),4) as wfje,"
               "-1*d.th_yfje as yfje,-1*d.th_sfje as sfje,e.ghs_name,e.ghs_jm,c.ck_name,"
               "u.u_name,'采购退货' as gtype,0 as yhje from jxc_thd d "
               "left join jxc_ghsxx e on e.ghs_sn=d.ghs_sn "
               "left join jxc_ckxx c on c.ck_sn=d.ck_sn "
               "left join jxc_user u on u.u_sn=d.u_sn where ") +
           ReturnsFound(query, params) +
           // "+0": sorted after the read, so that the period is read by the date index.
           QStringLiteral(" order by d.id+0 desc");
}

QString ReturnBillLinesSql() {
    return QStringLiteral(
        "select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sccs,b.g_kc,b.g_bz "
        "from jxc_thsp a,jxc_goods b where a.g_sn=b.g_sn and a.gl_djh=? order by a.id");
}

QString ReturnGoodsSummarySql(const ReturnQuery& query, Params* params) {
    params->clear();
    // The period's bills lead (cross join), their lines read by number.
    return QStringLiteral(
               "select a.g_sn,a.g_name,a.dw_name,a.g_kc,a.gg_name,a.color_name,a.g_sccs,a.g_bz,"
               "b.sl,b.zje from jxc_goods a,(select c.g_sn,round(sum(c.th_sl),4) as sl,"
               "round(sum(c.th_zje),4) as zje from jxc_thd d cross join jxc_thsp c on "
               "c.gl_djh=d.gl_djh left join jxc_ghsxx e on e.ghs_sn=d.ghs_sn where ") +
           ReturnsFound(query, params) +
           QStringLiteral(" group by c.g_sn) b where a.g_sn=b.g_sn order by a.id");
}

QString ReturnGoodsMovementsSql() {
    // The goods item's rows lead: "+" keeps the kind off the index led by kind and date.
    return QStringLiteral(
        "select *,(-1*gl_sl) as sl,(-1*gl_zje) as zje from jxc_goodslist "
        "where +gl_flag='ct' and g_sn=? order by id");
}

QString ReturnMovementsSql(const ReturnQuery& query, Params* params) {
    params->clear();
    const QString key =
        QueryKeyCondition(query, QStringLiteral("ghs_sn"),
                          {QStringLiteral("gl_djh"), QStringLiteral("ghs_name")}, params);
    *params << query.date1 << query.date2;
    return QStringLiteral(
               "select *,(-1*gl_sl) as sl,(-1*gl_zje) as zje from jxc_goodslist "
               "where gl_flag='ct' and ") +
           key + QStringLiteral(" and gl_kdrq>=? and gl_kdrq<=?") +
           QueryFilters(query, QString(), params) + QStringLiteral(" order by id+0");
}

BillHeader PostedReturnHeader(const QString& billNo) {
    return ReadPostedHeader(
        QStringLiteral("select d.gl_djh,d.ghs_sn,e.ghs_name,d.ck_sn,c.ck_name,d.th_thrq,d.u_sn,"
                       "u.u_name,d.th_note,-1*coalesce(d.th_yfje,0),-1*coalesce(d.th_sfje,0) "
                       "from jxc_thd d left join jxc_ghsxx e on e.ghs_sn=d.ghs_sn "
                       "left join jxc_ckxx c on c.ck_sn=d.ck_sn "
                       "left join jxc_user u on u.u_sn=d.u_sn where d.gl_djh=? limit 1"),
        billNo);
}

}  // namespace jxc
