// The statements of the customer account window's history tabs over one fixture: the
// account per customer with its search texts, periods and the open amounts the "只显示欠款"
// filter keeps; the collection detail with unallocated parts, sales paid at once, exchange
// sales and returns paid back; the event log; the consumption by type and region net of
// returns; the lost customers; and that the period statements read the history tables
// through their indexes.

#include "wlzwkh_tabs_logic.h"

#include <functional>

#include "helpers.h"
#include "plan_check.h"
#include "wlzwkh_tabs_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QString kMar1 = QStringLiteral("2024-03-01");
const QString kMar31 = QStringLiteral("2024-03-31");

class WlzwKhTabsLogicTest : public WlzwKhTabsTest {
protected:
    void SetUp() override {
        WlzwKhTabsTest::SetUp();
        addDocuments();
    }
    // The rows of the customers among the fixture's three.
    static QStringList tab4(const QString& text, const QString& from, const QString& to) {
        Params p;
        const QString sql = CustomerAccountTab4Sql(text, from, to, &p);
        QStringList out;
        for (const QString& r :
             rowsOf(sql, p, {"kh_sn", "xsje", "thje", "hjje", "ysje", "ssje", "qkje"}))
            if (r.startsWith(seed::kCustomer) || r.startsWith(kCustomerB) ||
                r.startsWith(kCustomerC))
                out << r;
        return out;
    }
};

TEST_F(WlzwKhTabsLogicTest, Tab2And3GoodsSummariesListsAndMonths) {
    const auto rows = [](const QString& sql, const Params& p, const QStringList& fields) {
        return rowsOf(sql, p, fields);
    };
    Params p;
    // Sales less returns per goods item, by customer name, bill number or every customer.
    EXPECT_EQ(rows(CustomerGoodsSummarySql("甲客户", kMar1, kMar31, &p), p, {"g_sn", "sl", "zje"}),
              QStringList({"10000001|8|86", "10000002|4|20"}));
    EXPECT_EQ(rows(CustomerGoodsSummarySql("", kMar1, kMar31, &p), p, {"g_sn", "sl", "zje"}),
              QStringList({"10000001|11|116", "10000002|4|20"}));
    EXPECT_EQ(rows(CustomerGoodsSummarySql(kSaleB, kMar1, kMar31, &p), p, {"g_sn", "sl", "zje"}),
              QStringList({"10000001|3|30"}));
    EXPECT_EQ(rows(CustomerGoodsLinesSql(seed::kGoodsA, "JKH", kMar1, kMar31, &p), p,
                   {"gl_djh", "gl_sl", "gl_zje", "kh_name"}),
              QStringList({kS1 + "|10|100|甲客户", kReturnA + "|-2|-14|甲客户"}));
    // The sale rows only, the profit at the goods' preset purchase price (5 and 8); a row of
    // amount 0 has the margin 0.
    ExecSql(QStringLiteral("update jxc_goodslist set gl_zje=0 where gl_djh=?"), {kS2});
    EXPECT_EQ(rows(CustomerSalesListSql("甲客户", kMar1, kMar31, &p), p, {"gl_djh", "lr", "lrl"}),
              QStringList({kS1 + "|50|50", kS2 + "|-32|0"}));
    // Months of sales only, newest first.
    EXPECT_EQ(
        rows(CustomerMonthlySalesSql("JKH", "2024-01-01", kMar31, &p), p, {"kdrq", "xssl", "xsje"}),
        QStringList({"2024-03|14|100", "2024-02|1|7"}));
    // Returns come out negative on the summary.
    EXPECT_EQ(rows(CustomerReturnSummarySql("", kMar1, kMar31, &p), p, {"g_sn", "sl", "zje"}),
              QStringList({"10000001|-2|-14"}));
    EXPECT_EQ(rows(CustomerReturnSummarySql("乙", kMar1, kMar31, &p), p, {"g_sn"}), QStringList());
    EXPECT_EQ(rows(CustomerReturnLinesSql(seed::kGoodsA, "100002", kMar1, kMar31, &p), p,
                   {"gl_djh", "gl_sl"}),
              QStringList({kReturnA + "|-2"}));
    EXPECT_EQ(rows(CustomerReturnListSql("JKH", kMar1, kMar31, &p), p,
                   {"gl_djh", "gl_zje", "th_note", "kh_jm"}),
              QStringList({kReturnA + "|-14|退货|JKH"}));
}

// The tab-2 list, the months and the tab-3 list search the name each movement row stored on
// its posting day, not the customer's present name: rows keep being found by the name they
// were posted under after a rename, by a row's changed name, and under another customer's
// code, while a bill-number text still finds its rows whatever their name.
TEST_F(WlzwKhTabsLogicTest, NameSearchesFindTheNameEachRowStored) {
    ExecSql(QStringLiteral("update jxc_khxx set kh_name='甲农资' where kh_sn=?"),
            {seed::kCustomer});
    // One of 甲's rows and one of 乙's carry other names than they were posted with.
    ExecSql(QStringLiteral("update jxc_goodslist set ghs_name='甲农资' where gl_djh=?"), {kS2});
    ExecSql(QStringLiteral("update jxc_goodslist set ghs_name='甲客户旧户' where gl_djh=?"),
            {kSaleB});
    struct Case {
        const char* text;
        QStringList list, months, returns;  // numbers; kdrq|xssl; numbers
    };
    const Case cases[] = {
        {"甲客户", {kS1, kSaleB}, {"2024-03|13", "2024-02|1"}, {kReturnA}},
        {"甲农资", {kS2}, {"2024-03|4"}, {}},
        {"客户旧", {kSaleB}, {"2024-03|3"}, {}},
        // 甲's short code: every row of 甲's code, whatever name it stored.
        {"JKH", {}, {"2024-03|14", "2024-02|1"}, {kReturnA}},
        // A bill number: its rows only, also where no name matches.
        {"240316", {kSaleB}, {}, {}},
        {"丁", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Params p;
        EXPECT_EQ(rowsOf(CustomerSalesListSql(c.text, kMar1, kMar31, &p), p, {"gl_djh"}), c.list);
        EXPECT_EQ(
            rowsOf(CustomerMonthlySalesSql(c.text, "2024-01-01", kMar31, &p), p, {"kdrq", "xssl"}),
            c.months);
        EXPECT_EQ(rowsOf(CustomerReturnListSql(c.text, kMar1, kMar31, &p), p, {"gl_djh"}),
                  c.returns);
    }
    EXPECT_BOOKS_BALANCED();
}

TEST_F(WlzwKhTabsLogicTest, Tab4TotalsPerCustomerBySearchTextPeriodAndOwing) {
    struct Case {
        const char* name;
        QString text, from, to;
        QStringList expected;  // kh_sn|xsje|thje|hjje|ysje|ssje|qkje
        QStringList owing;     // the customers the "只显示欠款" filter keeps
    };
    const Case cases[] = {
        {"March, every customer: 甲 net of the return paid back, its sale paid by a collection "
         "that left 50 over (a credit); 乙 owes its sale; 丙 without business all 0",
         "",
         kMar1,
         kMar31,
         {"100002|120|-14|106|106|156|-50", "100003|30|0|30|30|0|30", "100004|0|0|0|0|0|0"},
         {kCustomerB}},
        {"February: only 甲's owing sale",
         "",
         "2024-02-01",
         "2024-02-29",
         {"100002|7|0|7|7|0|7", "100003|0|0|0|0|0|0", "100004|0|0|0|0|0|0"},
         {seed::kCustomer}},
        {"all time, 甲 by short code",
         "jkh",
         "2010-01-01",
         "2099-12-31",
         {"100002|127|-14|113|113|156|-43"},
         {}},
        {"乙 by name", "乙客", kMar1, kMar31, {"100003|30|0|30|30|0|30"}, {kCustomerB}},
        {"a quote in the text is bound, matching nobody", "' or 1=1 --", kMar1, kMar31, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList rows = tab4(c.text, c.from, c.to);
        EXPECT_EQ(rows, c.expected);
        QStringList owing;
        for (const QString& r : rows)
            if (r.section('|', 6, 6).toDouble() > 0) owing << r.section('|', 0, 0);
        EXPECT_EQ(owing, c.owing);
    }
}

TEST_F(WlzwKhTabsLogicTest, Tab5CollectionDetail) {
    // A second collection closes the February sale exactly: nothing of it is left over.
    collectOn(kSaleFeb, 7, 2);
    // An exchange is told by its journal row of the exchange's kind, whatever its note; a
    // sale whose typed note reads like an exchange's stays a sale.
    ExecSql(QStringLiteral("update jxc_xjyh set xj_dlx='销售换货' where gl_djh=?"), {kS2});
    ExecSql(QStringLiteral("update jxc_lsxsd set ls_note='商品换货：换一袋' where gl_djh=?"),
            {kS2});
    ExecSql(QStringLiteral("update jxc_lsxsd set ls_note='商品换货：' where gl_djh=?"), {kS1});
    ASSERT_EQ(GetFirstValue("select count(*) from jxc_xjyh where gl_djh=?", {kS2}), "1");
    const auto rows = [](const QString& text) {
        Params p;
        const QString sql = CustomerCollectionsSql(text, kMar1, kMar31, &p);
        return rowsOf(sql, p, {"djh", "rq", "fktype", "sfje", "kh_name"});
    };
    const QStringList all = {
        "KF240320010001|2024-03-20|收款单收款|50|甲客户",
        "KF240320010002|2024-03-20|收款单收款|0|甲客户",
        "XS240315010001|2024-03-15|商品销售|100|甲客户",
        "XS240315010002|2024-03-15|销售换货|20|甲客户",
        "XT240318010001|2024-03-18|顾客退货|-14|甲客户",
    };
    EXPECT_EQ(rows({}), all);
    EXPECT_EQ(rows(QStringLiteral("JKH")), all);
    // 乙's sale received nothing: no row.
    EXPECT_EQ(rows(QStringLiteral("乙客户")), QStringList());
    Params p;
    EXPECT_EQ(rowsOf(CustomerCollectionsSql({}, "2024-04-01", "2024-04-30", &p), p, {"djh"}),
              QStringList());
}

TEST_F(WlzwKhTabsLogicTest, Tab7EventsOfTheCustomers) {
    addOpeningRow();
    // A collection spread over the open bills (none named): it pays the February sale.
    collectOn({}, 7, 2);
    Params p;
    const QString sql = CustomerEventsSql(QStringLiteral("甲"), kMar1, kMar31, &p);
    EXPECT_EQ(
        rowsOf(sql, p, {"djh", "fktype", "yfje", "sfje", "yhje", "wfje"}),
        QStringList({"KF240301010009|期初应付|0|0|0|0", "KF240320010001|对单据付款|0|150|0|0",
                     "KF240320010002|付款自动分配|0|7|0|0", "XS240315010001|商品销售|100|100|0|0",
                     "XS240315010002|商品销售|20|20|0|0", "XT240318010001|销售退货|-14|-14|0|0"}));
    Params q;
    EXPECT_EQ(rowsOf(CustomerEventsSql(QStringLiteral("YKH"), kMar1, kMar31, &q), q,
                     {"djh", "fktype", "yfje", "sfje", "wfje"}),
              QStringList({"XS240316010001|商品销售|30|0|30"}));
}

TEST_F(WlzwKhTabsLogicTest, TypeAndRegionSumsAreNetOfReturns) {
    struct Case {
        const char* name;
        CustomerGroup group;
        QString text, from;
        QStringList sums;  // khtype|xssl|xsje
        QString member;    // the group whose customers are listed
        QStringList members;
    };
    const Case cases[] = {
        {"every type in March: 甲's sales less its return; 乙 without a type; 丙 without "
         "business not listed",
         CustomerGroup::Type,
         "",
         kMar1,
         {"无类型|3|30", "A级客户|12|106"},
         "无类型",
         {"乙客户|3|30"}},
        {"one type by part of its name",
         CustomerGroup::Type,
         "A级",
         kMar1,
         {"A级客户|12|106"},
         "A级客户",
         {"甲客户|12|106"}},
        {"since February the earlier sale counts too",
         CustomerGroup::Type,
         "A级",
         "2024-02-01",
         {"A级客户|13|113"},
         "A级客户",
         {"甲客户|13|113"}},
        {"every region in March",
         CustomerGroup::Region,
         "",
         kMar1,
         {"无地区|12|106", "省会地区|3|30"},
         "无地区",
         {"甲客户|12|106"}},
        {"a region without business", CustomerGroup::Region, "其他", kMar1, {}, "其他区域", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params p;
        const QString sums = CustomerGroupSumsSql(c.group, c.text, c.from, kMar31, &p);
        EXPECT_EQ(rowsOf(sums, p, {"khtype", "xssl", "xsje"}), c.sums);
        const QString members = CustomerGroupMembersSql(c.group, c.member, c.from, kMar31, &p);
        EXPECT_EQ(rowsOf(members, p, {"kh_name", "xssl", "xsje"}), c.members);
    }
}

TEST_F(WlzwKhTabsLogicTest, LostCustomersHaveNoSaleOrReturnWithinTheDays) {
    const QDate today(2024, 4, 30);
    struct Case {
        const char* name;
        int days;
        QStringList lost;  // kh_sn|xssl|xsje
    };
    const Case cases[] = {
        {"0 days: every customer with business before today, over its whole history",
         0,
         {"100002|13|113", "100003|3|30"}},
        {"44 days: 甲 returned goods on 2024-03-18, within the days, and is left out although "
         "it also bought earlier; 乙's last sale is older",
         44,
         {"100003|3|30"}},
        {"45 days: 乙's sale of 2024-03-16 lies exactly 45 days back, within the days", 45, {}},
        {"longer than all history", 400, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params p;
        const QString sql = LostCustomersSql(c.days, today, &p);
        EXPECT_EQ(rowsOf(sql, p, {"kh_sn", "xssl", "xsje"}), c.lost);
    }
    Params p;
    EXPECT_EQ(rowsOf(LostCustomerRowsSql(kCustomerB, 44, today, &p), p,
                     {"gl_djh", "gl_kdrq", "gl_sl", "gl_zje"}),
              QStringList({"XS240316010001|2024-03-16|3|30"}));
    EXPECT_EQ(rowsOf(LostCustomerRowsSql(seed::kCustomer, 0, today, &p), p, {"gl_djh"}),
              QStringList({kReturnA, kSaleFeb, kS2, kS1}));
}

// The statements read the bills, collections and movement rows through their customer,
// date and number indexes: the only tables scanned whole are the customer and goods
// masters and the statements' own grouped rows.
TEST_F(WlzwKhTabsLogicTest, PeriodStatementsSearchTheHistoryTablesByIndex) {
    const QStringList history = {"jxc_lsxsd",  "jxc_lsxssp", "jxc_xsthd",
                                 "jxc_xsthsp", "jxc_khfk",   "jxc_goodslist"};
    struct Case {
        const char* name;
        std::function<QString(Params*)> sql;
    };
    const Case cases[] = {
        {"tab 2 summary",
         [](Params* p) { return CustomerGoodsSummarySql("JKH", kMar1, kMar31, p); }},
        {"tab 2 lines",
         [](Params* p) { return CustomerGoodsLinesSql("10000001", "JKH", kMar1, kMar31, p); }},
        {"tab 2 list", [](Params* p) { return CustomerSalesListSql("JKH", kMar1, kMar31, p); }},
        {"tab 2 months",
         [](Params* p) { return CustomerMonthlySalesSql("JKH", kMar1, kMar31, p); }},
        {"tab 3 summary",
         [](Params* p) { return CustomerReturnSummarySql("JKH", kMar1, kMar31, p); }},
        {"tab 3 lines",
         [](Params* p) { return CustomerReturnLinesSql("10000001", "JKH", kMar1, kMar31, p); }},
        {"tab 3 list", [](Params* p) { return CustomerReturnListSql("JKH", kMar1, kMar31, p); }},
        {"tab 4, one customer over all time",
         [](Params* p) { return CustomerAccountTab4Sql("JKH", "2010-01-01", "2099-12-31", p); }},
        {"tab 4, every customer over one day",
         [](Params* p) { return CustomerAccountTab4Sql({}, "2024-03-16", "2024-03-16", p); }},
        {"tab 5", [](Params* p) { return CustomerCollectionsSql("JKH", kMar1, kMar31, p); }},
        {"tab 7", [](Params* p) { return CustomerEventsSql({}, kMar1, kMar31, p); }},
        {"type sums",
         [](Params* p) { return CustomerGroupSumsSql(CustomerGroup::Type, {}, kMar1, kMar31, p); }},
        {"region members",
         [](Params* p) {
             return CustomerGroupMembersSql(CustomerGroup::Region, "无地区", kMar1, kMar31, p);
         }},
        {"lost customers", [](Params* p) { return LostCustomersSql(60, QDate(2024, 4, 30), p); }},
        {"lost customer's rows",
         [](Params* p) { return LostCustomerRowsSql("100002", 60, QDate(2024, 4, 30), p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params p;
        const QString sql = c.sql(&p);
        ExpectNoScanOf(history, sql, p);
    }
}

}  // namespace
