// Sales statistics, single-goods analysis and sales ranking over the fixture's May with
// more sales: a disabled goods item sold, a gift sold for 0, goods without a supplier and
// one whose supplier moved, a barred supplier, customers with region and type, an item
// stocked in two warehouses at different costs, and the sales bills' lines.

#include <gtest/gtest.h>

#include "fixture.h"
#include "helpers.h"
#include "spxsph_logic.h"
#include "spxstj_fx_logic.h"
#include "spxstj_logic.h"
#include "stat_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// The shared period, held as ISO date text. Both of its ends count as whole days: the ranking case
// from 2024-05-12 to 2024-05-13 finds the return of the 12th and the one of the 13th.
const StatPeriod kMay{QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31")};

// An input over May with one change made.
template <class In, class Change>
In InMay(Change change) {
    // Filter fields a case doesn't touch keep the defaults of In, so the cases with an empty
    // change rely on those defaults meaning no filter at all.
    In in;
    in.period = kMay;
    // The change runs after the period is set, so a case can also replace the period or just one
    // end of it, as the reversed range and the customer case starting in April do.
    change(in);
    return in;
}

// The expected figures below are sums over the rows seeded here together with the base fixture's.
// Changing either set of rows shifts the totals, shares and orders in several tests at once.
class SalesStatsTest : public StatisticsTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the sales rows are added on top of the data it
        // prepares.
        StatisticsTest::SetUp();
        SeedSalesRows();
    }
};

// gl_djh|g_sn|gl_sl|gl_zje|lrl of the May rows, newest first.
const QString r7 = "XS240525010001|10001001|1|0|0", r6 = "XS240520010001|11001001|3|45|33.33",
              r5 = "XT240513010001|10010001|-1|-20|25", r4 = "XT240512010001|10000001|-1|-12|58.33",
              r3 = "XS240506010001|10010001|2|40|25", r1 = "XS240502010001|10000001|5|60|58.33",
              r2 = "XS240502010001|00000000|0|-5|100";

// Runs one input through the detail, summary and class statements, so a condition that one of them
// drops shows up as a difference between the three lists. The summary adds up detail lines: 尿素 is
// r1 and r4, 5 - 1 = 4 pieces and 60 - 12 = 48, with profit 28 and a rate of 28 / 48 = 58.33.
TEST_F(SalesStatsTest, GoodsTabPagesKeepEveryConditionAndCountDiscountsWithoutAClass) {
    auto with = [](auto change) { return InMay<SpxstjInput>(change); };
    // The lists are compared as ordered lists, so the cases fix the sort order as well as the
    // content.
    struct Case {
        const char* name;
        SpxstjInput in;
        QStringList detail;   // as above
        QStringList summary;  // g_sn|gname|ghsname|sl|zje|lr|lrl
        QStringList classes;  // gc_sn|gcname|sl|zje|lr|lrl
    };
    // The summary names each item's supplier (none for 玉米种).
    const QString sDiscount = "00000000|优惠商品|普通供货商|0|-5|-5|100",
                  sUrea = "10000001|尿素|甲供|4|48|28|58.33", sGift = "10001001|碳铵|乙供|1|0|-3|0",
                  sSeed = "10010001|玉米种||1|20|5|25",
                  sPest = "11001001|敌杀死|乙供|3|45|15|33.33";
    // 碳铵 belongs to subclass 1000100 and gets its own row, so the row of class 1000 holds 尿素 alone
    // and isn't a total over its subclasses. 碳铵 was given away for 0, so its rate has a zero
    // divisor and is shown as 0 although its profit is -3.
    const QString cFert = "1000|化肥|4|48|28|58.33", cN = "1000100|氮肥|1|0|-3|0",
                  cSeed = "1001|种子|1|20|5|25", cPest = "1100100|杀虫剂|3|45|15|33.33";
    // Expected lists are built from the shared row texts where a filter leaves an item's lines
    // whole. Where it splits them, as with returns only or sales only, the figures are written
    // out: 玉米种 is 2 sold for 40 in one and -1 for -20 in the other.
    const std::vector<Case> cases = {
        {"no filter: discount line in detail and summary, never on the class page; a disabled "
         "item counts",
         with([](auto&) {}),
         {r7, r6, r5, r4, r3, r1, r2},
         {sDiscount, sUrea, sGift, sSeed, sPest},
         {cFert, cN, cSeed, cPest}},
        {"class 1000 counts its subclass in a row of its own",
         with([](auto& i) { i.classCode = "1000"; }),
         {r7, r4, r1},
         {sUrea, sGift},
         {cFert, cN}},
        {"class 1001 is a prefix: the look-alike 1100100 stays out",
         with([](auto& i) { i.classCode = "1001"; }),
         {r5, r3},
         {sSeed},
         {cSeed}},
        {"warehouse",
         with([](auto& i) { i.warehouseCode = "300002"; }),
         {r6, r5, r3},
         {sSeed, sPest},
         {cSeed, cPest}},
        {"returns only: negative figures",
         with([](auto& i) { i.billKind = "退货单"; }),
         {r5, r4},
         {"10000001|尿素|甲供|-1|-12|-7|58.33", "10010001|玉米种||-1|-20|-5|25"},
         {"1000|化肥|-1|-12|-7|58.33", "1001|种子|-1|-20|-5|25"}},
        {"sales only",
         with([](auto& i) { i.billKind = "销售单"; }),
         {r7, r6, r3, r1, r2},
         {sDiscount, "10000001|尿素|甲供|5|60|35|58.33", sGift, "10010001|玉米种||2|40|10|25",
          sPest},
         {"1000|化肥|5|60|35|58.33", cN, "1001|种子|2|40|10|25", cPest}},
        {"customer and handler",
         with([](auto& i) {
             // Both conditions have to hold on the same line. Customer 400001 has exactly these
             // four lines in May, as the customer test shows, so the handler removes none of them.
             i.customerCode = "400001";
             i.user = "张三";
         }),
         {r7, r4, r1, r2},
         {sDiscount, sUrea, sGift},
         {cFert, cN}},
        {"goods short code, case ignored",
         with([](auto& i) { i.goodsText = " ns "; }),
         {r4, r1},
         {sUrea},
         {cFert}},
        {"a period ending before it starts",
         with([](auto& i) {
             // A reversed range must give empty lists; the two ends aren't swapped.
             i.period = {"2024-05-31", "2024-05-01"};
         }),
         {},
         {},
         {}},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the case name in
    // the message tells which input failed.
    for (const Case& c : cases) {
        Params p;
        QString sql = SpxstjDetailSql(c.in, &p);
        EXPECT_EQ(rows(sql, p, {"gl_djh", "g_sn", "gl_sl", "gl_zje", "lrl"}), c.detail) << c.name;
        // The count statement gets its own parameters because it's run together with the detail
        // statement, which still needs the ones in p.
        Params cp;
        const QString count = SpxstjDetailCountSql(c.in, &cp);
        // The count statement must arrive at the same quantity, amount and profit as the listed
        // lines. Without a filter these are 9, 108 and 40, the sums of the summary rows.
        const auto [listed, counted] = totals(sql, p, count, cp, {"gl_sl", "gl_zje", "gl_lr"});
        EXPECT_EQ(counted, listed) << c.name;
        // From here p is handed on to the next builder after its previous statement has run. Each
        // builder must therefore leave in p what its own statement needs, and no run may be moved
        // behind a later build.
        sql = SpxstjSummarySql(c.in, &p);
        EXPECT_EQ(rows(sql, p, {"g_sn", "gname", "ghsname", "sl", "zje", "lr", "lrl"}), c.summary)
            << c.name;
        sql = SpxstjClassSql(c.in, &p);
        EXPECT_EQ(rows(sql, p, {"gc_sn", "gcname", "sl", "zje", "lr", "lrl"}), c.classes) << c.name;
    }
}

// Sell-through (xswcl) is sales quantity over purchase quantity: 4 of 12 gives 33.33 for 甲供, 4 of
// 2 gives 200 for 乙供, and a purchase quantity of 0 gives 0. The profit rate is profit over sales
// amount, 12 / 45 = 26.67 for 乙供.
TEST_F(SalesStatsTest, SupplierTableSetsPurchasesBesideSalesOfTheGoodsSupplied) {
    struct Case {
        const char* name;
        SpxstjPartnerInput in;
        QStringList expected;  // ghs_sn|jhsl|jhje|xssl|xsje|xslr|xswcl|lrl
    };
    auto with = [](auto change) { return InMay<SpxstjPartnerInput>(change); };
    // 甲供 keeps the purchase of 碳铵, whose sales count under 乙供 (sell-through over 100);
    // 玉米种 without a supplier counts nowhere; opening stock has no supplier; the discount
    // goods belongs to the default supplier, its purchase discount to 甲供 who gave it;
    // the barred 丙供 shows zeros.
    const QString a = "200001|12|75|4|48|28|33.33|58.33", b = "200002|2|30|4|45|12|200|26.67",
                  c = "200003|0|0|0|0|0|0|0", d = "100001|0|0|0|-5|-5|0|100";
    // Partner conditions remove suppliers from the table, while the class only narrows the
    // figures: under class 1000 all four suppliers stay, some with zeros. There 甲供's purchases
    // rise from 75 to 80, since the discount of -5 is on goods outside the class.
    const std::vector<Case> cases = {
        {"all suppliers", with([](auto&) {}), {d, a, b, c}},
        {"class 1000: no purchases of it from 乙供, sell-through 0",
         with([](auto& i) { i.classCode = "1000"; }),
         {"100001|0|0|0|0|0|0|0", "200001|12|80|4|48|28|33.33|58.33", "200002|0|0|1|0|-3|0|0", c}},
        {"supplier picked", with([](auto& i) { i.partnerCode = "200002"; }), {b}},
        {"region and type",
         with([](auto& i) {
             // Region and type are joined by "and"; 乙供 is the supplier that meets both.
             i.region = "西区";
             i.partnerType = "厂家";
         }),
         {b}},
        {"another type", with([](auto& i) { i.partnerType = "代理"; }), {}},
    };
    for (const Case& k : cases) {
        Params p;
        const QString sql = SpxstjSupplierSql(k.in, &p);
        EXPECT_EQ(rows(sql, p, {"ghs_sn", "jhsl", "jhje", "xssl", "xsje", "xslr", "xswcl", "lrl"}),
                  k.expected)
            << k.name;
    }
    Params p;
    // An empty class means all classes. The lines are those of the goods supplied by 乙供: the gift
    // r7 and r6. Class 1100 in the second call keeps r6 alone, as 碳铵 is in a class under 1000.
    QString sql = SpxstjSupplierLinesSql(kMay, {}, "200002", &p);
    EXPECT_EQ(rows(sql, p, {"gl_djh", "g_sn", "gl_sl", "gl_zje", "lrl"}), QStringList({r7, r6}));
    sql = SpxstjSupplierLinesSql(kMay, "1100", "200002", &p);
    EXPECT_EQ(rows(sql, p, {"gl_djh", "g_sn", "gl_sl", "gl_zje", "lrl"}), QStringList({r6}));
}

// Customer totals are the sums of the customer's lines. 客户甲 has r1, r2, r4 and r7: 5 + 0 - 1 + 1 =
// 5 pieces and 60 - 5 - 12 + 0 = 43, with profit 20, so 20 / 43 = 46.51. 客户乙 has r3, r5 and r6: 4
// pieces, 65, profit 20, rate 30.77.
TEST_F(SalesStatsTest, CustomerTableLinesAndGoods) {
    struct Case {
        const char* name;
        SpxstjPartnerInput in;
        QStringList expected;  // ghs_sn|khname|xssl|xsje|xslr|lrl
    };
    auto with = [](auto change) { return InMay<SpxstjPartnerInput>(change); };
    const QString a = "400001|客户甲|5|43|20|46.51", b = "400002|客户乙|4|65|20|30.77";
    // Starting in April takes in the sale of 2 尿素 that the monthly chart test shows for 2024-04.
    // The expected rows stay the same as for May alone, because that sale's partner isn't a
    // customer.
    const std::vector<Case> cases = {
        {"all customers", with([](auto&) {}), {a, b}},
        {"a partner that is no customer is left out",
         with([](auto& i) { i.period.from = "2024-04-01"; }),
         {a, b}},
        {"customer picked", with([](auto& i) { i.partnerCode = "400002"; }), {b}},
        {"region", with([](auto& i) { i.region = "东区"; }), {a}},
        {"type", with([](auto& i) { i.partnerType = "零售"; }), {b}},
        {"class 1001", with([](auto& i) { i.classCode = "1001"; }), {"400002|客户乙|1|20|5|25"}},
    };
    for (const Case& k : cases) {
        Params p;
        const QString sql = SpxstjCustomerSql(k.in, &p);
        EXPECT_EQ(rows(sql, p, {"ghs_sn", "khname", "xssl", "xsje", "xslr", "lrl"}), k.expected)
            << k.name;
    }
    Params p;
    QString sql = SpxstjCustomerLinesSql(kMay, {}, "400001", &p);
    EXPECT_EQ(rows(sql, p, {"gl_djh", "g_sn", "gl_sl", "gl_zje", "lrl"}),
              QStringList({r7, r4, r1, r2}));
    // The goods view leaves out goods without an existing supplier (玉米种 for 客户乙)
    // although their lines show.
    sql = SpxstjCustomerGoodsSql(kMay, {}, "400001", &p);
    EXPECT_EQ(rows(sql, p, {"g_sn", "gname", "ghsname", "xssl", "xsje", "xslr", "lrl"}),
              QStringList({"00000000|优惠商品|普通供货商|0|-5|-5|100",
                           "10000001|尿素|甲供|4|48|28|58.33", "10001001|碳铵|乙供|1|0|-3|0"}));
    // For this customer the goods add up to 3 pieces and 45, while the customer table says 4 and
    // 65. The difference is 玉米种, 1 piece for 20, so the two views can't be checked against each
    // other by their totals.
    sql = SpxstjCustomerGoodsSql(kMay, {}, "400002", &p);
    EXPECT_EQ(rows(sql, p, {"g_sn", "gname", "ghsname", "xssl", "xsje", "xslr", "lrl"}),
              QStringList({"11001001|敌杀死|乙供|3|45|15|33.33"}));
}

// Writes each item as its number and its year, month and day figures. Whole figures come out
// without decimals, which the expected texts depend on.
QStringList analysisRows(const QString& goods, const QDate& date) {
    QStringList out;
    for (const SalesAnalysisItem& i : SalesAnalysis(goods, date))
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(i.item)
                   .arg(i.figures[0])
                   .arg(i.figures[1])
                   .arg(i.figures[2]);
    return out;
}

// Year and month are those the date falls in. For 2024-05-12 the year figure of 尿素 is 7: 2 in
// April, 4 in May and 1 in June, so sales after the date count too.
TEST_F(SalesStatsTest, AnalysisTableForOneDate) {
    struct Case {
        const char* name;
        QString goods;
        QDate date;
        QStringList expected;  // item|year|month|day
    };
    // Items 7 and 8 are the goods' share of all quantity and amount, 9 and 10 its share of its
    // class: for 尿素 in May 4 / 9 = 44.44, 48 / 108 = 44.44, 4 / 5 = 80 and 48 / 48 = 100. Item 13
    // is the cost and 11 the amount less that cost, 48 - 16 = 32. The cost is 4 a piece here, not
    // the one behind the lines' own profit, which is why the summary says 28.
    const std::vector<Case> cases = {
        {"尿素 on the day of its return (April's sale in the year): cost from the stock row made "
         "first",
         "10000001",
         {2024, 5, 12},
         {"1|12|9|-1", "2|144|108|-12", "3|8|5|-1", "4|84|48|-12", "5|7|4|-1", "6|84|48|-12",
          "7|58.33|44.44|100", "8|58.33|44.44|100", "9|87.5|80|100", "10|100|100|100",
          "11|56|32|-8", "12|66.67|66.67|66.67", "13|28|16|-4"}},
        {"玉米种 on a day without sales: no stock row, costed at its preset price",
         "10010001",
         {2024, 5, 3},
         {"1|12|9|0", "2|144|108|0", "3|1|1|0", "4|20|20|0", "5|1|1|0", "6|20|20|0",
          "7|8.33|11.11|0", "8|13.89|18.52|0", "9|100|100|0", "10|100|100|0", "11|10|10|0",
          "12|50|50|0", "13|10|10|0"}},
        {"尿素 on the day before its sale: the day ends where the next begins",
         "10000001",
         {2024, 5, 1},
         {"1|12|9|0", "2|144|108|0", "3|8|5|0", "4|84|48|0", "5|7|4|0", "6|84|48|0",
          "7|58.33|44.44|0", "8|58.33|44.44|0", "9|87.5|80|0", "10|100|100|0", "11|56|32|0",
          "12|66.67|66.67|0", "13|28|16|0"}},
        {"an unknown code gives zeros but for all goods",
         "99999999",
         {2024, 5, 12},
         {"1|12|9|-1", "2|144|108|-12", "3|0|0|0", "4|0|0|0", "5|0|0|0", "6|0|0|0", "7|0|0|0",
          "8|0|0|0", "9|0|0|0", "10|0|0|0", "11|0|0|0", "12|0|0|0", "13|0|0|0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(analysisRows(c.goods, c.date), c.expected) << c.name;
    // No date: nothing is summed.
    const QStringList undated = analysisRows("10000001", QDate());
    // The size is asserted first, since the loop below would pass on an empty list. An undated
    // call still returns all 13 items.
    ASSERT_EQ(undated.size(), 13);
    for (const QString& row : undated) EXPECT_TRUE(row.endsWith("|0|0|0")) << row.toStdString();
    // The window shows 9 of the 13 items. The size check must come before front() and back(),
    // which need a non-empty list.
    const auto shown = ShownAnalysisItems(SalesAnalysis("10000001", {2024, 5, 12}));
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(shown.front().note, "销售数量");
    EXPECT_EQ(shown.back().note, "销售成本(元)");
    // Nothing is written: other operators' scratch rows stay.
    EXPECT_TRUE(dumpTable("jxc_tempspxf").isEmpty());
}

// Days and months without a sale give no row instead of a zero, so a chart has to cope with gaps.
// Returns are netted within their day or month: May is 5 - 1 = 4.
TEST_F(SalesStatsTest, AnalysisChartsByDayAndByMonth) {
    Params p;
    QString sql = AnalysisDailySql("10000001", "2024-05-01", "2024-05-31", &p);
    EXPECT_EQ(rows(sql, p, {"gl_kdrq", "sl"}), QStringList({"2024-05-02|5", "2024-05-12|-1"}));
    struct Case {
        int y1, m1, y2, m2;
        QStringList expected;
    };
    // Both month ends are included, so 2024-05 to 2024-05 is one full month, and a range that runs
    // backwards gives no rows.
    const std::vector<Case> cases = {
        {2024, 1, 2024, 12, {"2024-04|2", "2024-05|4", "2024-06|1"}},
        {2024, 5, 2024, 5, {"2024-05|4"}},
        {2024, 3, 2024, 4, {"2024-04|2"}},
        {2024, 6, 2024, 5, {}},
    };
    for (const Case& c : cases) {
        sql = AnalysisMonthlySql("10000001", c.y1, c.m1, c.y2, c.m2, &p);
        EXPECT_EQ(rows(sql, p, {"kdrq", "sl"}), c.expected) << c.m1 << "-" << c.m2;
    }
}

// Sorted by quantity, largest first; 碳铵 and 玉米种 both sold 1 and follow in code order. 敌杀死 is
// disabled and is missing although it sold 3.
TEST_F(SalesStatsTest, BasicAndClassRankingsLeaveDisabledAndDiscountGoodsOut) {
    struct Case {
        const char* name;
        SpxsphInput in;
        QStringList basic;    // g_sn|g_kc|xssl|xsje|xslr|lrl
        QStringList classes;  // g_sn|gc_name|xssl
    };
    auto with = [](auto change) { return InMay<SpxsphInput>(change); };
    // The class narrows the class ranking alone. With class 1000 chosen the basic ranking still
    // lists 玉米种 of class 1001, which is why the two expected lists differ in length there.
    const std::vector<Case> cases = {
        {"all: ties by goods code",
         with([](auto&) {}),
         {"10000001|7|4|48|28|58.33", "10001001|7|1|0|-3|0", "10010001|-1|1|20|5|25"},
         {"10000001|化肥|4", "10001001|氮肥|1", "10010001|种子|1"}},
        {"a warehouse counts its rows, the stock stays over all",
         with([](auto& i) { i.warehouseCode = "300002"; }),
         {"10010001|-1|1|20|5|25"},
         {"10010001|种子|1"}},
        {"only returned: negative",
         with([](auto& i) {
             i.period = {"2024-05-12", "2024-05-13"};
         }),
         {"10000001|7|-1|-12|-7|58.33", "10010001|-1|-1|-20|-5|25"},
         {"10000001|化肥|-1", "10010001|种子|-1"}},
        {"class 1000 and below",
         with([](auto& i) { i.classCode = "1000"; }),
         {"10000001|7|4|48|28|58.33", "10001001|7|1|0|-3|0", "10010001|-1|1|20|5|25"},
         {"10000001|化肥|4", "10001001|氮肥|1"}},
        {"goods text",
         with([](auto& i) { i.goodsText = "玉米"; }),
         {"10010001|-1|1|20|5|25"},
         {"10010001|种子|1"}},
    };
    for (const Case& c : cases) {
        Params p;
        QString sql = SpxsphBasicSql(c.in, &p);
        EXPECT_EQ(rows(sql, p, {"g_sn", "g_kc", "xssl", "xsje", "xslr", "lrl"}), c.basic) << c.name;
        sql = SpxsphClassSql(c.in, &p);
        EXPECT_EQ(rows(sql, p, {"g_sn", "gc_name", "xssl"}), c.classes) << c.name;
    }
}

// The item is found by its code or its full name, with spaces around it ignored. Unlike the basic
// ranking, this one takes disabled and discount goods.
TEST_F(SalesStatsTest, OneItemByCustomerTypeRegionAndName) {
    struct Case {
        const char* name;
        ItemRanking by;
        QString goods;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"type by code", ItemRanking::ByType, "10000001", {"批发|4|48"}},
        {"region by name", ItemRanking::ByRegion, " 尿素 ", {"东区|4|48"}},
        {"name", ItemRanking::ByName, "玉米种", {"客户乙|1|20|5|25"}},
        {"a disabled item counts", ItemRanking::ByName, "11001001", {"客户乙|3|45|15|33.33"}},
        {"the discount goods counts", ItemRanking::ByName, "00000000", {"客户甲|0|-5|-5|100"}},
        {"a part of a name is no item", ItemRanking::ByType, "尿", {}},
    };
    for (const Case& c : cases) {
        Params p;
        const QString sql = SpxsphItemSql(c.by, kMay, c.goods, &p);
        // Type and region come back in the same column, kt_name, without profit figures; the
        // ranking by name has its own column and adds profit and rate.
        const QStringList fields = c.by == ItemRanking::ByName
                                       ? QStringList{"khname", "xssl", "xsje", "xslr", "lrl"}
                                       : QStringList{"kt_name", "xssl", "xsje"};
        EXPECT_EQ(rows(sql, p, fields), c.expected) << c.name;
    }
}

// Disabled and discount goods are part of this ranking, as they are in the single-item one.
TEST_F(SalesStatsTest, PairsAreGroupedByTheTwoCodes) {
    Params p;
    SpxsphInput in;
    in.period = kMay;
    QString sql = SpxsphPairsSql(in, &p);
    const QStringList fields = {"gsn", "gname", "khname", "xssl", "xsje", "xslr", "lrl"};
    EXPECT_EQ(
        rows(sql, p, fields),
        QStringList({"10000001|尿素|客户甲|4|48|28|58.33", "11001001|敌杀死|客户乙|3|45|15|33.33",
                     "10001001|碳铵|客户甲|1|0|-3|0", "10010001|玉米种|客户乙|1|20|5|25",
                     "00000000|优惠商品|客户甲|0|-5|-5|100"}));
    // July: codes that read alike written one after the other ("100"+"4000" and
    // "1004"+"000"), and one item renamed between two sales to one customer.
    for (const auto& [goods, partner, name] : std::vector<std::tuple<QString, QString, QString>>{
             {"100", "4000", "甲"}, {"1004", "000", "乙"}, {"1004", "000", "丙"}})
        InsertRow("jxc_goodslist", {{"gl_flag", "xs"},
                                    {"gl_kdrq", "2024-07-01"},
                                    {"g_sn", goods},
                                    {"g_name", name},
                                    {"ghs_sn", partner},
                                    {"ghs_name", "客"},
                                    {"gl_sl", 1},
                                    {"gl_zje", 10},
                                    {"gl_lr", 1}});
    in.period = {"2024-07-01", "2024-07-31"};
    sql = SpxsphPairsSql(in, &p);
    // All three July rows read "1004000" when the codes are joined, so grouping by the joined text
    // would give one row of 3. The name isn't part of the group either: the renamed item stays one
    // row of 2 under 乙, the name inserted first.
    EXPECT_EQ(rows(sql, p, {"gsn", "gname", "xssl"}), QStringList({"1004|乙|2", "100|甲|1"}));
}

// Turnover (zzbl) is sales over purchases plus stock, in percent: 尿素 has 4 / (108 + 7) = 3.48 and
// 碳铵 1 / (4 + 7) = 9.09. The slowest come first. 玉米种 has 1 bought and a stock of -1, so its
// divisor is 0.
TEST_F(SalesStatsTest, SlowMoversByTurnover) {
    struct Case {
        const char* name;
        SpxsphInput in;
        QStringList expected;  // g_sn|cgsl|xssl|g_kc|zzbl
    };
    auto with = [](auto change) { return InMay<SpxsphInput>(change); };
    const std::vector<Case> cases = {
        {"opening stock counts as bought; a zero divisor gives 0",
         with([](auto&) {}),
         {"10010001|1|1|-1|0", "10000001|108|4|7|3.48", "10001001|4|1|7|9.09"}},
        {"warehouse", with([](auto& i) { i.warehouseCode = "300002"; }), {"10010001|1|1|-1|0"}},
        {"sold but not bought in the range",
         with([](auto& i) {
             // Goods without a purchase in the range are left out, even if they were sold in it.
             i.period = {"2024-06-02", "2024-06-30"};
         }),
         {}},
        {"text", with([](auto& i) { i.goodsText = "NS"; }), {"10000001|108|4|7|3.48"}},
    };
    for (const Case& c : cases) {
        Params p;
        const QString sql = SpxsphSlowSql(c.in, &p);
        EXPECT_EQ(rows(sql, p, {"g_sn", "cgsl", "xssl", "g_kc", "zzbl"}), c.expected) << c.name;
    }
    // Purchases 100, stock 50, sales 30: a turnover of 20.
    ExecSql("update jxc_goods set g_kc=50 where g_sn='10010001'");
    // The amounts just repeat the quantities, as turnover doesn't use them. August keeps these two
    // rows apart from the seeded ones, so the result is 30 / (100 + 50) = 20 percent.
    for (const auto& [flag, qty] : std::vector<std::pair<QString, double>>{{"cj", 100}, {"xs", 30}})
        InsertRow("jxc_goodslist", {{"gl_flag", flag},
                                    {"gl_kdrq", "2024-08-01"},
                                    {"g_sn", "10010001"},
                                    {"gl_sl", qty},
                                    {"gl_zje", qty},
                                    {"gl_lr", 0}});
    Params p;
    SpxsphInput aug;
    aug.period = {"2024-08-01", "2024-08-31"};
    const QString sql = SpxsphSlowSql(aug, &p);
    EXPECT_EQ(rows(sql, p, {"g_sn", "zzbl"}), QStringList({"10010001|20"}));
}

}  // namespace
