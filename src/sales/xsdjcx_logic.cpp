/*
 * Turns the choices of a sales query into SQL text with "?" placeholders plus the list of values
 * for them, and reads single sales for printing and for returns. The placeholders are positional,
 * so values must enter params in the order their "?" stand in the finished text; moving a
 * condition means moving its values too. The statement builders that fill params clear it first,
 * while the shared key condition only appends, so it can sit in the middle of a statement. Bill
 * and summary lists share that condition; the movement rows build their own on the columns of
 * jxc_goodslist.
 */
#include "xsdjcx_logic.h"

#include <QSqlQuery>

#include "bill_logic.h"
#include "shortcode.h"

namespace jxc {

// Adds to params without clearing it, so the caller clears first and appends its own later values
// afterwards. The number column is matched for SalesKeyMatch::Query alone.
QString SalesKeyCondition(const BillQuery& query, SalesKeyMatch match, const QString& number,
                          const QString& name, const QString& shortCode, const QString& alias,
                          Params* params) {
    // A null column, such as the name of a deleted customer from a left join, is compared as empty
    // text; a plain like would give null instead of true or false.
    const auto like = [](const QString& column) -> QString {
        return QStringLiteral("coalesce(") + column + QStringLiteral(",'') like ? escape '\\'");
    };
    // A customer taken into the key box or the search's customer text: its bills alone.
    if (!query.keyCode.isEmpty()) {
        *params << query.keyCode;
        // With a customer code set, the typed key text is not looked at. Only the two search kinds
        // add filters here; the window's own query returns the bare code condition.
        QString sql = alias + QStringLiteral("kh_sn=?");
        if (match != SalesKeyMatch::Query) sql += QueryFilters(query, alias, params);
        return sql;
    }
    // One pattern is appended three times because each "?" takes its own value, one per column.
    if (match == SalesKeyMatch::Query) {
        const QString k = QueryKeyPattern(query);
        *params << k << k << k;
        return QStringLiteral("(") + like(number) + QStringLiteral(" or ") + like(name) +
               QStringLiteral(" or ") + like(shortCode) + QStringLiteral(")");
    }
    // Stays in place when the customer text is empty, so that the filters and the caller's " and
    // ..." still follow a complete condition.
    QString sql = QStringLiteral("1=1");
    // The text is bound as a value in both cases; the cleaning only changes what is looked for.
    const QString text = match == SalesKeyMatch::SearchCleaned
                             ? SanitizeSqlText(query.key.trimmed())
                             : query.key.trimmed();
    if (!text.isEmpty()) {
        const QString k = LikeContains(text);
        *params << k << k;
        sql = QStringLiteral("(") + like(name) + QStringLiteral(" or ") + like(shortCode) +
              QStringLiteral(")");
    }
    // The filter text comes last, so QueryFilters gets params only after the key's values are in
    // it.
    return sql + QueryFilters(query, alias, params);
}

// The key condition stands before the two dates in the where clause, hence the dates are appended
// after it. Null amounts count as 0 in wfje: ls_yfje 100 with ls_sfje 30 gives 70. Both end dates
// are included.
QString SaleBillsSql(const BillQuery& query, SalesKeyMatch match, Params* params) {
    params->clear();
    const QString key =
        SalesKeyCondition(query, match, QStringLiteral("d.gl_djh"), QStringLiteral("e.kh_name"),
                          QStringLiteral("e.kh_jm"), QStringLiteral("d."), params);
    *params << query.date1 << query.date2;
    // Left joins: a bill whose customer, warehouse or handler was deleted still shows.
    return QStringLiteral(
               "select d.*,round(coalesce(d.ls_yfje,0)-coalesce(d.ls_sfje,0),4) as wfje,"
               "e.kh_name,e.kh_jm,c.ck_name,u.u_name,'商品销售' as gtype from jxc_lsxsd d "
               "left join jxc_khxx e on e.kh_sn=d.kh_sn "
               "left join jxc_ckxx c on c.ck_sn=d.ck_sn "
               "left join jxc_user u on u.u_sn=d.u_sn where ") +
           key +
           // "+0": sorted after the read, so that the period is read by the date index.
           QStringLiteral(" and d.ls_xsrq>=? and d.ls_xsrq<=? order by d.id+0 desc");
}

// The join with jxc_goods is an inner one, so a line whose goods record is gone does not appear.
// For ls_dj 20 and ls_dzl 0.9, sj is 18.
QString SaleBillLinesSql() {
    return QStringLiteral(
        "select a.*,a.ls_dj*a.ls_dzl as sj,b.g_name,b.dw_name,b.gg_name,b.color_name,"
        "b.g_sccs,b.g_kc,b.g_bz from jxc_lsxssp a,jxc_goods b where a.g_sn=b.g_sn and "
        "a.gl_djh=? order by a.id");
}

// The inner select sums the lines per g_sn before the goods' columns are joined, so goods without
// a line in the bills found give no row. Lines of 3 and -1 of one item add up to sl 2.
QString SaleGoodsSummarySql(const BillQuery& query, SalesKeyMatch match, Params* params) {
    params->clear();
    const QString key =
        SalesKeyCondition(query, match, QStringLiteral("d.gl_djh"), QStringLiteral("e.kh_name"),
                          QStringLiteral("e.kh_jm"), QStringLiteral("d."), params);
    *params << query.date1 << query.date2;
    // The period's bills lead (cross join), their lines read by number.
    return QStringLiteral(
               "select a.g_sn,a.g_name,a.dw_name,a.g_kc,a.gg_name,a.color_name,a.g_sccs,a.g_bz,"
               "b.sl,b.zje from jxc_goods a,(select c.g_sn,round(sum(c.ls_sl),4) as sl,"
               "round(sum(c.ls_zje),4) as zje from jxc_lsxsd d cross join jxc_lsxssp c on "
               "c.gl_djh=d.gl_djh left join jxc_khxx e on e.kh_sn=d.kh_sn where ") +
           key +
           QStringLiteral(
               " and d.ls_xsrq>=? and d.ls_xsrq<=? group by c.g_sn) b "
               "where a.g_sn=b.g_sn order by a.id");
}

// Goods code and dates precede the key condition in this statement, so their values are appended
// before the key's. The end date gets a time because the comparison is on text: a row stamped
// 14:20 on the last day sorts after the bare date and would be lost.
QString SaleGoodsMovementsSql(const BillQuery& query, const QString& goodsSn, Params* params) {
    params->clear();
    *params << goodsSn << query.date1 << QString(query.date2 + QStringLiteral(" 23:59:59"));
    const QString key = QueryKeyCondition(
        query, QStringLiteral("a.ghs_sn"),
        {QStringLiteral("a.gl_djh"), QStringLiteral("e.kh_name"), QStringLiteral("e.kh_jm")},
        params);
    // The goods item's rows lead: "+" keeps the kind off the index led by kind and date.
    return QStringLiteral(
               "select a.*,e.kh_jm from jxc_goodslist a left join jxc_khxx e on "
               "e.kh_sn=a.ghs_sn where +a.gl_flag='xs' and a.g_sn=? and a.gl_kdrq>=? and "
               "a.gl_kdrq<=? and ") +
           key + QStringLiteral(" order by a.id+0");
}

// Matches the customer name kept in the movement row itself (ghs_name), not the one in jxc_khxx,
// and so does not use SalesKeyCondition. The short code is not searched here.
QString SaleMovementsSql(const BillQuery& query, SalesKeyMatch match, Params* params) {
    params->clear();
    QString key;
    if (!query.keyCode.isEmpty()) {
        *params << query.keyCode;
        key = QStringLiteral("a.ghs_sn=?");
        if (match != SalesKeyMatch::Query) key += QueryFilters(query, QStringLiteral("a."), params);
    } else if (match == SalesKeyMatch::Query) {
        // Two placeholders, number and stored name, so the pattern is appended twice.
        const QString k = QueryKeyPattern(query);
        *params << k << k;
        key = QStringLiteral(
            "(coalesce(a.gl_djh,'') like ? escape '\\' or coalesce(a.ghs_name,'') like ? "
            "escape '\\')");
    } else {
        key = QStringLiteral("1=1");
        // Both search kinds take the trimmed text alike here.
        const QString text = query.key.trimmed();
        if (!text.isEmpty()) {
            *params << LikeContains(text);
            key = QStringLiteral("coalesce(a.ghs_name,'') like ? escape '\\'");
        }
        key += QueryFilters(query, QStringLiteral("a."), params);
    }
    *params << query.date1 << query.date2;
    // The cost is g_jj as jxc_goods holds it when the query runs, so changing it also changes the
    // profit shown for past sales. Amount 150, quantity 10 and g_jj 12 give lr 150-120=30 and lrl
    // 30*100/150=20. The case keeps an amount of 0 out of the division. The inner join with
    // jxc_lsxsd limits the rows to those whose bill is in that table.
    return QStringLiteral(
               "select a.*,d.gl_djh2,round(coalesce(a.gl_zje,0)-coalesce(a.gl_sl,0)*"
               "coalesce(g.g_jj,0),4) as lr,case when coalesce(a.gl_zje,0)<>0 then "
               "round((coalesce(a.gl_zje,0)-coalesce(a.gl_sl,0)*coalesce(g.g_jj,0))*100/"
               "a.gl_zje,4) else 0 end as lrl from jxc_goodslist a join jxc_goods g on "
               "g.g_sn=a.g_sn join jxc_lsxsd d on d.gl_djh=a.gl_djh where ") +
           key + QStringLiteral(" and a.gl_kdrq>=? and a.gl_kdrq<=? order by a.id+0");
}

// A chosen goods item replaces the key condition entirely. Dates without a bill line give no row,
// so the result can have gaps between days.
QString DailySalesChartSql(const BillQuery& query, const QString& goodsSn, Params* params) {
    params->clear();
    QString condition;
    if (goodsSn.isEmpty()) {
        condition = QueryKeyCondition(query, QStringLiteral("d.kh_sn"),
                                      {QStringLiteral("d.gl_djh"), QStringLiteral("d.kh_sn"),
                                       QStringLiteral("e.kh_jm"), QStringLiteral("e.kh_name")},
                                      params);
    } else {
        *params << goodsSn;
        condition = QStringLiteral("c.g_sn=?");
    }
    *params << query.date1 << query.date2;
    // A line whose goods record is gone still counts, with a cost of 0. Over several goods gsn is
    // merely the highest code of the day; it identifies the item only when goodsSn is set.
    return QStringLiteral(
               "select d.ls_xsrq,round(sum(c.ls_sl),4) as xssl,round(sum(c.ls_zje),4) as xsje,"
               "round(sum(coalesce(c.ls_zje,0)-coalesce(c.ls_sl,0)*coalesce(g.g_jj,0)),4) as "
               "xslr,max(c.g_sn) as gsn from jxc_lsxssp c join jxc_lsxsd d on "
               "d.gl_djh=c.gl_djh left join jxc_goods g on g.g_sn=c.g_sn left join jxc_khxx e "
               "on e.kh_sn=d.kh_sn where ") +
           condition +
           QStringLiteral(
               " and d.ls_xsrq>=? and d.ls_xsrq<=? group by d.ls_xsrq "
               "order by d.ls_xsrq");
}

// The left joins keep a bill readable after its customer, warehouse or handler was deleted; the
// name is then null.
BillHeader PostedSaleHeader(const QString& billNo) {
    return ReadPostedHeader(
        QStringLiteral("select d.gl_djh,d.kh_sn,e.kh_name,d.ck_sn,c.ck_name,d.ls_xsrq,d.u_sn,"
                       "u.u_name,d.ls_note,coalesce(d.ls_yfje,0),coalesce(d.ls_sfje,0) "
                       "from jxc_lsxsd d left join jxc_khxx e on e.kh_sn=d.kh_sn "
                       "left join jxc_ckxx c on c.ck_sn=d.ck_sn "
                       "left join jxc_user u on u.u_sn=d.u_sn where d.gl_djh=? limit 1"),
        billNo);
}

// The customer's code is selected twice: d.kh_sn is what the sale recorded, e.kh_sn is null when
// no such customer exists any more.
SaleReturnSource ReadSaleReturnSource(const QString& saleNo) {
    SaleReturnSource s;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select d.gl_djh,d.kh_sn,e.kh_name,e.kh_sn,coalesce(d.ls_th,0) from "
                       "jxc_lsxsd d left join jxc_khxx e on e.kh_sn=d.kh_sn where d.gl_djh=? "
                       "limit 1"),
        {saleNo});
    // Without a row the defaults remain, and the empty saleNo is what WholeSaleReturnRefusal takes
    // as a missing sale.
    if (q.next()) {
        s.saleNo = ValueText(q.value(0));
        s.khSn = ValueText(q.value(1));
        s.khName = ValueText(q.value(2));
        s.customerKnown = !q.value(3).isNull();
        s.returned = q.value(4).toInt() == 1;
    }
    // q is a reference to a query owned elsewhere; its result is released once the values have
    // been copied out.
    q.finish();
    return s;
}

QString WholeSaleReturnRefusal(const SaleReturnSource& source) {
    // Must be tested first: a missing sale also has customerKnown false and would otherwise be
    // reported as a missing customer.
    if (source.saleNo.isEmpty()) return QStringLiteral("该销售单已不存在，不能退货！");
    if (source.returned) return QStringLiteral("该单据已经进行过整单退货，不能重复退货！");
    if (!source.customerKnown) return QStringLiteral("该销售单的客户已不存在，不能整单退货！");
    return {};
}

}  // namespace jxc

namespace jxc {

// The key is trimmed but not cleaned, and bound once for each of code, name and short code. A null
// g_jy counts as 0, so such goods are listed, as are goods without a class, whose gc_name is null.
QString ChartGoodsSql(const QString& key, Params* params) {
    params->clear();
    const QString k = LikeContains(key.trimmed());
    *params << k << k << k;
    return QStringLiteral(
        "select a.*,c.gc_name from jxc_goods a left join jxc_goodsclass c on c.gc_sn=a.gc_sn "
        "where a.g_sn<>'00000000' and coalesce(a.g_jy,0)=0 and (a.g_sn like ? escape '\\' or "
        "coalesce(a.g_name,'') like ? escape '\\' or coalesce(a.g_jm,'') like ? escape '\\') "
        "order by a.id");
}

}  // namespace jxc
