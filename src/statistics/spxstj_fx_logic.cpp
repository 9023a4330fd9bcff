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

// What the sums compare with.
struct ScopeValues {
    QString year, nextYear, month, day, classCode, goodsCode;
};

// The year's sales and customer return rows in one pass over the kind-and-date index,
// summed per goods item for the year, the month and the day; the goods join the sums for
// the class scope. [period][scope][quantity, amount] with the scopes all goods, the class
// and the item; returns are negative on their rows, so every sum is net.
std::array<double, 18> scopeSums(const ScopeValues& v) {
    QStringList sums;
    Params params;
    const char* figures[3][2] = {{"ysl", "yje"}, {"msl", "mje"}, {"dsl", "dje"}};
    const QStringList scopes = {QStringLiteral("1=1"), QStringLiteral("substr(g.gc_sn,1,?)=?"),
                                QStringLiteral("s.g_sn=?")};
    for (int p = 0; p < 3; ++p)
        for (int sc = 0; sc < 3; ++sc)
            for (const char* figure : figures[p]) {
                sums << QStringLiteral("coalesce(sum(case when %1 then s.%2 end),0)")
                            .arg(scopes[sc], QLatin1String(figure));
                if (sc == 1) params << static_cast<int>(v.classCode.size()) << v.classCode;
                if (sc == 2) params << v.goodsCode;
            }
    params << v.month << v.month << v.day << v.day << v.year << v.nextYear;
    const QString sql =
        QStringLiteral("select ") + sums.join(QLatin1Char(',')) +
        QStringLiteral(
            " from (select a.g_sn,sum(a.gl_sl) as ysl,sum(a.gl_zje) as yje,sum(case when "
            "substr(a.gl_kdrq,1,7)=? then a.gl_sl end) as msl,sum(case when "
            "substr(a.gl_kdrq,1,7)=? "
            "then a.gl_zje end) as mje,sum(case when substr(a.gl_kdrq,1,10)=? then a.gl_sl end) "
            "as dsl,sum(case when substr(a.gl_kdrq,1,10)=? then a.gl_zje end) as dje from ") +
        StatMovementRows() +
        QStringLiteral(
            " where a.gl_flag in ('xs','xt') and a.gl_kdrq>=? and a.gl_kdrq<? group "
            "by a.g_sn) s left join jxc_goods g on g.g_sn=s.g_sn");
    QSqlQuery& q = OpenSelect(sql, params);
    std::array<double, 18> out{};
    if (q.next())
        for (int i = 0; i < 18; ++i) out[i] = q.value(i).toDouble();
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

    // The whole year in one pass; the month and the day are sums over parts of it.
    ScopeValues v;
    v.year = date.toString(QStringLiteral("yyyy"));
    v.nextYear = QString::number(date.year() + 1);
    v.month = date.toString(QStringLiteral("yyyy-MM"));
    v.day = date.toString(QStringLiteral("yyyy-MM-dd"));
    v.classCode = classCode;
    v.goodsCode = goodsCode;
    const auto net = scopeSums(v);
    for (int period = 0; period < 3; ++period)
        for (int k = 0; k < 6; ++k)
            items[k].figures[period] = k >= 2 && !known ? 0 : RoundMoney(net[period * 6 + k]);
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
