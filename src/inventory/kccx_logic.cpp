/*
 * Builds the SQL text of the stock queries together with the values bound to it, and runs two
 * small lookups itself. Placeholders are positional, so every builder must append to params in the
 * order in which its question marks appear in the finished text. StockQuerySql, StockSearchSql and
 * MovementSummarySql clear params first; StockFilterConditions and textCondition only append, so
 * that they can extend a statement already begun. A condition that is left out must leave out its
 * value too.
 */
#include "kccx_logic.h"

#include <QSqlQuery>

#include "shortcode.h"

namespace jxc {

namespace {

// Both spellings lead to the statement without a bound ck_sn, so "-1" never reaches the database
// as a warehouse key.
bool allWarehouses(const QString& key) {
    return key.isEmpty() || key == QLatin1String("-1");
}

QString containing(const QString& text) {
    return QStringLiteral("%") + text + QStringLiteral("%");
}

// " and (code, short code or name contains t)" for a cleaned, non-empty text.
QString textCondition(const QString& alias, const QString& typed, Params* params) {
    // The emptiness test comes after the cleaning: a text that is blank or loses all its
    // characters gives neither condition nor values, so the number of placeholders still agrees
    // with params.
    const QString t = SanitizeSqlText(typed.trimmed());
    if (t.isEmpty()) return QString();
    *params << containing(t) << containing(t) << containing(t);
    return QStringLiteral(" and (%1.g_sn like ? or %1.g_jm like ? or %1.g_name like ?)").arg(alias);
}

}  // namespace

// Does not clear params, because StockQuerySql may already have bound the warehouse. The statement
// it is added to must already have a where clause and use the aliases a and b.
QString StockFilterConditions(const StockFilter& filter, Params* params) {
    QString sql;
    if (!filter.classCode.isEmpty()) {
        // Prefix match, so a class brings its subclasses along: "01" binds "01%", which finds both
        // "01" and "0102".
        sql += QStringLiteral(" and a.gc_sn like ?");
        *params << QString(filter.classCode + QStringLiteral("%"));
    }
    sql += textCondition(QStringLiteral("a"), filter.text, params);
    // Rounding to four decimals makes a tiny remainder of summed fractions, such as 0.00000001,
    // count as zero stock.
    if (filter.hideZero) sql += QStringLiteral(" and round(b.kcsl,4)<>0");
    if (!filter.showDisabled) sql += QStringLiteral(" and a.g_jy=0");
    return sql;
}

// Both branches deliver the same column names, so the shared conditions and the reader of the
// result need not know which one was used. The joins are inner ones: goods without a row in
// jxc_kcsp do not appear.
QString StockQuerySql(const StockFilter& filter, Params* params) {
    params->clear();
    QString sql;
    if (allWarehouses(filter.warehouse)) {
        // Weighted average: 3 pieces at 10 and 1 at 20 give zcbj 50 and kcsl 4, hence 12.5. The
        // 0.0005 added before rounding lifts a quotient such as 2.0046 to 2.0051, which becomes
        // 2.01. Totals of zero or below take g_jj, which also avoids dividing by zero.
        sql = QStringLiteral(
            "select a.*,b.kcsl,b.xssl,b.cbjj,b.cbjj*b.kcsl as kczje,a.g_sj*b.kcsl as xszje "
            "from jxc_goods a join (select s.g_sn,s.kcsl,s.xssl,"
            "case when round(s.kcsl,4)>0 then round(s.zcbj/s.kcsl+0.0005,2) else g.g_jj end "
            "as cbjj from (select g_sn,sum(kc_sl) as kcsl,sum(kc_xssl) as xssl,"
            "sum(kc_sl*kc_cbj) as zcbj from jxc_kcsp where g_sn<>'00000000' group by g_sn) s "
            "join jxc_goods g on g.g_sn=s.g_sn) b on a.g_sn=b.g_sn "
            "where a.g_sn<>'00000000'");
    } else {
        // There is no grouping here, so each stock row of the warehouse gives one result row with
        // its own stored cost.
        sql = QStringLiteral(
            "select a.*,b.kcsl,b.xssl,b.cbjj,b.cbjj*b.kcsl as kczje,a.g_sj*b.kcsl as xszje "
            "from jxc_goods a join (select g_sn,kc_sl as kcsl,kc_xssl as xssl,kc_cbj as cbjj "
            "from jxc_kcsp where ck_sn=?) b on a.g_sn=b.g_sn where a.g_sn<>'00000000'");
        *params << filter.warehouse;
    }
    // The warehouse's question mark stands inside the join, before the where clause, so its value
    // has to be bound before the filter values are added here.
    return sql + StockFilterConditions(filter, params) + QStringLiteral(" order by a.g_sn");
}

// One statement serves both cases: the warehouse only narrows the rows before they are summed.
// Unlike StockQuerySql, a negative total is divided as well: a quantity of -2 with a cost sum of
// -20 gives an average of 10.
QString StockSearchSql(const StockSearch& search, Params* params) {
    params->clear();
    QString sql = QStringLiteral(
        "select a.*,b.kcsl,b.xssl,b.cbjj,b.cbjj*b.kcsl as kczje,a.g_sj*b.kcsl as xszje "
        "from jxc_goods a join (select g_sn,kcsl,xssl,case when round(kcsl,4)<>0 then "
        "round(zcbj/kcsl+0.0005,2) else 0 end as cbjj from (select g_sn,sum(kc_sl) as kcsl,"
        "sum(kc_xssl) as xssl,sum(kc_sl*kc_cbj) as zcbj from jxc_kcsp");
    if (!allWarehouses(search.warehouse)) {
        sql += QStringLiteral(" where ck_sn=?");
        *params << search.warehouse;
    }
    sql += QStringLiteral(" group by g_sn)) b on a.g_sn=b.g_sn where a.g_sn<>'00000000' and ");
    // One supplier's goods, or the goods of any supplier (goods without one are left out).
    if (search.supplierCode.isEmpty()) {
        // A null ghs_sn does not satisfy like, so such goods drop out even though the pattern
        // accepts every text.
        sql += QStringLiteral("a.ghs_sn like '%'");
    } else {
        sql += QStringLiteral("a.ghs_sn=?");
        *params << search.supplierCode;
    }
    // An operator cannot be a bound value, so it is pasted into the text and must be one of these.
    // Any other string, the empty one included, leaves out both the condition and the quantity.
    static const QStringList comparisons = {QStringLiteral("="), QStringLiteral(">="),
                                            QStringLiteral("<="), QStringLiteral("<>")};
    if (comparisons.contains(search.comparison)) {
        // The operator comes from the fixed list above, the quantity is bound.
        sql += QStringLiteral(" and round(b.kcsl,4)") + search.comparison + QStringLiteral("?");
        *params << search.quantity;
    }
    return sql + QStringLiteral(" order by a.g_sn");
}

// Each of the four joined parts binds the period once, so params holds eight dates, followed by
// three search patterns when a text was given. Goods without movement stay in the list with zeros.
QString MovementSummarySql(const QString& from, const QString& to, const QString& text,
                           Params* params) {
    params->clear();
    // One grouped sum per line table over the headers of the period.
    const auto part = [&](const char* alias, const char* lines, const char* header, const char* key,
                          const char* date, const char* qty, const char* amount) {
        *params << from << to;
        // Lines are summed per goods item before joining. Joined directly, 2 purchase lines and 3
        // sales lines of one item would form 6 rows and inflate both sums. Both ends of the period
        // are included.
        return QStringLiteral(
                   " left join (select b.g_sn,sum(b.%4) as sl,sum(b.%5) as je from %2 b "
                   "join %3 h on h.%6=b.%6 where h.%7>=? and h.%7<=? group by b.g_sn) %1 "
                   "on %1.g_sn=a.g_sn")
            .arg(QLatin1String(alias), QLatin1String(lines), QLatin1String(header),
                 QLatin1String(qty), QLatin1String(amount), QLatin1String(key),
                 QLatin1String(date));
    };
    // The key argument is the column shared by lines and header: j_sn for purchases, gl_djh for
    // the other three.
    QString joins = part("j", "jxc_jhsp", "jxc_jhd", "j_sn", "j_jhrq", "jh_sl", "jh_zje");
    joins += part("t", "jxc_thsp", "jxc_thd", "gl_djh", "th_thrq", "th_sl", "th_zje");
    joins += part("x", "jxc_lsxssp", "jxc_lsxsd", "gl_djh", "ls_xsrq", "ls_sl", "ls_zje");
    joins += part("r", "jxc_xsthsp", "jxc_xsthd", "gl_djh", "th_xsrq", "th_sl", "th_zje");
    // The nets are formed in the outer select because a column alias cannot be used beside its own
    // definition. With 10 bought and 2 returned, zjhsl is 8; without coalesce, an item never
    // returned would get a null net.
    QString sql =
        QStringLiteral(
            "select g_sn,g_name,dw_name,gg_name,g_kc,jhsl,jhje,thsl,thje,"
            "jhsl-thsl as zjhsl,jhje-thje as zjhje,xssl,xsje,xsthsl,xsthje,"
            "xssl-xsthsl as zxssl,xsje-xsthje as zxsje from (select a.g_sn,a.g_name,"
            "a.dw_name,a.gg_name,a.g_kc,coalesce(j.sl,0) as jhsl,coalesce(j.je,0) as jhje,"
            "coalesce(t.sl,0) as thsl,coalesce(t.je,0) as thje,coalesce(x.sl,0) as xssl,"
            "coalesce(x.je,0) as xsje,coalesce(r.sl,0) as xsthsl,"
            "coalesce(r.je,0) as xsthje from jxc_goods a") +
        joins + QStringLiteral(" where a.g_jy=0 and a.g_sn<>'00000000'");
    sql += textCondition(QStringLiteral("a"), text, params);
    return sql + QStringLiteral(") order by g_sn");
}

// The left join keeps goods whose class row is missing, with gc_name null. The item "00000000" is
// not filtered out here.
QString ClassGoodsListSql(bool showDisabled) {
    return QStringLiteral(
               "select a.*,b.gc_name from jxc_goods a left join jxc_goodsclass b "
               "on a.gc_sn=b.gc_sn") +
           (showDisabled ? QString() : QStringLiteral(" where a.g_jy=0")) +
           QStringLiteral(" order by a.g_sn");
}

// Without a matching row the result keeps its defaults, so callers must test found before using
// the zeros and empty texts.
GoodsInfo ReadGoodsInfo(const QString& goods) {
    GoodsInfo g;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select a.g_sn,a.g_name,a.gg_name,a.dw_name,a.g_sccs,a.color_name,a.g_kc,"
                       "a.g_bz,a.g_zdkc,b.ghs_name from jxc_goods a left join jxc_ghsxx b on "
                       "a.ghs_sn=b.ghs_sn where a.g_sn=?"),
        {goods});
    if (q.next()) {
        g.found = true;
        g.sn = q.value(0).toString();
        g.name = q.value(1).toString();
        g.model = q.value(2).toString();
        g.unit = q.value(3).toString();
        g.maker = q.value(4).toString();
        g.colour = q.value(5).toString();
        g.stock = q.value(6).toDouble();
        g.note = q.value(7).toString();
        g.minimum = q.value(8).toInt();
        g.supplierName = q.value(9).toString();
    }
    // The query object belongs to OpenSelect and is only borrowed here; the values are already
    // copied into g, so the select can be ended.
    q.finish();
    return g;
}

// The comparison is strict: a stock of 5 with a minimum of 5 raises no alert. Disabled goods are
// not excluded.
QString FirstAlertGoods() {
    return GetFirstValue(
        QStringLiteral("select g_sn from jxc_goods where g_kc<g_zdkc order by id limit 1"));
}

}  // namespace jxc
