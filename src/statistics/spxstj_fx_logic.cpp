#include "spxstj_fx_logic.h"

#include <QSqlQuery>
#include <QStringList>

#include "stat_support_logic.h"

namespace jxc {

namespace {

// A share of x in y in percent, rounded to two decimals like the database does, 0 when y
// is 0.
double share(double x, double y) {
    if (RoundMoney(y) == 0) return 0;
    return GetFirstValue(QStringLiteral("select round(?*100.0/?,2)"), {x, y}).toDouble();
}

// Net sold quantity and amount of some sales and customer return rows: returns are
// negative on their rows.
struct NetSales {
    double sl = 0, je = 0;
};

// The year, the month and the day of the date, each as the text its rows' dates begin with.
using Periods = std::array<QString, 3>;

// The first text after every text that begins with prefix: a period's rows are those dated
// from its prefix up to this bound, a range the date indexes read directly.
QString prefixEnd(const QString& prefix) {
    if (prefix.isEmpty()) return {};  // no date, no rows
    QString end = prefix;
    end.back() = QChar(end.back().unicode() + 1);
    return end;
}

NetSales netOf(QSqlQuery& q, int first = 0) {
    return {q.value(first).toDouble(), q.value(first + 1).toDouble()};
}

// The sales of all goods in each period, each read through the kind-and-date index.
std::array<NetSales, 3> allGoodsSales(const Periods& periods) {
    std::array<NetSales, 3> out;
    for (int p = 0; p < 3; ++p) {
        QSqlQuery& q = OpenSelect(
            QStringLiteral("select coalesce(sum(a.gl_sl),0),coalesce(sum(a.gl_zje),0) from ") +
                StatMovementRows() +
                QStringLiteral(" where a.gl_flag in ('xs','xt') and a.gl_kdrq>=? and a.gl_kdrq<?"),
            {periods[p], prefixEnd(periods[p])});
        if (q.next()) out[p] = netOf(q);
        q.finish();
    }
    return out;
}

// The sales of the goods codes that goods (a select of distinct g_sn) gives in each period:
// the codes first, then each item's rows of the year in the index led by the goods code and
// the date, which carries the kind and the amounts; the month and the day are summed from the
// same entries. A class of a hundred goods reads its few thousand entries of the year; the
// widest class reads no more than a pass over the year's rows of all goods.
std::array<NetSales, 3> salesPerGoods(const QString& goods, const Params& goodsParams,
                                      const Periods& periods) {
    Params params;
    for (int p = 1; p < 3; ++p)
        params << periods[p] << prefixEnd(periods[p]) << periods[p] << prefixEnd(periods[p]);
    params << goodsParams << periods[0] << prefixEnd(periods[0]);
    const QString within = QStringLiteral("a.gl_kdrq>=? and a.gl_kdrq<?");
    QSqlQuery& q = OpenSelect(
        QStringLiteral(
            "select coalesce(sum(a.gl_sl),0),coalesce(sum(a.gl_zje),0),"
            "coalesce(sum(case when %1 then a.gl_sl end),0),coalesce(sum(case when %1 then "
            "a.gl_zje end),0),coalesce(sum(case when %1 then a.gl_sl end),0),"
            "coalesce(sum(case when %1 then a.gl_zje end),0) from (%2) g cross join %3 on "
            "a.g_sn=g.g_sn where %1 and +a.gl_flag in ('xs','xt')")
            .arg(within, goods, StatMovementRowsByGoods()),
        params);
    std::array<NetSales, 3> out;
    if (q.next())
        for (int p = 0; p < 3; ++p) out[p] = netOf(q, p * 2);
    q.finish();
    return out;
}

}  // namespace

std::vector<SalesAnalysisItem> SalesAnalysis(const QString& goodsCode, const QDate& date) {
    static const char* notes[] = {"全部数量",
                                  "全部金额",
                                  "本类数量",
                                  "本类金额",
                                  "销售数量",
                                  "销售金额(元)",
                                  "销售量占全部商品的百分比(%)",
                                  "销售额占全部商品的百分比(%)",
                                  "销售量占本类商品的百分比(%)",
                                  "销售额占本类商品的百分比(%)",
                                  "销售毛利(元)",
                                  "销售毛利率(%)",
                                  "销售成本(元)"};
    std::vector<SalesAnalysisItem> items(13);
    for (int i = 0; i < 13; ++i) {
        items[i].item = i + 1;
        items[i].note = QString::fromUtf8(notes[i]);
    }
    QSqlQuery& goods = OpenSelect(
        QStringLiteral("select gc_sn,(select kc_cbj from jxc_kcsp k where k.g_sn=g.g_sn order "
                       "by k.id limit 1),g_jj from jxc_goods g where g_sn=?"),
        {goodsCode});
    const bool known = goods.next();
    const QString classCode = known ? goods.value(0).toString() : QString();
    const double cost = !known                    ? 0
                        : goods.value(1).isNull() ? goods.value(2).toDouble()
                                                  : goods.value(1).toDouble();
    goods.finish();

    // Figures 1-2 all goods, 3-4 the class, 5-6 the item; an unknown item has neither.
    const Periods periods{date.toString(QStringLiteral("yyyy")),
                          date.toString(QStringLiteral("yyyy-MM")),
                          date.toString(QStringLiteral("yyyy-MM-dd"))};
    const auto all = allGoodsSales(periods);
    std::array<NetSales, 3> inClass{}, itemSales{};
    if (known) {
        inClass = salesPerGoods(
            QStringLiteral("select distinct g.g_sn from jxc_goods g where substr(g.gc_sn,1,?)=?"),
            {static_cast<int>(classCode.size()), classCode}, periods);
        itemSales = salesPerGoods(QStringLiteral("select ? as g_sn"), {goodsCode}, periods);
    }
    for (int period = 0; period < 3; ++period) {
        const NetSales scopes[3] = {all[period], inClass[period], itemSales[period]};
        for (int sc = 0; sc < 3; ++sc) {
            items[sc * 2].figures[period] = RoundMoney(scopes[sc].sl);
            items[sc * 2 + 1].figures[period] = RoundMoney(scopes[sc].je);
        }
    }
    for (int p = 0; p < 3; ++p) {
        auto f = [&](int item) { return items[item - 1].figures[p]; };
        items[6].figures[p] = share(f(5), f(1));
        items[7].figures[p] = share(f(6), f(2));
        items[8].figures[p] = share(f(5), f(3));
        items[9].figures[p] = share(f(6), f(4));
        items[12].figures[p] = RoundMoney(f(5) * cost);
        items[10].figures[p] = RoundMoney(f(6) - items[12].figures[p]);
        items[11].figures[p] = share(items[10].figures[p], f(6));
    }
    return items;
}

std::vector<SalesAnalysisItem> ShownAnalysisItems(const std::vector<SalesAnalysisItem>& all) {
    std::vector<SalesAnalysisItem> shown;
    for (const SalesAnalysisItem& i : all)
        if (i.item > 4) shown.push_back(i);
    return shown;
}

namespace {

// The item's sold quantity per label over its rows of the period, read through the index
// led by the goods code.
QString itemPoints(const QString& label, const QString& name) {
    return QStringLiteral(
               "select %1 as %2,sum(a.gl_sl) as sl from jxc_goodslist a where "
               "a.g_sn=? and a.gl_kdrq between ? and ? and +a.gl_flag in ('xs','xt') "
               "group by %1 order by %1")
        .arg(label, name);
}

}  // namespace

QString AnalysisDailySql(const QString& goodsCode, const QString& from, const QString& to,
                         Params* params) {
    params->clear();
    *params << goodsCode << from << to;
    return itemPoints(QStringLiteral("a.gl_kdrq"), QStringLiteral("gl_kdrq"));
}

QString AnalysisMonthlySql(const QString& goodsCode, int year1, int month1, int year2, int month2,
                           Params* params) {
    params->clear();
    auto month = [](int y, int m) {
        return QStringLiteral("%1-%2").arg(y).arg(m, 2, 10, QLatin1Char('0'));
    };
    // A month's rows lie between its first day and its last possible text.
    *params << goodsCode << month(year1, month1)
            << QString(month(year2, month2) + QStringLiteral("-99"));
    return itemPoints(QStringLiteral("substr(a.gl_kdrq,1,7)"), QStringLiteral("kdrq"));
}

}  // namespace jxc
