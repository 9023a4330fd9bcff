// The business analysis and the query over all bills on one bill of every kind: the
// overview's figures as the page shows them for all warehouses, each warehouse, today and
// a range without bills; the stock value rule; the day and month lists; the bill list
// with its kinds, amounts, search and lines; and the plans of their statements.

#include "yyfx_logic.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

#include "../accounts/plan_check.h"
#include "djcx_logic.h"
#include "fixture.h"
#include "helpers.h"
#include "yyfx_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class YyfxTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        SeedYyfxRows();
    }
};

const StatPeriod kMay{QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31")};

// The overview's texts as "key=text" joined by spaces, in the page's order.
QString OverviewText(const YyfxInput& in) {
    QStringList out;
    for (const YyfxText& t : YyfxFigureTexts(ComputeYyfxFigures(in)))
        out << t.key + QLatin1Char('=') + t.text;
    return out.join(QLatin1Char(' '));
}

TEST_F(YyfxTest, OverviewFiguresPerWarehouseAndPeriod) {
    struct Case {
        const char* name;
        YyfxInput in;
        const char* expected;
    };
    const StatPeriod today{YyfxToday(), YyfxToday()};
    const Case cases[] = {
        // Net totals from unrounded quantities (6.5 - 1.5 = 5; rounded first: 6 - 2 = 4);
        // the paid amounts add the counted payment and every collection (the opening
        // receivable of -50 included); the opening payable is neither counted nor added;
        // transfers in equal transfers out; stock at average cost, 0 and negative stock at
        // the preset price, the disabled and discount items left out.
        {"all warehouses, May",
         {kMay, "-1"},
         "cgds=2 cgsl=6.5 cgje=60元 cgthds=1 cgthsl=1.5 cgthje=15元 cgzsl=5 cgzje=45 "
         "xsds=2 xssl=4.5 xsje=73元 xsthds=1 xsthsl=0.5 xsthje=10元 xszsl=4 xszje=63 "
         "djzs=2 dczl=3.25 drzl=3.25 bsds=1 bssl=1 bsje=10元 byds=1 bysl=2 byje=20元 "
         "kczl=3 kczj=31.6元 ghsds=1 yfghs=45元 sfghs=70元 khds=2 yskh=63元 sskh=20元 "
         "xscb=42元 xslr=21元 xsmll=33.33%"},
        // One warehouse: its bills, the transfers leaving it and, apart, those arriving;
        // payments and collections as for all warehouses.
        {"主仓库, May",
         {kMay, "100001"},
         "cgds=1 cgsl=2.5 cgje=20元 cgthds=1 cgthsl=1.5 cgthje=15元 cgzsl=1 cgzje=5 "
         "xsds=1 xssl=1.5 xsje=28元 xsthds=1 xsthsl=0.5 xsthje=10元 xszsl=1 xszje=18 "
         "djzs=1 dczl=3 drzl=0.25 bsds=0 bssl=0 bsje=0元 byds=1 bysl=2 byje=20元 "
         "kczl=0 kczj=0.6元 ghsds=1 yfghs=5元 sfghs=30元 khds=2 yskh=18元 sskh=-25元 "
         "xscb=12元 xslr=6元 xsmll=33.33%"},
        {"二号库, May",
         {kMay, "300002"},
         "cgds=1 cgsl=4 cgje=40元 cgthds=0 cgthsl=0 cgthje=0元 cgzsl=4 cgzje=40 "
         "xsds=1 xssl=3 xsje=45元 xsthds=0 xsthsl=0 xsthje=0元 xszsl=3 xszje=45 "
         "djzs=1 dczl=0.25 drzl=3 bsds=1 bssl=1 bsje=10元 byds=0 bysl=0 byje=0元 "
         "kczl=3 kczj=29元 ghsds=1 yfghs=40元 sfghs=70元 khds=2 yskh=45元 sskh=10元 "
         "xscb=30元 xslr=15元 xsmll=33.33%"},
        {"all warehouses, today",
         {today, "-1"},
         "cgds=0 cgsl=0 cgje=0元 cgthds=0 cgthsl=0 cgthje=0元 cgzsl=0 cgzje=0 "
         "xsds=1 xssl=1 xsje=12元 xsthds=0 xsthsl=0 xsthje=0元 xszsl=1 xszje=12 "
         "djzs=0 dczl=0 drzl=0 bsds=0 bssl=0 bsje=0元 byds=0 bysl=0 byje=0元 "
         "kczl=3 kczj=31.6元 ghsds=0 yfghs=0元 sfghs=0元 khds=1 yskh=12元 sskh=17元 "
         "xscb=10元 xslr=2元 xsmll=16.67%"},
        // No bills: 0 everywhere, the margin 0%; the stock is not limited to the range.
        {"a month without bills",
         {{"2023-01-01", "2023-01-31"}, "-1"},
         "cgds=0 cgsl=0 cgje=0元 cgthds=0 cgthsl=0 cgthje=0元 cgzsl=0 cgzje=0 "
         "xsds=0 xssl=0 xsje=0元 xsthds=0 xsthsl=0 xsthje=0元 xszsl=0 xszje=0 "
         "djzs=0 dczl=0 drzl=0 bsds=0 bssl=0 bsje=0元 byds=0 bysl=0 byje=0元 "
         "kczl=3 kczj=31.6元 ghsds=0 yfghs=0元 sfghs=0元 khds=0 yskh=0元 sskh=0元 "
         "xscb=0元 xslr=0元 xsmll=0%"},
        // A date typed wrongly selects nothing.
        {"a range that is no date",
         {{"abc", "abd"}, "-1"},
         "cgds=0 cgsl=0 cgje=0元 cgthds=0 cgthsl=0 cgthje=0元 cgzsl=0 cgzje=0 "
         "xsds=0 xssl=0 xsje=0元 xsthds=0 xsthsl=0 xsthje=0元 xszsl=0 xszje=0 "
         "djzs=0 dczl=0 drzl=0 bsds=0 bssl=0 bsje=0元 byds=0 bysl=0 byje=0元 "
         "kczl=3 kczj=31.6元 ghsds=0 yfghs=0元 sfghs=0元 khds=0 yskh=0元 sskh=0元 "
         "xscb=0元 xslr=0元 xsmll=0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OverviewText(c.in), QString::fromUtf8(c.expected));
    }
}

TEST_F(YyfxTest, StockValueRule) {
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* warehouse;
        double quantity, value;
    };
    const Case cases[] = {
        {"as seeded, all warehouses", [] {}, "-1", 3, 31.6},
        {"as seeded, 主仓库", [] {}, "100001", 0, 0.6},
        // The average cost of the item's rows: (3 x 10.2 + 1 x 9) / 4 = 9.9.
        {"as seeded, 二号库", [] {}, "300002", 3, 29},
        // The unit cost is rounded to cents after adding 0.0005: 10.0049 counts 10.01.
        {"a cost just under the half cent",
         [] { ExecSql("update jxc_kcsp set kc_cbj=10.0049 where g_sn='10000002' and kc_sl>0"); },
         "300002", 3, 9 + 2 * 10.01},
        // An item enabled again enters the figures; the discount item never does.
        {"the disabled item enabled",
         [] { ExecSql("update jxc_goods set g_jy=0 where g_sn='10000003'"); }, "-1", 8, 31.6 + 15},
        // A stock row of an item that has no goods row is not counted.
        {"stock of a deleted item",
         [] {
             ExecSql(
                 "insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) values "
                 "('99999999','100001',4,2,0)");
         },
         "-1", 3, 31.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on the seeded rows: its change is rolled back after it.
        Transaction tx;
        c.change();
        double q = -1, v = -1;
        YyfxStockFigures(QString::fromLatin1(c.warehouse), &q, &v);
        EXPECT_NEAR(q, c.quantity, 1e-9);
        EXPECT_NEAR(v, c.value, 1e-6);
    }
}

TEST_F(YyfxTest, DayAndMonthLists) {
    for (const auto& [rq, xsje, xslr] :
         std::vector<std::tuple<const char*, double, double>>{{"2024-04-30", 10, 1},
                                                              {"2024-05-01", 100, 25},
                                                              {"2024-05-02", 0, 0},
                                                              {"2024-05-31", 80, 20.004},
                                                              {"2024-06-01", 5, 1},
                                                              // a bill dated back, posted last
                                                              {"2024-05-15", 7, 1}})
        InsertRow("jxc_tempyyfx", {{"yy_rq", rq},
                                   {"yy_cgsl", 1},
                                   {"yy_cgje", 2},
                                   {"yy_xssl", 3},
                                   {"yy_xsje", xsje},
                                   {"yy_xscb", xsje - xslr},
                                   {"yy_xslr", xslr}});
    Params p;
    QString sql = YyfxDaySql(kMay, &p);
    // The newest day first by its date, the margin of each day, 0 for a day without sales.
    EXPECT_EQ(rowsOf(sql, p, {"yy_rq", "yy_xsje", "yy_xslr", "lrl"}),
              QStringList({"2024-05-31|80|20.004|25.01", "2024-05-15|7|1|14.29", "2024-05-02|0|0|0",
                           "2024-05-01|100|25|25"}));
    p.clear();
    sql = YyfxDaySql({"2024-05-31", "2024-05-01"}, &p);
    EXPECT_TRUE(rowsOf(sql, p, {"yy_rq"}).isEmpty()) << "a start after the end lists nothing";

    // Two warehouses in May, one in April, one in the year before.
    for (const auto& [rq, ck, sl, xsje, xslr] :
         std::vector<std::tuple<const char*, const char*, double, double, double>>{
             {"2024-05", "100001", 3, 100.004, 20},
             {"2024-05", "300002", 2, 50, 10.006},
             {"2024-04", "100001", 1, 0, 0},
             {"2023-12", "100001", 9, 9, 9}})
        InsertRow("jxc_kcjs", {{"js_rq", rq},
                               {"ck_sn", ck},
                               {"js_sl", sl},
                               {"js_zje", sl * 10},
                               {"js_xssl", 1},
                               {"js_xsje", xsje},
                               {"js_cgsl", 2},
                               {"js_cgje", 20},
                               {"js_xslr", xslr},
                               {"js_xscb", xsje - xslr}});
    p.clear();
    sql = YyfxMonthSql(2024, 1, 2024, 12, &p);
    // Per month over all warehouses, newest first; the amounts at cents, the cost not.
    EXPECT_EQ(rowsOf(sql, p, {"js_rq", "sl", "zje", "xsje", "xslr", "xscb", "cgsl", "lrl"}),
              QStringList({"2024-05|5|50|150|30.01|119.998|4|20.01", "2024-04|1|10|0|0|0|2|0"}));
    p.clear();
    sql = YyfxMonthSql(2024, 12, 2024, 1, &p);
    EXPECT_TRUE(rowsOf(sql, p, {"js_rq"}).isEmpty()) << "a start after the end lists nothing";
    p.clear();
    sql = YyfxMonthSql(2023, 12, 2024, 4, &p);
    EXPECT_EQ(rowsOf(sql, p, {"js_rq"}), QStringList({"2024-04", "2023-12"}));
}

// Every statement reads its header table through the date index and the movement rows
// through their kind-and-date index: none scans a history table or walks a warehouse's
// index (which holds every bill of a file with one warehouse).
TEST_F(YyfxTest, OverviewStatementsReadByDate) {
    static const QRegularExpression warehouseIndex(QStringLiteral(
        "INDEX ix_jxc_(jhd|thd|lsxsd|xsthd|kcdbd|bsd|byd|goodslist)_ck_(sn|out|in) "));
    for (const QString& ck : {QStringLiteral("-1"), QStringLiteral("100001")})
        for (const YyfxStatement& st : YyfxOverviewStatements({kMay, ck})) {
            SCOPED_TRACE(st.sql.toStdString());
            ExpectNoScanOf(
                {"jxc_jhd", "jxc_jhsp", "jxc_thd", "jxc_thsp", "jxc_lsxsd", "jxc_lsxssp",
                 "jxc_xsthd", "jxc_xsthsp", "jxc_kcdbd", "jxc_dbsp", "jxc_bsd", "jxc_bssp",
                 "jxc_byd", "jxc_bysp", "jxc_ghsfk", "jxc_khfk", "jxc_goodslist"},
                st.sql, st.params);
            for (const QString& step : queryPlan(st.sql, st.params))
                EXPECT_FALSE(step.contains(warehouseIndex)) << step.toStdString();
        }
}

// ------------------------------------------------------------------ the bill query

const QStringList kListFields{"djh",     "zflx", "yfje",   "sfje", "ghskh",
                              "ck_name", "djh2", "u_name", "dsort"};

QStringList ListRows(const QString& search) {
    Params p;
    const QString sql = DjcxListSql(search, &p);
    return rowsOf(sql, p, {"djh"});
}

int ListCount(const QString& search) {
    Params p;
    return GetFirstValue(DjcxCountSql(search, &p), p).toInt();
}

TEST_F(YyfxTest, BillListKindsAndAmounts) {
    const QString todaySale = QStringLiteral("XS") +
                              QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
                              QStringLiteral("010001");
    Params p;
    const QString sql = DjcxListSql(QString(), &p);
    // By kind, newest first; payments by the sign of their amount; stock bills with dashes.
    EXPECT_EQ(rowsOf(sql, p, kListFields),
              QStringList({
                  "CJ240503010001|采购进货单|40|40|甲供|二号库||张三|1",
                  "CJ240502010001|采购进货单|20|15|甲供|主仓库|P-77|张三|1",
                  "CT240504010001|采购退货单|-15|-15|甲供|主仓库||张三|2",
                  "GF240601010001|现金|0|7|甲供|------|------|张三|3",
                  "GF240505010001|现金|0|30|甲供|------|------|张三|3",
                  "GF240501010001|期初应付|100|0|甲供|------|------|张三|3",
                  todaySale + "|商品销售单|12|12|客户甲|主仓库||张三|4",
                  "XS240507010001|商品销售单|45|45|客户甲|二号库|abXcd|张三|4",
                  "XS240506010001|商品销售单|28|20|客户甲|主仓库|ab_cd|张三|4",
                  "XT240508010001|顾客退货单|-10|-10|客户甲|主仓库||张三|5",
                  "KF000000000001|现金|0|5|客户甲|------|------|张三|6",
                  "KF240509010001|现金|0|15|客户甲|------|------|张三|6",
                  "KF240501010001|期初应收|50|0|客户甲|------|------|张三|6",
                  "DB240511010001|库存调拨单|0|0|---------|二号库|------|张三|7",
                  "DB240510010001|库存调拨单|0|0|---------|主仓库|------|张三|7",
                  "BS240512010001|商品报损单|0|0|---------|二号库|------|张三|8",
                  "BY240513010001|商品报溢单|0|0|---------|主仓库|------|张三|9",
              }));
    EXPECT_EQ(ListCount(QString()), 17);

    // Bills whose partner, handler or warehouse rows are gone stay listed, names empty.
    ExecSql("delete from jxc_ckxx where ck_sn='300002'");
    ExecSql("delete from jxc_user");
    ExecSql("delete from jxc_ghsxx");
    ExecSql("delete from jxc_khxx");
    p.clear();
    const QStringList rows = rowsOf(DjcxListSql(QString(), &p), p, kListFields);
    EXPECT_EQ(rows.size(), 17);
    EXPECT_EQ(rows.first(), "CJ240503010001|采购进货单|40|40|||||1");
    EXPECT_EQ(rows.value(3), "GF240601010001|现金|0|7||------|------||3");
    EXPECT_EQ(rows.value(13), "DB240511010001|库存调拨单|0|0|---------||------||7");
    EXPECT_EQ(ListCount(QString()), 17);
}

TEST_F(YyfxTest, BillSearch) {
    struct Case {
        const char* search;
        QStringList rows;
    };
    const Case cases[] = {
        // The number, and a note holding the letters in another case.
        {"CJ", {"CJ240503010001", "CJ240502010001", "XT240508010001"}},
        {"cj", {"CJ240503010001", "CJ240502010001", "XT240508010001"}},
        // A paper number, letter case ignored.
        {"ABX", {"XS240507010001"}},
        {"P", {"CJ240502010001"}},
        // A note.
        {"受潮", {"BS240512010001"}},
        // "_" is itself, not any character; "%" is cleaned to its full-width form and
        // matches only that.
        {"_", {"XS240506010001"}},
        {"%", {"CJ240503010001"}},
        // Spaces around are trimmed; a quote cannot break the statement.
        {"  受潮  ", {"BS240512010001"}},
        {"x' or '1'='1", {}},
        {"没有这张单", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(ListRows(QString::fromUtf8(c.search)), c.rows);
        EXPECT_EQ(ListCount(QString::fromUtf8(c.search)), c.rows.size());
    }
    EXPECT_EQ(ListRows(QStringLiteral("   ")).size(), 17) << "an empty search keeps all";
}

TEST_F(YyfxTest, BillLinesPerKind) {
    struct Case {
        const char* no;
        QStringList lines;
    };
    const Case cases[] = {
        {"CJ240502010001", {"2.5|10000001|尿素", "0|00000000|优惠商品"}},
        {"CT240504010001", {"1.5|10000001|尿素"}},
        {"XS240506010001", {"1.5|10000001|尿素", "0|00000000|优惠商品"}},
        {"XT240508010001", {"0.5|10000001|尿素"}},
        {"DB240510010001", {"1|10000001|尿素", "2|10000002|碳铵"}},
        {"BS240512010001", {"1|10000002|碳铵"}},
        {"BY240513010001", {"2|10000001|尿素"}},
        {"GF240505010001", {}},
        {"KF240509010001", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.no);
        Params p;
        const QString sql = DjcxLinesSql(QString::fromLatin1(c.no), &p);
        if (c.lines.isEmpty()) {
            EXPECT_TRUE(sql.isEmpty());
            continue;
        }
        EXPECT_EQ(rowsOf(sql, p, {"sl", "g_sn", "g_name"}), c.lines);
    }
    // A line whose goods row is gone still shows with its code.
    ExecSql("delete from jxc_goods where g_sn='10000002'");
    Params p;
    EXPECT_EQ(rowsOf(DjcxLinesSql("DB240510010001", &p), p, {"sl", "g_sn", "g_name"}),
              QStringList({"1|10000001|尿素", "2|10000002|"}));
}

// The first screen comes from each kind's date index: no header table is scanned and
// sorted as a whole.
TEST_F(YyfxTest, BillListReadsEachKindByDate) {
    Params p;
    const QString sql = DjcxListSql(QString(), &p);
    const QStringList plan = queryPlan(sql, p);
    const std::string all = plan.join('\n').toStdString();
    int scans = 0;
    for (const QString& step : plan) {
        // A header is walked in date order through an index led by its date column.
        if (step.startsWith(QLatin1String("SCAN a"))) {
            ++scans;
            EXPECT_TRUE(step.contains(QRegularExpression(
                QStringLiteral("USING (COVERING )?INDEX ix_jxc_[a-z]+_[a-z]+_[a-z]*rq"))))
                << all;
        }
        EXPECT_FALSE(step.contains(QLatin1String("TEMP B-TREE FOR ORDER BY"))) << all;
    }
    EXPECT_EQ(scans, 9) << all;
}

}  // namespace
