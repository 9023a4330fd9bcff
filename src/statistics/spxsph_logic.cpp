/*
 * Builds the SQL text of the sales rankings, the slow movers and the goods picker, and fills the
 * values bound to it. Most rankings sum the movement rows per goods item in a subquery and then
 * join the goods table. The builders that take a Params list clear it, then append text and values
 * step by step, so the nth value must belong to the nth question mark; moving a piece of SQL means
 * moving its values too.
 */
#include "spxsph_logic.h"

#include "shortcode.h"

namespace jxc {

namespace {

// The goods key on the columns of alias: the goods item taken, or the text contained in
// its code, short code or name.
QString goodsCondition(const QString& alias, const SpxsphInput& in, Params* params) {
    // A taken code returns before goodsText is read, so leftover text cannot narrow the result
    // further.
    if (!in.goodsCode.isEmpty())
        return StatEqualsCondition(alias + QStringLiteral(".g_sn"), in.goodsCode, params);
    return StatContainsCondition({alias + QStringLiteral(".g_sn"), alias + QStringLiteral(".g_jm"),
                                  alias + QStringLiteral(".g_name")},
                                 in.goodsText, params);
}

// The movement rows of the flags in the period, summed per goods item (the columns given),
// in the warehouse when one is chosen; the goods text on the movement rows when given.
QString perGoods(const QString& flags, const QString& sums, const SpxsphInput& in, bool textOnRows,
                 Params* params) {
    // Grouping inside the subquery leaves at most one row per goods item, so joining it to the
    // goods table, or to a second such subquery, cannot multiply the sums.
    QString sql = QStringLiteral("(select a.g_sn,") + sums + QStringLiteral(" from ") +
                  StatMovementRows() + QStringLiteral(" where a.gl_flag in (") + flags +
                  QStringLiteral(") and a.gl_kdrq between ? and ?");
    *params << in.period.from << in.period.to;
    sql += StatEqualsCondition(QStringLiteral("a.ck_sn"), in.warehouseCode, params);
    if (textOnRows) sql += goodsCondition(QStringLiteral("a"), in, params);
    return sql + QStringLiteral(" group by a.g_sn)");
}

const QString kSalesSums =
    QStringLiteral("sum(a.gl_sl) as xssl,sum(a.gl_zje) as xsje,sum(a.gl_lr) as xslr");

// The ranked goods: enabled, not the discount goods, the text in code, short code or name.
QString rankedGoods(const SpxsphInput& in, Params* params) {
    // A null g_jy counts as enabled. The test reads the goods table under the alias g, so the
    // calling query must join it by that name.
    return QStringLiteral(" where coalesce(g.g_jy,0)=0 and g.g_sn<>'00000000'") +
           goodsCondition(QStringLiteral("g"), in, params);
}

}  // namespace

QString SpxsphBasicSql(const SpxsphInput& in, Params* params) {
    params->clear();
    // The inner join keeps only goods with a sale or return row in the period; stock alone does
    // not bring an item into the ranking.
    QString sql = QStringLiteral("select g.g_sn,g.g_name,g.g_kc,s.xssl,s.xsje,s.xslr,") +
                  StatMargin(QStringLiteral("s.xslr"), QStringLiteral("s.xsje")) +
                  QStringLiteral(" as lrl from ") +
                  perGoods(QStringLiteral("'xs','xt'"), kSalesSums, in, false, params) +
                  QStringLiteral(" s join jxc_goods g on g.g_sn=s.g_sn");
    sql += rankedGoods(in, params);
    return sql + QStringLiteral(" order by s.xssl desc,g.g_sn");
}

QString SpxsphClassSql(const SpxsphInput& in, Params* params) {
    params->clear();
    // The class is an inner join too, so goods whose gc_sn matches no class row do not appear in
    // this ranking.
    QString sql = QStringLiteral("select g.g_sn,g.g_name,c.gc_name,s.xssl,s.xsje,g.g_kc,s.xslr,") +
                  StatMargin(QStringLiteral("s.xslr"), QStringLiteral("s.xsje")) +
                  QStringLiteral(" as lrl from ") +
                  perGoods(QStringLiteral("'xs','xt'"), kSalesSums, in, false, params) +
                  QStringLiteral(
                      " s join jxc_goods g on g.g_sn=s.g_sn join jxc_goodsclass c on "
                      "c.gc_sn=g.gc_sn");
    sql += rankedGoods(in, params);
    sql += StatClassCondition(QStringLiteral("g"), in.classCode, params);
    return sql + QStringLiteral(" order by s.xssl desc,g.g_sn");
}

QString SpxsphItemSql(ItemRanking by, const StatPeriod& period, const QString& goods,
                      Params* params) {
    params->clear();
    const QString t = SanitizeSqlText(goods.trimmed());
    const bool byName = by == ItemRanking::ByName;
    // The group column is one of these three fixed texts and never user input, which is why it may
    // be put into the SQL with arg() while the goods text is bound.
    const QString group = by == ItemRanking::ByType     ? QStringLiteral("k.kt_name")
                          : by == ItemRanking::ByRegion ? QStringLiteral("k.z_name")
                                                        : QStringLiteral("a.ghs_name");
    QString sql = byName ? QStringLiteral("select max(a.ghs_name) as khname,")
                         : QStringLiteral("select %1 as kt_name,").arg(group);
    sql += QStringLiteral("sum(a.gl_sl) as xssl,sum(a.gl_zje) as xsje");
    if (byName)
        sql += QStringLiteral(",sum(a.gl_lr) as xslr,") +
               StatMargin(QStringLiteral("sum(a.gl_lr)"), QStringLiteral("sum(a.gl_zje)")) +
               QStringLiteral(" as lrl");
    sql += QStringLiteral(" from jxc_goodslist a");
    // Type and region are read from the customer record, so those rankings join it and drop rows
    // whose customer code has no record. The ranking by name uses the name on the movement row and
    // keeps them.
    if (!byName) sql += QStringLiteral(" join jxc_khxx k on k.kh_sn=a.ghs_sn");
    // The item by its exact code or by the goods named exactly so (several goods of that
    // name add up), its rows through the index led by the goods code.
    sql += QStringLiteral(
               " where a.g_sn in (select ? union select g_sn from jxc_goods where "
               "g_name=?) and a.gl_kdrq between ? and ? and +a.gl_flag in ('xs','xt') "
               "group by %1 order by xssl desc,%1")
               .arg(group);
    *params << t << t << period.from << period.to;
    return sql;
}

QString SpxsphPairsSql(const SpxsphInput& in, Params* params) {
    params->clear();
    QString sql = QStringLiteral(
                      "select a.g_sn as gsn,max(a.g_name) as gname,max(a.ghs_name) as khname,"
                      "sum(a.gl_sl) as xssl,sum(a.gl_zje) as xsje,sum(a.gl_lr) as xslr,") +
                  StatMargin(QStringLiteral("sum(a.gl_lr)"), QStringLiteral("sum(a.gl_zje)")) +
                  QStringLiteral(" as lrl,a.ghs_sn from ") + StatMovementRowsByDate() +
                  QStringLiteral(" where a.gl_flag in ('xs','xt') and a.gl_kdrq between ? and ?");
    *params << in.period.from << in.period.to;
    // The condition sits on the movement rows because jxc_goods is not joined here; the enabled
    // and discount tests of the other rankings are not part of this query.
    sql += goodsCondition(QStringLiteral("a"), in, params);
    // The pair of codes, not the codes written one after the other: "1"+"23" and "12"+"3"
    // are two pairs.
    return sql + QStringLiteral(" group by a.g_sn,a.ghs_sn order by xssl desc,gsn,a.ghs_sn");
}

QString SpxsphSlowSql(const SpxsphInput& in, Params* params) {
    params->clear();
    // zzbl is the sold share of what was available: bought 60, in stock 40, sold 25 gives
    // 25*100.0/100 = 25. Bought 10 with a stock of -10 would divide by zero and gives 0 instead.
    // Both subqueries bind the same values, so it does not matter which perGoods call C++
    // evaluates first; if they ever differ, build them in separate statements.
    QString sql = QStringLiteral(
                      "select g.g_sn,g.g_name,p.cgsl,q.xssl,g.g_kc,case when "
                      "round(p.cgsl+coalesce(g.g_kc,0),4)=0 then 0 else "
                      "round(q.xssl*100.0/(p.cgsl+coalesce(g.g_kc,0)),2) end as zzbl from ") +
                  perGoods(QStringLiteral("'cj','ct'"), QStringLiteral("sum(a.gl_sl) as cgsl"), in,
                           true, params) +
                  QStringLiteral(" p join ") +
                  perGoods(QStringLiteral("'xs','xt'"), QStringLiteral("sum(a.gl_sl) as xssl"), in,
                           true, params) +
                  QStringLiteral(
                      " q on q.g_sn=p.g_sn join jxc_goods g on g.g_sn=p.g_sn where "
                      "coalesce(g.g_jy,0)=0 and g.g_sn<>'00000000' order by zzbl,g.g_sn");
    return sql;
}

QString SpxsphPickerSql() {
    return QStringLiteral(
        "select g.g_sn,g.g_name,g.g_jm,c.gc_name,g.dw_name,g.gg_name,g.color_name,g.g_bz from "
        "jxc_goods g left join jxc_goodsclass c on c.gc_sn=g.gc_sn where coalesce(g.g_jy,0)=0 "
        "and g.g_sn<>'00000000' order by g.g_sn");
}

}  // namespace jxc
