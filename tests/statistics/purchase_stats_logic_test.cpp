// Purchase statistics and salesman purchase statistics over the fixture's May: each list
// as a table of filters and expected rows, the class condition as a prefix, and no
// statement scanning the movement rows.

#include <gtest/gtest.h>

#include "fixture.h"
#include "helpers.h"
#include "spcgtj_logic.h"
#include "stat_fixture.h"
#include "ywycgtj_logic.h"
#include "ywyxstj_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// The bounds are ISO date text, year first, so their text order is also their date order. The
// first day belongs to the period: bill CJ240501010001 of 1 May is among the expected rows.
const StatPeriod kMay{QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31")};

using PurchaseStatsTest = StatisticsTest;

// One filter setting and the lines it must list. The expected rows are compared as a whole list,
// so a right set of lines in the wrong order fails too.
struct DetailCase {
    const char* name;
    SpcgtjInput in;
    QStringList expected;  // gl_djh|g_sn|gl_sl|gl_zje
};

TEST_F(PurchaseStatsTest, DetailListKeepsEveryFilterAndLeavesOpeningStockOut) {
    // Each case starts from a fresh May input whose other members are empty and changes just the
    // fields it is about, so no filter carries over from one case to the next.
    auto with = [](auto change) {
        SpcgtjInput in{kMay, {}, {}, {}};
        change(in);
        return in;
    };
    const QStringList all = {"CT240515010001|10000001|-2|-10", "CJ240510010001|11001001|2|30",
                             "CJ240510010001|10010001|1|8",    "CJ240501010001|10000001|10|50",
                             "CJ240501010001|10001001|4|40",   "CJ240501010001|00000000|0|-5"};
    const std::vector<DetailCase> cases = {
        {"no filter: newest first, a day's lines in entry order", with([](auto&) {}), all},
        {"supplier picked",
         with([](auto& i) { i.filter.supplierCode = "200002"; }),
         {all[1], all[2]}},
        {"supplier text matches the short code",
         with([](auto& i) { i.filter.supplierText = "jg"; }),
         {all[0], all[3], all[4], all[5]}},
        {"a picked supplier wins over the text",
         with([](auto& i) {
             // The code and the text name different suppliers on purpose. Requiring both would
             // leave no line and accepting either would bring in the other supplier's lines, so
             // the two expected rows show that the text is ignored once a code is set.
             i.filter.supplierCode = "200002";
             i.filter.supplierText = "JG";
         }),
         {all[1], all[2]}},
        {"handler",
         with([](auto& i) { i.filter.user = "张三"; }),
         {all[0], all[3], all[4], all[5]}},
        {"returns only", with([](auto& i) { i.filter.billKind = "退货单"; }), {all[0]}},
        {"receipts only", with([](auto& i) { i.filter.billKind = "进货单"; }), all.mid(1)},
        {"warehouse", with([](auto& i) { i.filter.warehouse = "300002"; }), {all[1], all[2]}},
        {"goods short code", with([](auto& i) { i.goodsText = " ns "; }), {all[0], all[3]}},
        {"class 1000 with its subclass, no discount line",
         with([](auto& i) { i.classCode = "1000"; }),
         {all[0], all[3], all[4]}},
        {"class 1001 is a prefix, not contained",
         with([](auto& i) { i.classCode = "1001"; }),
         {all[2]}},
        {"a period ending before it starts",
         with([](auto& i) {
             // A reversed period has to give an empty list; the bounds are not swapped.
             i.period = {"2024-05-31", "2024-05-01"};
         }),
         {}},
    };
    for (const DetailCase& c : cases) {
        Params p;
        const QString sql = SpcgtjDetailSql(c.in, &p);
        EXPECT_EQ(rows(sql, p, {"gl_djh", "g_sn", "gl_sl", "gl_zje"}), c.expected) << c.name;
        // The count statement is built apart from the list statement and has its own parameters.
        // Comparing its totals with those of the listed rows catches a condition that was added to
        // one statement and forgotten in the other.
        Params cp;
        const QString count = SpcgtjDetailCountSql(c.in, &cp);
        const auto [listed, counted] = totals(sql, p, count, cp, {"gl_sl", "gl_zje"});
        EXPECT_EQ(counted, listed) << c.name;
    }
}

// The two tabs differ in opening stock. Goods 10000001 has 10 received less 2 returned, so the
// summary shows 8 and 50 - 10 = 40, while its class 1000 shows 108 and 540: the other 100 and 500
// are opening stock. The discount goods has a summary row but no class row.
TEST_F(PurchaseStatsTest, SummaryAndClassTabs) {
    struct Case {
        const char* name;
        QString classCode;
        QStringList summary;  // g_sn|gname|sl|zje|ghsname
        QStringList classes;  // gc_sn|gcname|sl|zje
    };
    // Class 1100100 contains the digits 1001 but does not begin with them, so a contains match
    // would wrongly add goods 11001001 to the last case. Class 1000100 does begin with 1000 and is
    // therefore taken in with it, yet its 4 and 40 stay in a row of their own and are not added to
    // the 108 and 540.
    const std::vector<Case> cases = {
        {"all classes: the discount goods counts, opening stock only by class",
         {},
         {"00000000|优惠商品|0|-5|甲供", "10000001|尿素|8|40|甲供", "10001001|碳铵|4|40|甲供",
          "10010001|玉米种|1|8|乙供", "11001001|敌杀死|2|30|乙供"},
         {"1000|化肥|108|540", "1000100|氮肥|4|40", "1001|种子|1|8", "1100100|杀虫剂|2|30"}},
        {"class 1000: subclass in a row of its own",
         "1000",
         {"10000001|尿素|8|40|甲供", "10001001|碳铵|4|40|甲供"},
         {"1000|化肥|108|540", "1000100|氮肥|4|40"}},
        {"class 1001: the look-alike 1100100 stays out",
         "1001",
         {"10010001|玉米种|1|8|乙供"},
         {"1001|种子|1|8"}},
    };
    for (const Case& c : cases) {
        const SpcgtjInput in{kMay, c.classCode, {}, {}};
        Params p;
        QString sql = SpcgtjSummarySql(in, &p);
        EXPECT_EQ(rows(sql, p, {"g_sn", "gname", "sl", "zje", "ghsname"}), c.summary) << c.name;
        sql = SpcgtjClassSql(in, &p);
        EXPECT_EQ(rows(sql, p, {"gc_sn", "gcname", "sl", "zje"}), c.classes) << c.name;
    }
}

// Receipts, returns and payments come out in one list, so a condition missing for one kind of bill
// would let its rows through. The cases therefore set the salesman, the supplier and the warehouse
// while payments are in the list as well.
TEST_F(PurchaseStatsTest, SalesmanPurchaseBillsCarryEveryConditionInEachArm) {
    struct Case {
        const char* name;
        YwycgtjInput in;
        QStringList expected;  // djh|yfje|sfje|u_name|ck_name|ghs_name
    };
    // A salesman takes effect through two fields, the name and salesmanChosen, and the cases set
    // both. A chosen name that matches nobody must give an empty list and not fall back to all
    // bills.
    auto with = [](auto change) {
        YwycgtjInput in;
        in.period = kMay;
        change(in);
        return in;
    };
    // Payments have no warehouse, and CJ240520010001 has neither warehouse nor handler. They must
    // still be listed with empty names, which a join that demands a match would prevent; under a
    // warehouse condition they drop out, leaving just ct and cj0501 for 100001.
    const QString cj0520 = "CJ240520010001|12|12|||乙供",
                  ct = "CT240515010001|-10|-10|张三|主仓库|甲供",
                  cj0510 = "CJ240510010001|38|0|李四|二号库|乙供",
                  gf0504 = "GF240504010001|100|0|李四||乙供",
                  gf0503 = "GF240503010001|0|30|张三||甲供",
                  cj0501 = "CJ240501010001|85|80|张三|主仓库|甲供";
    const std::vector<Case> cases = {
        {"all: missing warehouse and handler rows stay, payments of 0 do not",
         with([](auto&) {}),
         {cj0520, ct, cj0510, gf0504, gf0503, cj0501}},
        {"salesman",
         with([](auto& i) {
             i.salesman = "张三";
             i.salesmanChosen = true;
         }),
         {ct, gf0503, cj0501}},
        {"a salesman not in the list matches nothing",
         with([](auto& i) {
             i.salesman = "赵六";
             i.salesmanChosen = true;
         }),
         {}},
        {"payments only", with([](auto& i) { i.billKind = "付款单"; }), {gf0504, gf0503}},
        {"returns only", with([](auto& i) { i.billKind = "退货单"; }), {ct}},
        {"a warehouse leaves payments out",
         with([](auto& i) { i.warehouse = "100001"; }),
         {ct, cj0501}},
        {"payments under a warehouse: nothing",
         with([](auto& i) {
             i.billKind = "付款单";
             i.warehouse = "100001";
         }),
         {}},
        {"supplier", with([](auto& i) { i.supplierCode = "200002"; }), {cj0520, cj0510, gf0504}},
        {"June",
         with([](auto& i) {
             i.period = {"2024-06-01", "2024-06-30"};
         }),
         {"CJ240601010001|5|5|张三|主仓库|甲供"}},
    };
    for (const Case& c : cases) {
        Params p;
        const QString sql = YwycgtjBillsSql(c.in, &p);
        EXPECT_EQ(rows(sql, p, {"djh", "yfje", "sfje", "u_name", "ck_name", "ghs_name"}),
                  c.expected)
            << c.name;
        Params cp;
        const QString count = YwycgtjBillsCountSql(c.in, &cp);
        const auto [listed, counted] = totals(sql, p, count, cp, {"yfje", "sfje"});
        EXPECT_EQ(counted, listed) << c.name;
    }
}

TEST_F(PurchaseStatsTest, SalesmanPurchaseGoodsLinesAndSummary) {
    struct Case {
        const char* name;
        YwycgtjInput in;
        QStringList lines;    // gl_djh|g_sn|gl_zje
        QStringList summary;  // g_sn|sl|zje
    };
    // The lines and the summary of a case are built from the same input, so the summary can be
    // checked by hand: for 张三, goods 10000001 gives 10 - 2 = 8 and 50 - 10 = 40.
    auto with = [](auto change) {
        YwycgtjInput in;
        in.period = kMay;
        change(in);
        return in;
    };
    // These are the lines of the detail list above with the days in the opposite order, oldest
    // first, while the lines within a bill keep their order. Here too the cases refer to them by
    // index.
    const QStringList all = {"CJ240501010001|10000001|50", "CJ240501010001|10001001|40",
                             "CJ240501010001|00000000|-5", "CJ240510010001|11001001|30",
                             "CJ240510010001|10010001|8",  "CT240515010001|10000001|-10"};
    const std::vector<Case> cases = {
        {"all: oldest first, opening stock out, discount line in",
         with([](auto&) {}),
         all,
         {"00000000|0|-5", "10000001|8|40", "10001001|4|40", "10010001|1|8", "11001001|2|30"}},
        {"salesman, returns net",
         with([](auto& i) {
             i.salesman = "张三";
             i.salesmanChosen = true;
         }),
         {all[0], all[1], all[2], all[5]},
         {"00000000|0|-5", "10000001|8|40", "10001001|4|40"}},
        {"payments only: no condition on the lines",
         with([](auto& i) { i.billKind = "付款单"; }),
         all,
         {"00000000|0|-5", "10000001|8|40", "10001001|4|40", "10010001|1|8", "11001001|2|30"}},
        {"returns and a warehouse",
         with([](auto& i) {
             i.billKind = "退货单";
             i.warehouse = "100001";
         }),
         {all[5]},
         {"10000001|-2|-10"}},
    };
    for (const Case& c : cases) {
        Params p;
        QString sql = YwycgtjGoodsLinesSql(c.in, &p);
        EXPECT_EQ(rows(sql, p, {"gl_djh", "g_sn", "gl_zje"}), c.lines) << c.name;
        Params cp;
        const QString count = YwycgtjGoodsLinesCountSql(c.in, &cp);
        const auto [listed, counted] = totals(sql, p, count, cp, {"gl_sl", "gl_zje"});
        EXPECT_EQ(counted, listed) << c.name;
        sql = YwycgtjSummarySql(c.in, &p);
        EXPECT_EQ(rows(sql, p, {"g_sn", "sl", "zje"}), c.summary) << c.name;
    }
}

// Conditions with an empty value are left out of the text, the others keep the order they were
// given in with two spaces between them, and a fixed phrase stands in when nothing is left.
TEST_F(PurchaseStatsTest, FilterStatusNamesWhatIsInForce) {
    EXPECT_EQ(StatFilterStatus({{"供货商", ""}, {"仓库", ""}}), "无筛选条件");
    EXPECT_EQ(StatFilterStatus({{"供货商", "甲供"}, {"经办人", ""}, {"单据", "退货单"}}),
              "供货商：甲供  单据：退货单");
}

}  // namespace

namespace {

// The statements over a period read the movement rows through the index led by kind and
// date, whatever statistics the file holds.
TEST_F(PurchaseStatsTest, PeriodStatementsReadTheKindAndDateIndex) {
    const QMap<QString, QString> byKind = {
        {"jxc_goodslist", "ix_jxc_goodslist_gl_flag_gl_kdrq_g_sn_ck_sn_gl_sl_gl_zje_gl_lr"}};
    // The inputs carry further conditions besides the period, such as class, goods text, supplier,
    // salesman or customer, because an added condition is what could draw the query planner to
    // another index or to a full scan.
    SpcgtjInput p1{kMay, "1000", "ns", {}};
    p1.filter.supplierText = "甲";
    YwycgtjInput p2;
    p2.period = kMay;
    p2.salesman = "张三";
    p2.salesmanChosen = true;
    YwyxstjInput p3;
    p3.period = kMay;
    p3.customerCode = "400001";
    struct Statement {
        QString sql;
        Params params;
    };
    std::vector<Statement> statements;
    // The builders take different input types, so the lambda is generic. Each statement is stored
    // together with the parameters its builder filled in, since it is checked later with exactly
    // those.
    auto add = [&](auto make, const auto& in) {
        Statement s;
        s.sql = make(in, &s.params);
        statements.push_back(s);
    };
    add(&SpcgtjDetailSql, p1);
    add(&SpcgtjSummarySql, p1);
    add(&SpcgtjClassSql, p1);
    add(&YwycgtjGoodsLinesSql, p2);
    add(&YwycgtjSummarySql, p2);
    add(&YwyxstjGoodsSql, p3);
    add(&YwyxstjSalesLinesSql, p3);
    // What the line lists' footers count and sum.
    add(&SpcgtjDetailCountSql, p1);
    add(&YwycgtjGoodsLinesCountSql, p2);
    add(&YwyxstjSalesLinesCountSql, p3);
    for (const Statement& s : statements) ExpectReadBy(byKind, s.sql, s.params);
}

}  // namespace
