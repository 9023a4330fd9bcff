// Salesman sales statistics and commission over the fixture's May: bills, goods, sales
// lines and the totals per salesman as tables of filters and expected rows; the
// commission as a table of small cases, each a salesman of its own.

#include <gtest/gtest.h>

#include "fixture.h"
#include "helpers.h"
#include "stat_fixture.h"
#include "ywycgtj_logic.h"
#include "ywyxstj_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// Each test asks a logic function for SQL text and its bound parameters, runs them on the fixture
// database and compares the rows, written as fields joined by "|", with literal strings. A list
// query is also checked against its count query: both get the same input, and the totals over the
// listed rows must equal what the count query reports. The commission test adds its own salesmen
// and bills first, while the others rest almost wholly on the fixture's rows, so changing those
// rows means recalculating the strings here.
const StatPeriod kMay{QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31")};

class SalesmanStatsTest : public StatisticsTest {
protected:
    // Starts from a default input with the period set to May and then lets the callable change it,
    // so a case names only the filters in which it differs. The change runs last and could replace
    // the period too.
    template <class F>
    static YwyxstjInput with(F change) {
        YwyxstjInput in;
        in.period = kMay;
        change(in);
        return in;
    }
};

// The margin lrl is profit over payable in percent, so a return's two negatives give a positive
// figure: -7 / -12 is 58.33. A bill without a payable or profit shows 0. The empty field between
// salesman and customer on the KF rows is the warehouse, which a collection does not have.
TEST_F(SalesmanStatsTest, BillsWithProfitAndMargin) {
    // djh|yfje|sfje|lr|lrl|uname|ckname|khname
    const QString kf0522 = "KF240522010001|0|0|0|0|李四||客户乙",
                  kf0521 = "KF240521010001|0|200|0|0|张三||客户甲",
                  kf0520 = "KF240520010001|0|15|0|0|李四||客户乙",
                  xt0513 = "XT240513010001|-20|0|-5|25|李四|二号库|客户乙",
                  xt0512 = "XT240512010001|-12|-12|-7|58.33|张三|主仓库|客户甲",
                  xs0506 = "XS240506010001|40|0|10|25|李四|二号库|客户乙",
                  xs0502 = "XS240502010001|100|95|30|30|张三|主仓库|客户甲",
                  kf0501 = "KF240501010002|50|0|0|0|张三||客户甲";
    struct Case {
        const char* name;
        YwyxstjInput in;
        QStringList expected;
    };
    // The expected lists keep the order of the full list, newest bill first, because comparing
    // string lists is sensitive to order.
    const std::vector<Case> cases = {
        {"all: payable before discount, a negative collection as payable, 0 listed",
         with([](auto&) {}),
         {kf0522, kf0521, kf0520, xt0513, xt0512, xs0506, xs0502, kf0501}},
        {"salesman",
         with([](auto& i) {
             i.salesman = "张三";
             i.salesmanChosen = true;
         }),
         {kf0521, xt0512, xs0502, kf0501}},
        {"unknown salesman",
         with([](auto& i) {
             // The name matches nobody while the flag says one was chosen, so the result must be
             // empty and not fall back to the unfiltered list.
             i.salesman = "赵六";
             i.salesmanChosen = true;
         }),
         {}},
        {"customer",
         with([](auto& i) { i.customerCode = "400002"; }),
         {kf0522, kf0520, xt0513, xs0506}},
        {"a warehouse hides collections",
         with([](auto& i) { i.warehouseCode = "100001"; }),
         {xt0512, xs0502}},
        {"returns only", with([](auto& i) { i.billKind = "退货单"; }), {xt0513, xt0512}},
        {"collections only",
         with([](auto& i) { i.billKind = "付款单"; }),
         {kf0522, kf0521, kf0520, kf0501}},
    };
    for (const Case& c : cases) {
        Params p;
        const QString sql = YwyxstjBillsSql(c.in, &p);
        EXPECT_EQ(rows(sql, p, {"djh", "yfje", "sfje", "lr", "lrl", "uname", "ckname", "khname"}),
                  c.expected)
            << c.name;
        // The count query gets parameters of its own, because p is still needed to run the list
        // query in totals().
        Params cp;
        const QString count = YwyxstjBillsCountSql(c.in, &cp);
        // For the "salesman" case the four listed rows add up to 138 payable, 283 paid and 23
        // profit, and the count query has to arrive at the same sums.
        const auto [listed, counted] = totals(sql, p, count, cp, {"yfje", "sfje", "lr"});
        EXPECT_EQ(counted, listed) << c.name;
        // Each bill's profit comes from the bill number's index alone.
        if (c.in.billKind != QStringLiteral("付款单"))
            ExpectReadBy({{"jxc_goodslist", "ix_jxc_goodslist_gl_djh_gl_lr"}}, count, cp);
    }
}

TEST_F(SalesmanStatsTest, GoodsSummaryItemLinesAndSalesLines) {
    Params p;
    QString sql = YwyxstjGoodsSql(with([](auto&) {}), &p);
    // Sales and returns are netted per goods item: 10000001 sold 5 for 60 and took back 1 for 12,
    // giving 4 and 48, with profit 35 - 7 = 28. The discount goods 00000000 keep a row of their
    // own with quantity 0.
    EXPECT_EQ(rows(sql, p, {"g_sn", "sl", "zje", "lr", "g_kc"}),
              QStringList({"00000000|0|-5|-5|0", "10000001|4|48|28|7", "10010001|1|20|5|7"}));
    // The customer, warehouse and kind filters do not apply to the goods summary.
    sql = YwyxstjGoodsSql(with([](auto& i) {
                              i.salesman = "李四";
                              i.salesmanChosen = true;
                              // This salesman's May bills are all from the other warehouse, so the
                              // expected row would vanish if the warehouse filter were applied.
                              i.warehouseCode = "100001";
                          }),
                          &p);
    EXPECT_EQ(rows(sql, p, {"g_sn", "sl"}), QStringList({"10010001|1"}));

    // The item's lines of every date and salesman, by number.
    sql = YwyxstjItemLinesSql("10000001", &p);
    // The June sale shows that no period applies. Ordering by number puts the May return after it,
    // since "XT" sorts behind "XS".
    EXPECT_EQ(rows(sql, p, {"gl_djh", "gl_sl", "gl_lr"}),
              QStringList({"XS240502010001|5|35", "XS240603010001|1|7", "XT240512010001|-1|-7"}));

    struct Case {
        const char* name;
        YwyxstjInput in;
        QStringList expected;  // gl_djh|g_sn|gl_zje|lrl
    };
    // The two returns must stay in front, because the cases below pick their rows by position:
    // mid(2) drops exactly those two.
    const QStringList all = {"XT240513010001|10010001|-20|25", "XT240512010001|10000001|-12|58.33",
                             "XS240506010001|10010001|40|25", "XS240502010001|10000001|60|58.33",
                             "XS240502010001|00000000|-5|100"};
    const std::vector<Case> cases = {
        {"all: newest first", with([](auto&) {}), all},
        {"sales only", with([](auto& i) { i.billKind = "销售单"; }), all.mid(2)},
        {"collections only: no condition", with([](auto& i) { i.billKind = "付款单"; }), all},
        {"customer and warehouse",
         with([](auto& i) {
             i.customerCode = "400001";
             i.warehouseCode = "100001";
         }),
         {all[1], all[3], all[4]}},
    };
    for (const Case& c : cases) {
        sql = YwyxstjSalesLinesSql(c.in, &p);
        EXPECT_EQ(rows(sql, p, {"gl_djh", "g_sn", "gl_zje", "lrl"}), c.expected) << c.name;
        Params cp;
        const QString count = YwyxstjSalesLinesCountSql(c.in, &cp);
        // Unfiltered, the amounts add up to 63 and the profits to 28, the same as the sums over
        // the three rows of the goods summary above.
        const auto [listed, counted] = totals(sql, p, count, cp, {"gl_sl", "gl_zje", "gl_lr"});
        EXPECT_EQ(counted, listed) << c.name;
    }
}

TEST_F(SalesmanStatsTest, TotalsPerSalesmanAndCustomerBreakdown) {
    Params p;
    QString sql = SalesmanTotalsSql(kMay, {}, &p);
    const QStringList fields = {"u_sn",   "u_name", "yfje", "thje", "xssfje", "thsfje",
                                "khfkje", "sfje",   "hjje", "wfje", "u_tc",   "tcje"};
    // For 100101 the collected amount is 95 - 12 + 150 = 233, the net payable 95 - 12 = 83, the
    // open amount 83 - 233 = -150 and the commission 5% of 233 = 11.65. 100103 has no bills but is
    // still listed with zeros; his empty rate leaves the commission empty, whereas the rate 0 of
    // 100102 gives 0.
    EXPECT_EQ(
        rowsOf(sql, p, fields),
        QStringList({"100101|张三|95|12|95|-12|150|233|83|-150|5|11.65",
                     "100102|李四|40|20|0|0|15|15|20|5|0|0", "100103|王五|0|0|0|0|0|0|0|0||"}));
    sql = SalesmanTotalsSql(kMay, "100102", &p);
    EXPECT_EQ(rowsOf(sql, p, {"u_sn"}), QStringList({"100102"}));

    // The breakdown takes the returns' full value off the amount paid and counts no
    // collections; customers with returns only are not listed.
    const QStringList breakdown = {"kh_name", "yfje", "thje", "sfje", "hjje", "wfje"};
    sql = SalesmanCustomersSql(kMay, "100101", &p);
    EXPECT_EQ(rowsOf(sql, p, breakdown), QStringList({"客户甲|95|12|83|83|0"}));
    // One salesman's bills of the period, not all of his bills ever.
    ExpectReadBy(
        {{"jxc_lsxsd", "ix_jxc_lsxsd_u_sn_ls_xsrq"}, {"jxc_xsthd", "ix_jxc_xsthd_u_sn_th_xsrq"}},
        sql, p);
    sql = SalesmanCustomersSql(kMay, "100102", &p);
    // Paid is 0 - 20 = -20 and the net payable 40 - 20 = 20, so the open amount is 20 - (-20) =
    // 40. The totals query shows 5 for the same salesman because it counts the 15 collected and no
    // cash paid back.
    EXPECT_EQ(rowsOf(sql, p, breakdown), QStringList({"客户乙|40|20|-20|20|40"}));
    sql = SalesmanCustomersSql(kMay, "100103", &p);
    EXPECT_TRUE(rowsOf(sql, p, breakdown).isEmpty());
    // Starting on May 3 leaves out the sale of May 2 but keeps the return of May 12.
    sql = SalesmanCustomersSql({"2024-05-03", "2024-05-31"}, "100101", &p);
    EXPECT_TRUE(rowsOf(sql, p, breakdown).isEmpty()) << "returns only";
}

TEST_F(SalesmanStatsTest, CommissionTable) {
    // Payable and paid amount of one bill. Returns use the same type with negative amounts, as
    // they are stored.
    struct Sale {
        double yf, sf;
    };
    struct Case {
        const char* name;
        // A QVariant so that a null rate can be told from 0: null expects an empty commission, 0
        // expects "0".
        QVariant rate;
        std::vector<Sale> sales, returns;
        std::vector<double> collections;
        QString expected;  // sfje|hjje|wfje|tcje
    };
    // Commission follows the money collected, not the payable. In the credited return 100 was paid
    // and 100 - 30 = 70 is payable, so the open amount is -30 and 10% of 100 gives 10.
    const std::vector<Case> cases = {
        {"5% of 1000.00 collected", 5.0, {}, {}, {1000}, "1000|0|-1000|50"},
        {"rate 0", 0.0, {{100, 100}}, {}, {}, "100|100|0|0"},
        {"empty rate", QVariant(), {{100, 100}}, {}, {}, "100|100|0|"},
        {"cash refund lowers the collected amount",
         10.0,
         {{100, 100}},
         {{-30, -30}},
         {},
         "70|70|0|7"},
        {"credited return: open amount negative",
         10.0,
         {{100, 100}},
         {{-30, 0}},
         {},
         "100|70|-30|10"},
        {"opening receivable lowers the commission", 10.0, {{100, 0}}, {}, {-50}, "-50|100|150|-5"},
        {"prepayment collected", 10.0, {}, {}, {200}, "200|0|-200|20"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Two padded digits give 100201, 100202 and so on, clear of the fixture's 1001xx codes and
        // of equal length, so the bill numbers built from them cannot collide between cases.
        const QString usn = QStringLiteral("1002%1").arg(++n, 2, 10, QLatin1Char('0'));
        InsertRow("jxc_user", {{"u_sn", QVariant(usn)},
                               {"u_name", c.name},
                               {"u_tc", c.rate},
                               {"u_cg", 0},
                               {"u_xs", 0},
                               {"u_kc", 0}});
        // One counter runs through sales, returns and collections, which keeps every number of a
        // salesman distinct across the three tables.
        int k = 0;
        // The date has to lie within kMay, or the totals query would not count the row; the same
        // holds for the two loops below.
        for (const Sale& s : c.sales)
            InsertRow("jxc_lsxsd", {{"gl_djh", QVariant(usn + QString::number(++k))},
                                    {"ls_xsrq", "2024-05-09"},
                                    {"kh_sn", "400001"},
                                    {"u_sn", QVariant(usn)},
                                    {"ls_yfje", s.yf},
                                    {"ls_sfje", s.sf},
                                    {"ls_qk", 0}});
        for (const Sale& s : c.returns)
            InsertRow("jxc_xsthd", {{"gl_djh", QVariant(usn + QString::number(++k))},
                                    {"th_xsrq", "2024-05-09"},
                                    {"kh_sn", "400001"},
                                    {"u_sn", QVariant(usn)},
                                    {"th_yfje", s.yf},
                                    {"th_sfje", s.sf},
                                    {"th_qk", 0}});
        for (double amount : c.collections)
            InsertRow("jxc_khfk", {{"kf_sn", QVariant(usn + QString::number(++k))},
                                   {"kf_fkrq", "2024-05-09"},
                                   {"kh_sn", "400001"},
                                   {"u_sn", QVariant(usn)},
                                   {"kf_fkje", amount},
                                   {"kf_je", amount}});
        Params p;
        // Restricting the query to this salesman keeps the fixture's rows and the earlier cases
        // out of the single expected row.
        const QString sql = SalesmanTotalsSql(kMay, usn, &p);
        EXPECT_EQ(rowsOf(sql, p, {"sfje", "hjje", "wfje", "tcje"}), QStringList({c.expected}))
            << c.name;
    }
}

TEST_F(SalesmanStatsTest, BillLinesByPrefix) {
    // The expected result is exactly this one line, so the fixture must not hold another line for
    // the same return in this table.
    InsertRow("jxc_xsthsp", {{"gl_djh", "XT240512010001"},
                             {"g_sn", "10000001"},
                             {"th_dj", 12},
                             {"th_sl", 1},
                             {"th_zje", 12}});
    Params p;
    QString sql = StatBillLinesSql("XT240512010001", &p);
    EXPECT_EQ(rowsOf(sql, p, {"g_sn", "g_name", "dj", "sl", "zje"}),
              QStringList({"10000001|尿素|12|1|12"}));
    // For a KF number the function returns an empty string and not a query without rows, so the
    // text has to be tested before it is run.
    EXPECT_TRUE(StatBillLinesSql("KF240520010001", &p).isEmpty()) << "a voucher has no lines";
}

}  // namespace
