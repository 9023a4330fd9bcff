// The statements of the supplier account window's tabs 2 to 6 over one fixture: supply
// per goods item net of purchase returns, sales of the goods by their main supplier net
// of customer returns, the account per supplier with its search texts and periods, our
// payments with the rows that moved no money, the event log; and that the period
// statements read the history tables through their indexes.

#include "wlzwghs_tabs_logic.h"

#include <QMap>
#include <QSqlQuery>
#include <functional>

#include "plan_check.h"
#include "wlzwghs_tabs_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QString kMar1 = QStringLiteral("2024-03-01");
const QString kMar31 = QStringLiteral("2024-03-31");

class WlzwGhsTabsLogicTest : public WlzwGhsTabsTest {
protected:
    void SetUp() override {
        WlzwGhsTabsTest::SetUp();
        postPurchases();
        addSales();
    }
    static QStringList tab4(const QString& text, const QString& from, const QString& to,
                            SalesRoute route = SalesRoute::Auto) {
        Params p;
        const QString sql = SupplierAccountTab4Sql(text, from, to, &p, route);
        return rowsOf(sql, p,
                      {"ghs_sn", "xsje", "xsthje", "xshjje", "jhje", "ysje", "sfje", "qkje"});
    }
};

TEST_F(WlzwGhsTabsLogicTest, Tab4TotalsPerSupplierBySearchTextAndPeriod) {
    // Without the opening row the open amount over all time is what the postings left
    // owing: the supplier's balance (negative while we owe).
    ASSERT_EQ(lwje().toDouble(), -85);
    EXPECT_EQ(tab4(seed::kSupplierName, "2010-01-01", "2099-12-31").value(0),
              "100002|28|7|21|130|130|45|85");
    addOpeningPayable();

    struct Case {
        const char* name;
        QString text, from, to;
        QStringList expected;  // ghs_sn|xsje|xsthje|xshjje|jhje|ysje|sfje|qkje
    };
    const Case cases[] = {
        {"March, every supplier (the default one has nothing): 甲 net of the purchase return and "
         "its refund, with the "
         "opening payable; 乙 sells goods it did not deliver; 丙 (barred) all 0",
         "",
         kMar1,
         kMar31,
         {"100001|0|0|0|0|0|0|0", "100002|21|7|14|130|130|5|125", "100003|22|0|22|0|0|0|0",
          "100004|0|0|0|0|0|0|0"}},
        {"February: one sale only",
         "",
         "2024-02-01",
         "2024-02-29",
         {"100001|0|0|0|0|0|0|0", "100002|7|0|7|0|0|0|0", "100003|0|0|0|0|0|0|0",
          "100004|0|0|0|0|0|0|0"}},
        {"one day: the receipts (one paid since) and the return",
         "",
         "2024-03-15",
         "2024-03-15",
         {"100001|0|0|0|0|0|0|0", "100002|0|0|0|130|130|45|85", "100003|0|0|0|0|0|0|0",
          "100004|0|0|0|0|0|0|0"}},
        {"by short code", "YGHS", kMar1, kMar31, {"100003|22|0|22|0|0|0|0"}},
        {"part of three names",
         "供货商",
         kMar1,
         kMar31,
         {"100001|0|0|0|0|0|0|0", "100002|21|7|14|130|130|5|125", "100003|22|0|22|0|0|0|0"}},
        {"the code is not searched", "100003", kMar1, kMar31, {}},
        {"a quote is text", "甲'", kMar1, kMar31, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tab4(c.text, c.from, c.to), c.expected);
        // Either way to the sales rows gives the same totals.
        EXPECT_EQ(tab4(c.text, c.from, c.to, SalesRoute::ByGoods), c.expected);
        EXPECT_EQ(tab4(c.text, c.from, c.to, SalesRoute::ByPeriod), c.expected);
    }
}

TEST_F(WlzwGhsTabsLogicTest, Tab2SupplyNetOfPurchaseReturnsAndItsList) {
    Params p;
    QString sql = SupplierSupplySummarySql(QStringLiteral("JGHS"), kMar1, kMar31, &p);
    EXPECT_EQ(rowsOf(sql, p, {"g_sn", "sl", "zje", "rq"}),
              QStringList({"10000001|8|80|2024-03-15", "10000002|5|50|2024-03-15"}));
    sql = SupplierSupplySummarySql(kSupplierBName, kMar1, kMar31, &p);
    EXPECT_TRUE(rowsOf(sql, p, {"g_sn"}).isEmpty()) << "乙 delivered nothing";
    // The customer 甲客户 shares the supplier's code: its sales are not supplies.
    sql = SupplierSupplySummarySql(seed::kSupplier, kMar1, kMar31, &p);
    EXPECT_EQ(rowsOf(sql, p, {"g_sn", "sl"}), QStringList({"10000001|8", "10000002|5"}));

    // The list: the receipts and the return one by one, with the receipt's note.
    const QString payment = QStringLiteral("GF240320010001");
    sql = SupplierSupplyListSql(seed::kSupplierName, kMar1, kMar31, &p);
    EXPECT_EQ(rowsOf(sql, p, {"gl_djh", "gl_flag", "gl_sl", "j_note"}),
              QStringList({kR1 + "|cj|10|到货2024-03-20:" + payment + "付款30元",
                           kR2 + "|cj|5|到货", kCt1 + "|ct|-2|"}));
}

// The list shows exactly the rows its summary sums, however the supplier is given. The
// customer 甲客户 shares 甲's code and buys and returns goods in the period: neither view
// reads those rows, nor a row stored without a partner code, nor the discount item or a
// disabled goods item. 甲 was renamed since his rows were written: both views find him by
// his name now.
TEST_F(WlzwGhsTabsLogicTest, Tab2ListShowsTheRowsItsSummarySums) {
    ExecSql(QStringLiteral("update jxc_ghsxx set ghs_name='甲农资供应' where ghs_sn=?"),
            {seed::kSupplier});
    const auto storeRow = [](const QString& no, const QString& goods, const QVariant& code) {
        ExecSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,"
                               "gl_dj,gl_sl,gl_zje,ghs_sn,ghs_name) "
                               "values ('cj',?,'2024-03-16',?,'',1,1,1,?,?)"),
                {no, goods, code, seed::kSupplierName});
    };
    storeRow(QStringLiteral("CJ240316010001"), seed::kGoodsA, QVariant());
    storeRow(kR2, QStringLiteral("00000000"), seed::kSupplier);
    ExecSql(
        QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,g_tjsp,g_jy) "
                       "values ('10000009','停用肥','TYF',0,1)"));
    storeRow(QStringLiteral("CJ240316010002"), QStringLiteral("10000009"), seed::kSupplier);
    ASSERT_EQ(GetFirstValue(QStringLiteral("select count(*) from jxc_goodslist where ghs_sn=? "
                                           "and gl_flag in ('xs','xt') and gl_kdrq>=?"),
                            {seed::kCustomer, kMar1}),
              "3")
        << "the customer of the same code bought twice and returned once in March";

    const QStringList supplied = {kR1, kR2, kCt1};
    struct Case {
        const char* name;
        QString text, code;
        QStringList rows;
    };
    const Case cases[] = {
        {"甲 taken from the list", seed::kSupplierName, seed::kSupplier, supplied},
        {"his code typed", seed::kSupplier, {}, supplied},
        {"his name now, in part", QStringLiteral("农资供应"), {}, supplied},
        {"his short code", QStringLiteral("JGHS"), {}, supplied},
        {"every supplier", {}, {}, supplied},
        {"the name the rows stored before the rename", seed::kSupplierName, {}, {}},
        {"the customer's name", seed::kCustomerName, {}, {}},
        {"乙, who delivered nothing", kSupplierBName, {}, {}},
        {"乙 taken", kSupplierBName, kSupplierB, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params p;
        const QString list = SupplierSupplyListSql(c.text, kMar1, kMar31, &p, c.code);
        const QStringList rows = rowsOf(list, p, {"gl_djh", "g_sn", "gl_sl", "gl_zje"});
        QStringList numbers;
        QMap<QString, QPair<double, double>> perGoods;  // g_sn: quantity, amount
        for (const QString& r : rows) {
            numbers << r.section('|', 0, 0);
            QPair<double, double>& sum = perGoods[r.section('|', 1, 1)];
            sum.first += r.section('|', 2, 2).toDouble();
            sum.second += r.section('|', 3, 3).toDouble();
        }
        EXPECT_EQ(numbers, c.rows);
        QStringList listed;
        for (auto it = perGoods.cbegin(); it != perGoods.cend(); ++it)
            listed << it.key() + '|' + QString::number(it->first) + '|' +
                          QString::number(it->second);
        const QString summary = SupplierSupplySummarySql(c.text, kMar1, kMar31, &p, c.code);
        EXPECT_EQ(rowsOf(summary, p, {"g_sn", "sl", "zje"}), listed);
    }
}

TEST_F(WlzwGhsTabsLogicTest, Tab3SalesByMainSupplierNetOfCustomerReturns) {
    struct Case {
        const char* name;
        QString text, goods;
        QStringList expected;  // g_sn|xssl|xsje|xslr|lrl|ghsname
    };
    const Case cases[] = {
        {"甲: goods A less the customer return",
         "甲供货商",
         "",
         {"10000001|2|14|4|28.57|甲供货商"}},
        {"乙 by code: goods B, delivered by 甲",
         kSupplierB,
         "",
         {"10000002|2|22|6|27.27|乙供货商"}},
        {"the goods text narrows", "供货商", "LF", {"10000002|2|22|6|27.27|乙供货商"}},
        {"a goods text that matches nothing", "甲", "尿素x", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params p;
        const QString sql = SupplierGoodsSalesSummarySql(c.text, c.goods, kMar1, kMar31, &p);
        EXPECT_EQ(rowsOf(sql, p, {"g_sn", "xssl", "xsje", "xslr", "lrl", "ghsname"}), c.expected);
    }
    Params p;
    QString sql = SupplierGoodsSalesListSql(QStringLiteral("JGHS"), {}, kMar1, kMar31, &p);
    EXPECT_EQ(rowsOf(sql, p, {"gl_djh", "gl_sl", "gl_zje", "lrl", "ghs_name", "ghsname"}),
              QStringList({"XT240317010001|-1|-7|28.57|甲客户|甲供货商",
                           "XS240316010001|3|21|28.57|甲客户|甲供货商"}));
    // The list matches the supplier by name and short code only.
    sql = SupplierGoodsSalesListSql(kSupplierB, {}, kMar1, kMar31, &p);
    EXPECT_TRUE(rowsOf(sql, p, {"gl_djh"}).isEmpty());
}

TEST_F(WlzwGhsTabsLogicTest, Tab5PaymentsWithTheRowsThatMovedNoMoney) {
    addOpeningPayable();
    // A sale's money row of the customer of the same code is not ours.
    ExecSql(QStringLiteral("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,ghs_name,ghs_sn) "
                           "values ('2024-03-16','XS240316010001','销售收款',21,?,?)"),
            {seed::kCustomerName, seed::kCustomer});
    const QString payment = QStringLiteral("GF240320010001");
    Params p;
    QString sql = SupplierPaymentsSql({}, kMar1, kMar31, &p);
    const QStringList all = rowsOf(sql, p, {"gl_djh", "xj_rq", "xj_dlx", "je", "ghs_name"});
    EXPECT_EQ(all.value(0).section('|', 0, 1), payment + "|2024-03-20");
    EXPECT_EQ(all.value(0).section('|', 3), "30|甲供货商");
    EXPECT_EQ(all.last(), kOpeningNo + "|2024-03-01|付款单付款|40|甲供货商");
    QStringList amounts;
    for (const QString& r : all) amounts << r.section('|', 0, 0) + '=' + r.section('|', 3, 3);
    amounts.sort();
    // Nothing paid at the first receipt, 20 at the second, the refund received for the
    // return (shown negative), the payment (30), the opening payable (40).
    EXPECT_EQ(amounts, QStringList({kR1 + "=0", kR2 + "=20", kCt1 + "=-5", kOpeningNo + "=40",
                                    payment + "=30"}));

    sql = SupplierPaymentsSql(kSupplierBName, kMar1, kMar31, &p);
    EXPECT_TRUE(rowsOf(sql, p, {"gl_djh"}).isEmpty());
    sql = SupplierPaymentsSql(QStringLiteral("JGHS"), "2024-03-02", "2024-03-19", &p);
    EXPECT_EQ(rowsOf(sql, p, {"gl_djh", "ck_name"}),
              QStringList({kCt1 + "|主仓库", kR2 + "|主仓库", kR1 + "|主仓库"}))
        << "the receipts' and the return's money rows with their warehouse";
    // A payment row without money (the opening payable) names no warehouse.
    sql = SupplierPaymentsSql({}, kMar1, kMar31, &p);
    EXPECT_TRUE(rowsOf(sql, p, {"gl_djh", "ck_name"}).contains(kOpeningNo + "|"));
}

TEST_F(WlzwGhsTabsLogicTest, Tab6EventsOfThePeriod) {
    Params p;
    QString sql = SupplierEventsSql(kMar1, kMar31, &p);
    EXPECT_EQ(rowsOf(sql, p, {"djh", "zflx", "yfje", "sfje", "wfje", "ghs_name", "ck_name"}),
              QStringList({kCt1 + "|采购退货|-20|-5|-15|甲供货商|主仓库",
                           kR2 + "|采购进货|50|20|30|甲供货商|主仓库",
                           kR1 + "|采购进货|100|30|70|甲供货商|主仓库"}));
    sql = SupplierEventsSql("2024-02-01", "2024-02-29", &p);
    EXPECT_TRUE(rowsOf(sql, p, {"djh"}).isEmpty());
}

// The statements read the bills, payments, journal and movement rows through their date,
// code and number indexes: the only tables scanned whole are the partner and goods
// masters and the statements' own grouped rows.
TEST_F(WlzwGhsTabsLogicTest, PeriodStatementsSearchTheHistoryTablesByIndex) {
    const QStringList history = {"jxc_jhd",   "jxc_thd",    "jxc_ghsfk",
                                 "jxc_xjyh",  "jxc_lsxsd",  "jxc_lsxssp",
                                 "jxc_xsthd", "jxc_xsthsp", "jxc_goodslist"};
    struct Case {
        const char* name;
        std::function<QString(Params*)> sql;
    };
    const Case cases[] = {
        {"tab 2 summary",
         [](Params* p) { return SupplierSupplySummarySql("JGHS", kMar1, kMar31, p); }},
        {"tab 2 list", [](Params* p) { return SupplierSupplyListSql("JGHS", kMar1, kMar31, p); }},
        {"tab 3 summary",
         [](Params* p) { return SupplierGoodsSalesSummarySql("JGHS", "NS", kMar1, kMar31, p); }},
        {"tab 3 list",
         [](Params* p) { return SupplierGoodsSalesListSql("JGHS", {}, kMar1, kMar31, p); }},
        {"tab 4, one supplier over all time",
         [](Params* p) { return SupplierAccountTab4Sql("JGHS", "2010-01-01", "2099-12-31", p); }},
        {"tab 4, every supplier over one day",
         [](Params* p) { return SupplierAccountTab4Sql({}, "2024-03-16", "2024-03-16", p); }},
        {"tab 5", [](Params* p) { return SupplierPaymentsSql("JGHS", kMar1, kMar31, p); }},
        {"tab 6", [](Params* p) { return SupplierEventsSql(kMar1, kMar31, p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params p;
        const QString sql = c.sql(&p);
        ExpectNoScanOf(history, sql, p);
    }
}

// The sales totals of tab 4 are reached from the few suppliers' goods over a long period,
// and from the period's bills by date when the period is the narrower (the totals of both
// ways are compared in the table above).
TEST_F(WlzwGhsTabsLogicTest, Tab4ReachesTheSalesFromTheNarrowerSide) {
    const auto plan = [](const QString& text, const QString& from, const QString& to) {
        Params p;
        const QString sql = SupplierAccountTab4Sql(text, from, to, &p);
        return queryPlan(sql, p).join('\n');
    };
    EXPECT_TRUE(plan("JGHS", "2010-01-01", "2099-12-31")
                    .contains("SEARCH g USING INDEX ix_jxc_goods_ghs_sn"));
    EXPECT_TRUE(plan({}, "2024-03-16", "2024-03-16")
                    .contains("SEARCH w USING COVERING INDEX "
                              "ix_jxc_lsxsd_ls_xsrq_gl_djh_ls_yfje_ls_yhje_ls_sfje"));
}

}  // namespace
