// The statements of the sales queries on a small set of sales and returns: profit and
// profit rate per line, the detail search of both modes with its filters, the daily
// chart, the key bound as a literal, and what a whole-bill return starts from.

#include "xsdjcx_logic.h"

#include <QSqlQuery>

#include "sales_query_fixture.h"
#include "xsth_query_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// The rows of a statement as "a|b|c" over the named columns.
QStringList rows(const QString& sql, const Params& p, std::initializer_list<const char*> cols) {
    QStringList out;
    // The query is only borrowed by reference, so it isn't destroyed on return. finish() below
    // ends the select once every cell has been copied to text.
    QSqlQuery& q = OpenSelect(sql, p);
    while (q.next()) {
        QStringList cells;
        // Cells are fetched by field name, so a statement may reorder its columns freely. The rows
        // keep the statement's own order, so each comparison also checks the sorting.
        for (const char* c : cols) cells << ValueText(q.value(QLatin1String(c)));
        out << cells.join(QLatin1Char('|'));
    }
    q.finish();
    return out;
}

// The expected figures rest on the fixture's two sales: the first is dated today with goods A and
// B, the second yesterday with goods A alone.
class SalesQueryLogicTest : public SalesQueryFixture {
protected:
    // Both ends are set and the last day is today. Key, warehouse and operator keep their
    // defaults, and a test fills in just the filter it needs.
    BillQuery period(int fromDaysAgo = 30) const {
        BillQuery q;
        q.date1 = day(fromDaysAgo);
        q.date2 = day(0);
        return q;
    }
};

TEST_F(SalesQueryLogicTest, LineDetailShowsProfitAndRateWithZeroForNoAmount) {
    Params p;
    const QString sql = SaleMovementsSql(period(), SalesKeyMatch::Query, &p);
    // The rate is profit as a percentage of the line amount: the second sale earns 2 on 7, giving
    // 28.5714. Goods B went out for 0 at a loss of 16, so its rate is shown as 0 instead of
    // dividing by zero.
    EXPECT_EQ(rows(sql, p, {"gl_djh", "g_sn", "lr", "lrl"}),
              (QStringList{kFirst + "|10000001|25|25", kFirst + "|10000002|-16|0",
                           kSecond + "|10000001|2|28.5714"}));
}

TEST_F(SalesQueryLogicTest, DetailSearchOfBothModesWithItsFilters) {
    struct Case {
        const char* name;
        QString text, ck, op;
        QStringList sales, returns;
    };
    const QList<Case> cases = {
        {"all warehouses, all operators, no customer: every bill of the period",
         "",
         "",
         "",
         {kSecond, kFirst},
         {kReturn}},
        {"one warehouse", "", kOtherWarehouse, "", {kSecond}, {kReturn}},
        {"one operator", "", "", "admin", {kFirst}, {kReturn}},
        {"a customer's short code", "ync", "", "", {kSecond}, {kReturn}},
        {"a bill number is not a customer", kFirst, "", "", {}, {}},
        {"a quote is a literal, not SQL", "乙'", "", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BillQuery q = period();
        q.key = c.text;
        q.ckSn = c.ck;
        q.operatorName = c.op;
        Params p;
        const QString sales = SaleBillsSql(q, SalesKeyMatch::SearchAsTyped, &p);
        EXPECT_EQ(rows(sales, p, {"gl_djh"}), c.sales);
        // The same p served the sales statement just before, so the builder must leave only this
        // statement's values in it.
        const QString returns = CustomerReturnBillsSql(q, SalesKeyMatch::SearchCleaned, &p);
        EXPECT_EQ(rows(returns, p, {"gl_djh"}), c.returns);
    }
    // The window's own query matches the number too, and never a warehouse it was not given.
    BillQuery own = period();
    // The last six characters are enough: this mode matches part of a bill number, while the
    // detail search above finds nothing even for the whole number.
    own.key = kFirst.right(6);
    Params p;
    const QString sql = SaleBillsSql(own, SalesKeyMatch::Query, &p);
    EXPECT_EQ(rows(sql, p, {"gl_djh", "wfje", "gtype"}), QStringList{kFirst + "|0|商品销售"});
}

TEST_F(SalesQueryLogicTest, ReturnSummaryPerGoodsOfTheChosenCustomers) {
    // This adds a return by the other customer to the fixture's single piece of goods A for 7.
    // Unfiltered, goods A then sums to 2 + 1 = 3 pieces and 14 + 7 = 21, and the new bill totals
    // 14 + 11 = 25.
    customerReturn(QStringLiteral("XT240301010002"), seed::kCustomer, seed::kWarehouse, day(0),
                   {{seed::kGoodsA, 2, 14}, {seed::kGoodsB, 1, 11}});
    BillQuery q = period();
    q.key = QStringLiteral("乙农场");
    Params p;
    QString sql = CustomerReturnGoodsSummarySql(q, SalesKeyMatch::SearchCleaned, &p);
    EXPECT_EQ(rows(sql, p, {"g_sn", "sl", "zje"}), QStringList{"10000001|1|7"});
    q.key.clear();
    sql = CustomerReturnGoodsSummarySql(q, SalesKeyMatch::SearchCleaned, &p);
    EXPECT_EQ(rows(sql, p, {"g_sn", "sl", "zje"}), (QStringList{"10000001|3|21", "10000002|1|11"}));
    // The bill view shows the return's amounts positive.
    sql = CustomerReturnBillsSql(q, SalesKeyMatch::SearchCleaned, &p);
    EXPECT_EQ(rows(sql, p, {"gl_djh", "yfje", "sfje", "wfje", "gtype"}),
              (QStringList{"XT240301010002|25|25|0|销售退货", kReturn + "|7|7|0|销售退货"}));
}

TEST_F(SalesQueryLogicTest, DailyChartSumsPerDayAndForOneGoodsItem) {
    Params p;
    QString sql = DailySalesChartSql(period(), QString(), &p);
    // Today's profit of 9 is 25 on goods A less the loss of 16 on goods B.
    EXPECT_EQ(rows(sql, p, {"ls_xsrq", "xssl", "xsje", "xslr"}),
              (QStringList{day(1) + "|1|7|2", day(0) + "|17|100|9"}));
    // Yesterday's sale has no goods B, so that day yields no row at all rather than a row of
    // zeros.
    sql = DailySalesChartSql(period(), seed::kGoodsB, &p);
    EXPECT_EQ(rows(sql, p, {"ls_xsrq", "xssl", "xsje", "xslr"}), QStringList{day(0) + "|2|0|-16"});
}

TEST_F(SalesQueryLogicTest, GoodsMovementsIncludeTheLastDayOfThePeriod) {
    // A movement row written with a time on the period's last day counts.
    ExecSql("update jxc_goodslist set gl_kdrq=? where gl_djh=?",
            {QString(day(0) + QStringLiteral(" 18:30:00")), kFirst});
    Params p;
    // Compared as text, a date followed by a time sorts after the bare date, so a plain upper
    // bound of date2 would drop the first sale.
    const QString sql = SaleGoodsMovementsSql(period(), seed::kGoodsA, &p);
    EXPECT_EQ(rows(sql, p, {"gl_djh"}), (QStringList{kFirst, kSecond}));
}

TEST_F(SalesQueryLogicTest, AWholeBillReturnStartsFromTheCustomersCurrentName) {
    ExecSql("update jxc_khxx set kh_name='乙农场（新）' where kh_sn=?", {kOtherCustomer});
    SaleReturnSource s = ReadSaleReturnSource(kSecond);
    EXPECT_EQ(s.saleNo, kSecond);
    EXPECT_EQ(s.khSn, kOtherCustomer);
    EXPECT_EQ(s.khName, "乙农场（新）");
    // An empty refusal text means the return may go ahead.
    EXPECT_TRUE(WholeSaleReturnRefusal(s).isEmpty());

    ExecSql("update jxc_lsxsd set ls_th=1 where gl_djh=?", {kSecond});
    // The source is read afresh because s still holds the state from before the update.
    EXPECT_EQ(WholeSaleReturnRefusal(ReadSaleReturnSource(kSecond)),
              "该单据已经进行过整单退货，不能重复退货！");
    ExecSql("delete from jxc_khxx where kh_sn=?", {seed::kCustomer});
    // A sale whose customer record is gone is refused, and so is a bill number that doesn't exist.
    EXPECT_FALSE(WholeSaleReturnRefusal(ReadSaleReturnSource(kFirst)).isEmpty());
    EXPECT_FALSE(WholeSaleReturnRefusal(ReadSaleReturnSource(QStringLiteral("XS0"))).isEmpty());
}

}  // namespace
