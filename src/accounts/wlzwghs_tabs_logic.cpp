#include "wlzwghs_tabs_logic.h"

#include "account_side_logic.h"
#include "shortcode.h"

namespace jxc {

QString ContainsPattern(const QString& text) {
    return QLatin1Char('%') + SanitizeSqlText(text.trimmed()) + QLatin1Char('%');
}

bool HasSearchText(const QString& pattern) {
    return pattern != QLatin1String("%%");
}

namespace {

// The goods condition of tab 3 and its parameters, empty when no goods text is given.
QString goodsCondition(const QString& goods, Params* params) {
    const QString g = goods.trimmed();
    if (g.isEmpty()) return {};
    const QString like = ContainsPattern(g);
    *params << like << like << like;
    return QStringLiteral(" and (b.g_name like ? or b.g_jm like ? or b.g_sn like ?)");
}

}  // namespace

namespace {

// The movement rows of tab 2, both views alike (the summary sums them per goods item, the
// list shows them): the period's purchase receipts and purchase returns of the suppliers
// whose code, short code or name contains text, or of the one supplier taken (code); goods
// disabled and the discount item left out. The condition on movement rows "c"; a sale or
// customer return keeps its customer's code in the same column and is never one of them.
QString supplyRows(const QString& text, const QString& from, const QString& to, const QString& code,
                   Params* params) {
    *params = {from, to};
    QString who;
    if (code.isEmpty()) {
        const QString like = ContainsPattern(text);
        who = QStringLiteral(
            "c.ghs_sn in (select d.ghs_sn from jxc_ghsxx d where d.ghs_sn like ? or "
            "d.ghs_jm like ? or d.ghs_name like ?)");
        *params << like << like << like;
    } else {
        who = QStringLiteral("c.ghs_sn=?");
        *params << code;
    }
    // The flag and goods terms test the rows read by partner and date ("+": no index).
    return QStringLiteral("+c.gl_flag in ('cj','ct') and c.gl_kdrq>=? and c.gl_kdrq<=? and ") +
           who +
           QStringLiteral(
               " and +c.g_sn in (select g_sn from jxc_goods where g_sn<>'00000000' and "
               "g_jy=0)");
}

}  // namespace

QString SupplierSupplySummarySql(const QString& text, const QString& from, const QString& to,
                                 Params* params, const QString& code) {
    // Summed per goods item over the rows, then joined to the goods.
    return QStringLiteral(
               "select a.g_sn,a.g_name,a.g_jm,a.dw_name,a.gg_name,a.color_name,a.g_sccs,a.g_bz,"
               "a.g_kc,b.sl,b.zje,b.rq from (select c.g_sn,max(c.gl_kdrq) as rq,"
               "round(sum(c.gl_sl),4) as sl,round(sum(c.gl_zje),4) as zje from jxc_goodslist c "
               "where ") +
           supplyRows(text, from, to, code, params) +
           QStringLiteral(" group by c.g_sn) b join jxc_goods a on a.g_sn=b.g_sn order by a.g_sn");
}

QString SupplierSupplyListSql(const QString& text, const QString& from, const QString& to,
                              Params* params, const QString& code) {
    // Sorted after the read: ordered by the key itself the planner would walk the whole
    // table in key order instead of the supplier's rows of the period.
    return QStringLiteral(
               "select c.*,b.j_note from jxc_goodslist c left join jxc_jhd b on "
               "c.gl_djh=b.j_sn where ") +
           supplyRows(text, from, to, code, params) + QStringLiteral(" order by c.id+0");
}

QString SupplierGoodsSalesSummarySql(const QString& text, const QString& goods, const QString& from,
                                     const QString& to, Params* params, const QString& code) {
    const QString like = ContainsPattern(text);
    QString who = QStringLiteral("(c.ghs_name like ? or c.ghs_jm like ? or c.ghs_sn like ?)");
    *params = {like, like, like, from, to};
    if (!code.isEmpty()) {
        who = QStringLiteral("c.ghs_sn=?");
        *params = {code, from, to};
    }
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
               "max(b.g_kc) as gkc from jxc_ghsxx c "
               "join jxc_goods b on b.ghs_sn=c.ghs_sn" JXC_FIRST_GHS("c")
               " join jxc_goodslist a on a.g_sn=b.g_sn "
               "where %W and +a.gl_flag in ('xs','xt') and a.gl_kdrq>=? and a.gl_kdrq<=?")
               .replace(QStringLiteral("%W"), who) +
           g + QStringLiteral(" group by a.g_sn order by a.g_sn");
}

QString SupplierGoodsSalesListSql(const QString& text, const QString& goods, const QString& from,
                                  const QString& to, Params* params, const QString& code) {
    const QString like = ContainsPattern(text);
    QString who = QStringLiteral("(c.ghs_name like ? or c.ghs_jm like ?)");
    *params = {like, like, from, to};
    if (!code.isEmpty()) {
        who = QStringLiteral("c.ghs_sn=?");
        *params = {code, from, to};
    }
    const QString g = goodsCondition(goods, params);
    // The suppliers lead, then their goods, then each item's rows by goods and date.
    return QStringLiteral(
               "select a.*,c.ghs_name as ghsname,c.ghs_jm as ghsjm,"
               "iif(a.gl_zje<>0,round(a.gl_lr/a.gl_zje*100,2),0) as lrl "
               "from jxc_ghsxx c cross join jxc_goods b on b.ghs_sn=c.ghs_sn" JXC_FIRST_GHS("c")
               " cross join jxc_goodslist a on a.g_sn=b.g_sn "
               "where %W and +a.gl_flag in ('xs','xt') and a.gl_kdrq>=? and a.gl_kdrq<=?")
               .replace(QStringLiteral("%W"), who) +
           g + QStringLiteral(" order by a.gl_kdrq desc,a.id desc");
}

namespace {

// The sales or customer-return total per main supplier of the goods. The lines carry no
// date, so the rows are reached one of two ways: from the matching suppliers' goods to
// their lines and bills (cheap for a few suppliers, whatever the period), or from the
// period's bills by the date index to their lines and goods (cheap for a short period,
// whatever the suppliers). byPeriod picks the second; CROSS JOIN fixes the order and "+"
// keeps the other way's index out.
QString goodsTotal(const char* name, const char* header, const char* lines, const char* date,
                   const char* amount, bool byPeriod) {
    const QString d = QLatin1String(date);
    const QString body =
        byPeriod ? QStringLiteral(
                       "from %1 w cross join %2 x on x.gl_djh=w.gl_djh "
                       "cross join jxc_goods g on g.g_sn=x.g_sn "
                       "where w.%3>=? and w.%3<=? and +g.ghs_sn in (select ghs_sn from s)")
                 : QStringLiteral(
                       "from jxc_goods g cross join %2 x on x.g_sn=g.g_sn "
                       "cross join %1 w on w.gl_djh=x.gl_djh "
                       "where g.ghs_sn in (select ghs_sn from s) and +w.%3>=? and "
                       "+w.%3<=?");
    return QStringLiteral("%1 as (select g.ghs_sn,sum(x.%2) as je ")
               .arg(QLatin1String(name), QLatin1String(amount)) +
           body.arg(QLatin1String(header), QLatin1String(lines), d) +
           QStringLiteral(" group by g.ghs_sn)");
}

// Whether the period's bills of the header table are a smaller share of all its bills than
// the matching suppliers' goods are of all goods. The period's bills are counted through
// the date index only up to the number that decides, all bills estimated by the highest id.
bool periodIsNarrower(const char* header, const char* date, double goodsShare, const QString& from,
                      const QString& to) {
    const double bills =
        GetFirstValue(
            QStringLiteral("select coalesce(max(id),0) from %1").arg(QLatin1String(header)))
            .toDouble();
    if (bills <= 0) return false;
    const qint64 enough = qint64(goodsShare * bills) + 1;
    const double inPeriod =
        GetFirstValue(QStringLiteral("select count(*) from (select 1 from %1 where %2>=? and "
                                     "%2<=? limit ?)")
                          .arg(QLatin1String(header), QLatin1String(date)),
                      {from, to, enough})
            .toDouble();
    return inPeriod < enough;
}

}  // namespace

QString SupplierAccountTab4Sql(const QString& text, const QString& from, const QString& to,
                               Params* params, SalesRoute route, const QString& code) {
    const QString like = ContainsPattern(text);
    // The share of the goods whose main supplier matches.
    const double goods = GetFirstValue(QStringLiteral("select count(*) from jxc_goods")).toDouble();
    const double matching =
        code.isEmpty()
            ? GetFirstValue(QStringLiteral("select count(*) from jxc_goods where ghs_sn in "
                                           "(select ghs_sn from jxc_ghsxx where ghs_name like ? "
                                           "or ghs_jm like ?)"),
                            {like, like})
                  .toDouble()
            : GetFirstValue(QStringLiteral("select count(*) from jxc_goods where ghs_sn=?"), {code})
                  .toDouble();
    const double share = goods > 0 ? matching / goods : 0;
    const bool salesByPeriod = route == SalesRoute::Auto
                                   ? periodIsNarrower("jxc_lsxsd", "ls_xsrq", share, from, to)
                                   : route == SalesRoute::ByPeriod;
    const bool returnsByPeriod = route == SalesRoute::Auto
                                     ? periodIsNarrower("jxc_xsthd", "th_xsrq", share, from, to)
                                     : route == SalesRoute::ByPeriod;
    *params = {like, like, from, to, from, to, from, to, from, to, from, to};
    QString who = QStringLiteral("(ghs_name like ? or ghs_jm like ?)");
    if (!code.isEmpty()) {
        who = QStringLiteral("ghs_sn=?");
        *params = {code, from, to, from, to, from, to, from, to, from, to};
    }
    // The matching suppliers are read once; each total is summed per supplier over the
    // period through the supplier and date indexes and joined to the supplier rows.
    return QStringLiteral("with s as (select ghs_sn,ghs_name,ghs_jm from jxc_ghsxx b where ") +
           who + QStringLiteral(JXC_FIRST_GHS("b") "),") +
           goodsTotal("xs", "jxc_lsxsd", "jxc_lsxssp", "ls_xsrq", "ls_zhje", salesByPeriod) +
           QLatin1Char(',') +
           goodsTotal("xt", "jxc_xsthd", "jxc_xsthsp", "th_xsrq", "th_zje", returnsByPeriod) +
           QStringLiteral(
               ",cg as (select ghs_sn,sum(j_yfje) as yf,sum(j_sfje) as sf from jxc_jhd "
               "where ghs_sn in (select ghs_sn from s) and j_jhrq>=? and j_jhrq<=? "
               "group by ghs_sn),"
               "th as (select ghs_sn,sum(th_yfje) as yf,sum(th_sfje) as sf from jxc_thd "
               "where ghs_sn in (select ghs_sn from s) and th_thrq>=? and th_thrq<=? "
               "group by ghs_sn),"
               "fk as (select ghs_sn,sum(gf_fkje) as je from jxc_ghsfk "
               "where ghs_sn in (select ghs_sn from s) and gf_fkrq>=? and gf_fkrq<=? "
               "group by ghs_sn),"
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
                            Params* params, const QString& code) {
    const QString like = ContainsPattern(text);
    *params = {like, like, like, from, to, like, like, like, from, to};
    if (!code.isEmpty()) *params = {code, from, to, code, from, to};
    // The rows of the matching suppliers, the supplier's name and short code by sub-select
    // (a row is listed once even where two suppliers share its code). Payments are read by
    // the supplier-and-date index. The money journal has a supplier index and a date index:
    // a search text reads the matching suppliers' rows ("+" keeps the date index out), no
    // text the period's rows ("+" keeps the supplier index out).
    const bool bySupplier = !text.trimmed().isEmpty() || !code.isEmpty();
    const QString matching =
        code.isEmpty() ? QStringLiteral(
                             "a.ghs_sn in (select ghs_sn from jxc_ghsxx where ghs_name like ? or "
                             "ghs_jm like ? or ghs_sn like ?)")
                       : QStringLiteral("a.ghs_sn=?");
    const QString names = QStringLiteral(
        "(select ghs_jm from jxc_ghsxx where ghs_sn=a.ghs_sn order by id limit 1) as ghs_jm,"
        "(select ghs_name from jxc_ghsxx where ghs_sn=a.ghs_sn order by id limit 1) as ghs_name,"
        "a.ghs_sn");
    return QStringLiteral(
               "select a.gl_djh,a.xj_rq,a.xj_dlx,a.u_name,a.a_name,a.xj_note,a.ck_name,"
               "round(-1*a.xj_je,4) as je,%1 from jxc_xjyh a where %2%3 and %4a.xj_rq>=? and "
               "%4a.xj_rq<=? and (a.gl_djh like 'GF%' or a.gl_djh like 'CJ%' "
               "or a.gl_djh like 'CT%') and a.ghs_name<>'' "
               "union all select a.gf_sn,a.gf_fkrq,'付款单付款',c.u_name,a.a_name,a.gf_note,'',"
               "round(-1*a.gf_fkje,4),%1 from jxc_ghsfk a left join jxc_user c on a.u_sn=c.u_sn "
               "where %3 and a.gf_fkrq>=? and a.gf_fkrq<=? and coalesce(a.gf_je,0)=0 "
               "order by 2 desc,1 desc")
        .arg(names, bySupplier ? QString() : QStringLiteral("+"), matching,
             bySupplier ? QStringLiteral("+") : QString());
}

QString SupplierEventsSql(const QString& from, const QString& to, Params* params) {
    *params = {from, to, from, to};
    return QStringLiteral(
        "select a.j_sn as djh,a.ghs_sn,b.ghs_name,b.ghs_jm,a.ck_sn,d.ck_name,a.j_jhrq as rq,"
        "a.j_yfje as yfje,a.j_sfje as sfje,round(a.j_yfje-a.j_sfje,4) as wfje,"
        "a.j_yhje as yhje,'采购进货' as zflx,a.u_sn,c.u_name,a.a_name,a.j_note as dnote "
        "from jxc_jhd a join jxc_ghsxx b on a.ghs_sn=b.ghs_sn" JXC_FIRST_GHS("b") " "
        "left join jxc_user c on a.u_sn=c.u_sn left join jxc_ckxx d on a.ck_sn=d.ck_sn "
        "where a.j_jhrq>=? and a.j_jhrq<=? "
        "union all select a.gl_djh,a.ghs_sn,b.ghs_name,b.ghs_jm,a.ck_sn,d.ck_name,a.th_thrq,"
        "a.th_yfje,a.th_sfje,round(a.th_yfje-a.th_sfje,4),0,'采购退货',a.u_sn,c.u_name,"
        "a.a_name,a.th_note from jxc_thd a join jxc_ghsxx b on a.ghs_sn=b.ghs_sn" JXC_FIRST_GHS("b")
        " left join jxc_user c on a.u_sn=c.u_sn left join jxc_ckxx d on a.ck_sn=d.ck_sn "
        "where a.th_thrq>=? and a.th_thrq<=? "
        "order by rq desc,djh desc");
}

}  // namespace jxc
