#include "wlzwghs_tabs_logic.h"

#include "shortcode.h"

namespace jxc {

namespace {

// The "contains" pattern of a search text: trimmed and cleaned as the boxes store it.
QString contains(const QString& text) {
    return QLatin1Char('%') + SanitizeSqlText(text.trimmed()) + QLatin1Char('%');
}

// The goods condition of tab 3 and its parameters, empty when no goods text is given.
QString goodsCondition(const QString& goods, Params* params) {
    const QString g = goods.trimmed();
    if (g.isEmpty()) return {};
    const QString like = contains(g);
    *params << like << like << like;
    return QStringLiteral(" and (b.g_name like ? or b.g_jm like ? or b.g_sn like ?)");
}

}  // namespace

QString SupplierSupplySummarySql(const QString& text, const QString& from, const QString& to,
                                 Params* params) {
    const QString like = contains(text);
    *params = {from, to, like, like, like};
    // Summed per goods item over the period's purchase rows of the matching suppliers,
    // then joined to the goods.
    return QStringLiteral(
        "select a.g_sn,a.g_name,a.g_jm,a.dw_name,a.gg_name,a.color_name,a.g_sccs,a.g_bz,"
        "a.g_kc,b.sl,b.zje,b.rq from (select c.g_sn,max(c.gl_kdrq) as rq,"
        "round(sum(c.gl_sl),4) as sl,round(sum(c.gl_zje),4) as zje from jxc_goodslist c "
        "where c.gl_flag in ('cj','ct') and c.gl_kdrq>=? and c.gl_kdrq<=? and c.ghs_sn in "
        "(select d.ghs_sn from jxc_ghsxx d where d.ghs_sn like ? or d.ghs_jm like ? or "
        "d.ghs_name like ?) group by c.g_sn) b join jxc_goods a on a.g_sn=b.g_sn "
        "where a.g_sn<>'00000000' and a.g_jy=0 order by a.g_sn");
}

QString SupplierSupplyListSql(const QString& text, const QString& from, const QString& to,
                              Params* params) {
    const QString like = contains(text);
    *params = {from, to, like, like};
    return QStringLiteral(
        "select a.*,b.j_note from jxc_goodslist a left join jxc_jhd b on a.gl_djh=b.j_sn "
        "where a.gl_kdrq>=? and a.gl_kdrq<=? and (a.ghs_sn like ? or a.ghs_name like ?) "
        // Sorted after the read: ordered by the key itself the planner would walk the
        // whole table in key order instead of the period through the date index.
        "order by a.id+0");
}

QString SupplierGoodsSalesSummarySql(const QString& text, const QString& goods, const QString& from,
                                     const QString& to, Params* params) {
    const QString like = contains(text);
    *params = {like, like, like, from, to};
    const QString g = goodsCondition(goods, params);
    // The main suppliers first, their goods, then the period's sale rows of those goods
    // by goods item and date.
    return QStringLiteral(
               "select a.g_sn,max(a.g_name) as gname,max(a.dw_name) as dwname,"
               "max(a.gg_name) as ggname,max(a.color_name) as colorname,"
               "round(sum(a.gl_sl),4) as xssl,round(sum(a.gl_zje),4) as xsje,"
               "round(sum(a.gl_lr),4) as xslr,iif(round(sum(a.gl_zje),4)<>0,"
               "round(sum(a.gl_lr)/sum(a.gl_zje)*100,2),0) as lrl,max(c.ghs_name) as ghsname,"
               "max(b.g_sccs) as gsccs,max(b.g_bz) as gbz,max(c.ghs_jm) as ghsjm,"
               "max(b.g_kc) as gkc from jxc_ghsxx c join jxc_goods b on b.ghs_sn=c.ghs_sn "
               "join jxc_goodslist a on a.g_sn=b.g_sn "
               "where (c.ghs_name like ? or c.ghs_jm like ? or c.ghs_sn like ?) "
               "and a.gl_flag in ('xs','xt') and a.gl_kdrq>=? and a.gl_kdrq<=?") +
           g + QStringLiteral(" group by a.g_sn order by a.g_sn");
}

QString SupplierGoodsSalesListSql(const QString& text, const QString& goods, const QString& from,
                                  const QString& to, Params* params) {
    const QString like = contains(text);
    *params = {like, like, from, to};
    const QString g = goodsCondition(goods, params);
    return QStringLiteral(
               "select a.*,c.ghs_name as ghsname,c.ghs_jm as ghsjm,"
               "iif(a.gl_zje<>0,round(a.gl_lr/a.gl_zje*100,2),0) as lrl "
               "from jxc_ghsxx c join jxc_goods b on b.ghs_sn=c.ghs_sn "
               "join jxc_goodslist a on a.g_sn=b.g_sn "
               "where (c.ghs_name like ? or c.ghs_jm like ?) "
               "and a.gl_flag in ('xs','xt') and a.gl_kdrq>=? and a.gl_kdrq<=?") +
           g + QStringLiteral(" order by a.gl_kdrq desc,a.id desc");
}

QString SupplierAccountTab4Sql(const QString& text, const QString& from, const QString& to,
                               Params* params) {
    const QString like = contains(text);
    *params = {like, like, from, to, from, to, from, to, from, to, from, to};
    // The matching suppliers are read once; each total is summed per supplier over the
    // period through the supplier and date indexes and joined to the supplier rows.
    return QStringLiteral(
        "with s as (select ghs_sn,ghs_name,ghs_jm from jxc_ghsxx "
        "where ghs_name like ? or ghs_jm like ?),"
        "xs as (select g.ghs_sn,sum(x.ls_zhje) as je from jxc_goods g "
        "join jxc_lsxssp x on x.g_sn=g.g_sn join jxc_lsxsd w on w.gl_djh=x.gl_djh "
        "where g.ghs_sn in (select ghs_sn from s) and w.ls_xsrq>=? and w.ls_xsrq<=? "
        "group by g.ghs_sn),"
        "xt as (select g.ghs_sn,sum(x.th_zje) as je from jxc_goods g "
        "join jxc_xsthsp x on x.g_sn=g.g_sn join jxc_xsthd w on w.gl_djh=x.gl_djh "
        "where g.ghs_sn in (select ghs_sn from s) and w.th_xsrq>=? and w.th_xsrq<=? "
        "group by g.ghs_sn),"
        "cg as (select ghs_sn,sum(j_yfje) as yf,sum(j_sfje) as sf from jxc_jhd "
        "where ghs_sn in (select ghs_sn from s) and j_jhrq>=? and j_jhrq<=? group by ghs_sn),"
        "th as (select ghs_sn,sum(th_yfje) as yf,sum(th_sfje) as sf from jxc_thd "
        "where ghs_sn in (select ghs_sn from s) and th_thrq>=? and th_thrq<=? group by ghs_sn),"
        "fk as (select ghs_sn,sum(gf_fkje) as je from jxc_ghsfk "
        "where ghs_sn in (select ghs_sn from s) and gf_fkrq>=? and gf_fkrq<=? group by ghs_sn),"
        "t as (select s.ghs_sn,s.ghs_name,s.ghs_jm,round(coalesce(xs.je,0),4) as xsje,"
        "round(coalesce(xt.je,0),4) as xsthje,"
        "round(coalesce(cg.yf,0)+coalesce(th.yf,0),4) as jhje,"
        "round(coalesce(cg.sf,0)+coalesce(th.sf,0)+coalesce(fk.je,0),4) as sfje "
        "from s left join xs on xs.ghs_sn=s.ghs_sn left join xt on xt.ghs_sn=s.ghs_sn "
        "left join cg on cg.ghs_sn=s.ghs_sn left join th on th.ghs_sn=s.ghs_sn "
        "left join fk on fk.ghs_sn=s.ghs_sn) "
        "select ghs_sn,ghs_name,ghs_jm,xsje,xsthje,round(xsje-xsthje,4) as xshjje,jhje,"
        "jhje as ysje,sfje,round(jhje-sfje,4) as qkje from t order by ghs_sn");
}

QString SupplierPaymentsSql(const QString& text, const QString& from, const QString& to,
                            Params* params) {
    const QString like = contains(text);
    *params = {from, to, like, like, like, from, to, like, like, like};
    return QStringLiteral(
        "select a.gl_djh,a.xj_rq,a.xj_dlx,a.u_name,a.a_name,a.xj_note,"
        "round(-1*a.xj_je,4) as je,b.ghs_jm,b.ghs_name,b.ghs_sn "
        "from jxc_xjyh a join jxc_ghsxx b on a.ghs_sn=b.ghs_sn "
        "where a.xj_rq>=? and a.xj_rq<=? and (a.gl_djh like 'GF%' or a.gl_djh like 'CJ%' "
        "or a.gl_djh like 'CT%') and a.ghs_name<>'' "
        "and (b.ghs_name like ? or b.ghs_jm like ? or b.ghs_sn like ?) "
        "union all select a.gf_sn,a.gf_fkrq,'付款单付款',c.u_name,a.a_name,a.gf_note,"
        "round(-1*a.gf_fkje,4),b.ghs_jm,b.ghs_name,b.ghs_sn "
        "from jxc_ghsfk a join jxc_ghsxx b on a.ghs_sn=b.ghs_sn "
        "left join jxc_user c on a.u_sn=c.u_sn "
        "where a.gf_fkrq>=? and a.gf_fkrq<=? and coalesce(a.gf_je,0)=0 "
        "and (b.ghs_name like ? or b.ghs_jm like ? or b.ghs_sn like ?) "
        "order by 2 desc,1 desc");
}

QString SupplierEventsSql(const QString& from, const QString& to, Params* params) {
    *params = {from, to, from, to};
    return QStringLiteral(
        "select a.j_sn as djh,a.ghs_sn,b.ghs_name,b.ghs_jm,a.ck_sn,d.ck_name,a.j_jhrq as rq,"
        "a.j_yfje as yfje,a.j_sfje as sfje,round(a.j_yfje-a.j_sfje,4) as wfje,"
        "a.j_yhje as yhje,'采购进货' as zflx,a.u_sn,c.u_name,a.a_name,a.j_note as dnote "
        "from jxc_jhd a join jxc_ghsxx b on a.ghs_sn=b.ghs_sn "
        "left join jxc_user c on a.u_sn=c.u_sn left join jxc_ckxx d on a.ck_sn=d.ck_sn "
        "where a.j_jhrq>=? and a.j_jhrq<=? "
        "union all select a.gl_djh,a.ghs_sn,b.ghs_name,b.ghs_jm,a.ck_sn,d.ck_name,a.th_thrq,"
        "a.th_yfje,a.th_sfje,round(a.th_yfje-a.th_sfje,4),0,'采购退货',a.u_sn,c.u_name,"
        "a.a_name,a.th_note from jxc_thd a join jxc_ghsxx b on a.ghs_sn=b.ghs_sn "
        "left join jxc_user c on a.u_sn=c.u_sn left join jxc_ckxx d on a.ck_sn=d.ck_sn "
        "where a.th_thrq>=? and a.th_thrq<=? "
        "order by rq desc,djh desc");
}

}  // namespace jxc
