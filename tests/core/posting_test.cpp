#include "posting.h"

#include <QDate>

#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"

using namespace jxc;
using jxc::test::AccountSetTest;
using jxc::test::rowOf;
using jxc::test::rowsOf;

class PostingTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        savedAdmin_ = curAdminName;
        curAdminName = "admin";
    }
    void TearDown() override {
        curAdminName = savedAdmin_;
        payableAmount.clear();
        paidAmount.clear();
        openAmount.clear();
        AccountSetTest::TearDown();
    }
    QString balance(const char* account) {
        return GetFirstValue("select yh_zje from jxc_yhzh where yh_name=?",
                             {QString::fromUtf8(account)});
    }
    // The windows copy a partner's loaded totals into the partner globals; so does the test.
    static void keep(const PartnerBalance& b) {
        payableAmount = b.payable;
        paidAmount = b.paid;
        openAmount = b.open;
    }
    QString snapshot(const char* month, const char* ck, const char* column) {
        return GetFirstValue(QStringLiteral("select ") + QString::fromLatin1(column) +
                                 QStringLiteral(" from jxc_kcjs where js_rq=? and ck_sn=?"),
                             {QString::fromLatin1(month), QString::fromLatin1(ck)});
    }

private:
    QString savedAdmin_;
};

TEST_F(PostingTest, AdjustBankBalanceByKindAndSign) {
    struct Case {
        const char* kind;
        double amount;
        const char* after;
    };
    const Case cases[] = {
        {"cg", 50, "50"},   // a purchase pays out
        {"xs", 50, "150"},  // a sale takes in
        {"xs", -20, "80"},  // a negative amount reverses the direction
        {"cg", -20, "120"}, {"cg", 0.125, "99.875"},
        {"th", 50, "100"},  // any other kind does nothing
        {"", 50, "100"},
    };
    for (const Case& c : cases) {
        ExecSql("update jxc_yhzh set yh_zje=100");
        AdjustBankBalance("现金", c.amount, c.kind);
        EXPECT_EQ(balance("现金"), c.after) << c.kind << " " << c.amount;
        EXPECT_EQ(balance("工行帐号"), "100") << "other accounts stay";
    }
    AdjustBankBalance("没有的账户", 10, "xs");  // no such account: nothing changes
    EXPECT_EQ(count("jxc_yhzh"), 3);
}

TEST_F(PostingTest, EnsureDailyTurnoverRowOnlyOnce) {
    EnsureDailyTurnoverRow("2012-09-22");
    ExecSql("update jxc_tempyyfx set yy_xsje=10");
    EnsureDailyTurnoverRow("2012-09-22");
    EnsureDailyTurnoverRow("2012-09-23");
    EXPECT_EQ(count("jxc_tempyyfx"), 2);
    EXPECT_EQ(count("jxc_tempyyfx", "yy_rq='2012-09-22' and yy_xsje=10 and a_name='admin'"), 1);
    EXPECT_EQ(count("jxc_tempyyfx",
                    "yy_rq='2012-09-23' and yy_cgsl=0 and yy_cgje=0 and yy_xssl=0 and "
                    "yy_xsje=0 and yy_xscb=0 and yy_xslr=0"),
              1);
}

TEST_F(PostingTest, StockSnapshotOfAFirstAndAFollowingMonth) {
    ExecSql("insert into jxc_ckxx (ck_sn, ck_name) values ('100002', '二号仓库')");
    ExecSql("insert into jxc_ckxx (ck_sn, ck_name) values ('100003', '三号仓库')");
    ExecSql("insert into jxc_kcsp (ck_sn, g_sn, kc_sl, kc_cbj) values ('100001', 'A', 10, 2.5)");
    ExecSql("insert into jxc_kcsp (ck_sn, g_sn, kc_sl, kc_cbj) values ('100001', 'B', 4, 1)");
    // Stock rows that hold no quantity nor cost: the sums are null.
    ExecSql("insert into jxc_kcsp (ck_sn, g_sn, kc_sl, kc_cbj) values ('100002', 'A', null, null)");

    EnsureStockSnapshotRows("2012-09");
    EXPECT_EQ(count("jxc_kcjs", "js_rq='2012-09'"), 3);
    EXPECT_EQ(snapshot("2012-09", "100001", "js_sl"), "14");
    EXPECT_EQ(snapshot("2012-09", "100001", "js_zje"), "29");
    EXPECT_EQ(snapshot("2012-09", "100002", "js_sl"), "0");
    EXPECT_EQ(snapshot("2012-09", "100002", "js_zje"), "0");
    EXPECT_EQ(snapshot("2012-09", "100003", "js_sl"), "0");  // no stock rows at all
    EXPECT_EQ(count("jxc_kcjs",
                    "js_rq='2012-09' and js_xssl=0 and js_xsje=0 and js_cgsl=0 and js_cgje=0 "
                    "and js_xslr=0 and js_xscb=0"),
              3);

    // Postings of the month add to the rows; a later call does not recompute them,
    // and a warehouse made later in the month gets no row for it.
    ExecSql("update jxc_kcjs set js_sl=js_sl+5 where ck_sn='100001'");
    ExecSql("update jxc_kcsp set kc_sl=20 where g_sn='A' and ck_sn='100001'");
    ExecSql("insert into jxc_ckxx (ck_sn, ck_name) values ('100004', '四号仓库')");
    EnsureStockSnapshotRows("2012-09");
    EXPECT_EQ(count("jxc_kcjs", "js_rq='2012-09'"), 3);
    EXPECT_EQ(snapshot("2012-09", "100001", "js_sl"), "19");

    // The following month starts from the stock of the moment.
    EnsureStockSnapshotRows("2012-10");
    EXPECT_EQ(count("jxc_kcjs", "js_rq='2012-10'"), 4);
    EXPECT_EQ(snapshot("2012-10", "100001", "js_sl"), "24");
    EXPECT_EQ(snapshot("2012-10", "100001", "js_zje"), "54");
    EXPECT_EQ(snapshot("2012-10", "100004", "js_zje"), "0");
    EXPECT_EQ(count("jxc_kcjs", "js_sl is null or js_zje is null"), 0);
}

// The goods lent out of a warehouse and neither given back nor sold stay in its month's
// stock until their sale takes them off: a new month counts them, valued at the
// warehouse's average cost. Lines of a lending bill still being entered (no warehouse yet),
// give-back rows and lend rows given back or sold whole count nothing.
TEST_F(PostingTest, StockSnapshotCountsTheGoodsLentOut) {
    ExecSql("insert into jxc_kcsp (ck_sn, g_sn, kc_sl, kc_cbj) values ('100001', 'A', 10, 2.5)");
    ExecSql(
        "insert into jxc_jhgl (gl_djh, jh_flag, g_sn, jh_sl, ck_sn) values "
        "('JH1', 'j', 'A', 3, '100001'), ('JH1', 'j', 'A', 0, '100001'), "
        "('JH2', 'j', 'A', 4, null), ('HH1', 'h', 'A', -2, '100001')");
    EnsureStockSnapshotRows("2012-09");
    EXPECT_EQ(snapshot("2012-09", "100001", "js_sl"), "13");
    EXPECT_EQ(snapshot("2012-09", "100001", "js_zje"), "32.5");
    EXPECT_EQ(snapshot("2012-09", "100001", "js_qcsl"), "13");
    EXPECT_EQ(snapshot("2012-09", "100001", "js_qczje"), "32.5");
}

// A month's stock moves every later month of its warehouse, at their start and end, and
// nothing else: not the months before, not another warehouse, not the later months' own
// purchases and sales. A month made before the months there starts from the start of the
// warehouse's nearest later month; a warehouse missing from a month starts the same way.
TEST_F(PostingTest, MonthFiguresMoveTheLaterMonthsOfTheWarehouse) {
    ExecSql("insert into jxc_ckxx (ck_sn, ck_name) values ('100002', '二号仓库')");
    ExecSql("insert into jxc_kcsp (ck_sn, g_sn, kc_sl, kc_cbj) values ('100001', 'A', 10, 2)");
    EnsureStockSnapshotRows("2012-09");
    EnsureStockSnapshotRows("2012-11");
    AddMonthFigures("2012-11", "100001", {.salesQty = 1, .purchaseQty = 4});
    const auto rows = [] {
        return rowsOf(
            "select * from jxc_kcjs order by js_rq, ck_sn", {},
            {"js_rq", "ck_sn", "js_qcsl", "js_qczje", "js_sl", "js_zje", "js_xssl", "js_cgsl"});
    };

    AddMonthFigures("2012-10", "100001", {.stockQty = -3, .stockValue = -6, .salesQty = 3});
    // October is made between September and November: every warehouse from November's start.
    EXPECT_EQ(rows(), QStringList({"2012-09|100001|10|20|10|20|0|0", "2012-09|100002|0|0|0|0|0|0",
                                   "2012-10|100001|10|20|7|14|3|0", "2012-10|100002|0|0|0|0|0|0",
                                   "2012-11|100001|7|14|7|14|1|4", "2012-11|100002|0|0|0|0|0|0"}));

    // Before every month: from September's start, and the later months move.
    AddMonthFigures("2012-08", "100002", {.stockQty = 5, .stockValue = 15, .purchaseQty = 5});
    EXPECT_EQ(rowsOf("select * from jxc_kcjs where js_rq='2012-08' order by ck_sn", {},
                     {"ck_sn", "js_qcsl", "js_qczje", "js_sl", "js_zje", "js_cgsl"}),
              QStringList({"100001|10|20|10|20|0", "100002|0|0|5|15|5"}));
    EXPECT_EQ(rowsOf("select * from jxc_kcjs where ck_sn='100002' and js_rq>'2012-08' order by "
                     "js_rq",
                     {}, {"js_rq", "js_qcsl", "js_qczje", "js_sl", "js_zje"}),
              QStringList({"2012-09|5|15|5|15", "2012-10|5|15|5|15", "2012-11|5|15|5|15"}));

    // A warehouse the month lacks, without later months: from its stock now.
    ExecSql("insert into jxc_ckxx (ck_sn, ck_name) values ('100003', '三号仓库')");
    ExecSql("insert into jxc_kcsp (ck_sn, g_sn, kc_sl, kc_cbj) values ('100003', 'A', 6, 1)");
    AddMonthFigures("2012-10", "100003", {.stockQty = -1, .stockValue = -1});
    EXPECT_EQ(rowsOf("select * from jxc_kcjs where ck_sn='100003'", {},
                     {"js_rq", "js_qcsl", "js_qczje", "js_sl", "js_zje"}),
              QStringList({"2012-10|6|6|5|5"}));

    // A value alone (a supplier's written-off difference) moves the later values.
    AddMonthFigures("2012-10", "100001", {.stockValue = -1, .purchaseAmount = -1});
    EXPECT_EQ(rowOf("select js_qczje,js_zje from jxc_kcjs where js_rq='2012-11' and "
                    "ck_sn='100001'"),
              QStringList({"13", "13"}));
}

namespace {

void supplierBills(const char* ghs) {
    const QString g = QString::fromLatin1(ghs);
    ExecSql("insert into jxc_jhd (j_sn, ghs_sn, j_yfje, j_sfje) values ('CJ1', ?, 100, 30)", {g});
    ExecSql("insert into jxc_jhd (j_sn, ghs_sn, j_yfje, j_sfje) values ('CJ2', ?, 50, 50)", {g});
    ExecSql("insert into jxc_thd (gl_djh, ghs_sn, th_yfje, th_sfje) values ('CT1', ?, -20, -20)",
            {g});
    ExecSql("insert into jxc_ghsfk (gf_sn, ghs_sn, gf_fkje, gf_je) values ('GF1', ?, 40, 40)", {g});
    // The opening payable row is no payment.
    ExecSql(
        "insert into jxc_ghsfk (gf_sn, ghs_sn, gf_fkfs, gf_fkje, gf_je) values ('GF0', ?, "
        "'期初应付', -500, 0)",
        {g});
}

}  // namespace

TEST_F(PostingTest, SupplierBalanceAddsBillsReturnsAndPayments) {
    ExecSql("insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_lwje) values ('100002', '甲', -110)");
    supplierBills("100002");
    supplierBills("100009");  // another supplier's rows do not count
    keep(LoadGhsBalance("100002"));
    EXPECT_EQ(payableAmount, "130");
    EXPECT_EQ(paidAmount, "100");
    EXPECT_EQ(openAmount, "110");
}

TEST_F(PostingTest, PartnerWithoutBillsHasZeroTotals) {
    keep(LoadGhsBalance("100001"));
    EXPECT_EQ(payableAmount, "0");
    EXPECT_EQ(paidAmount, "0");
    EXPECT_EQ(openAmount, "0");
    ExecSql("update jxc_khxx set kh_lwje=null");
    keep(LoadKhBalance("100001"));
    EXPECT_EQ(payableAmount, "0");
    EXPECT_EQ(paidAmount, "0");
    EXPECT_EQ(openAmount, "0");
}

TEST_F(PostingTest, CustomerBalanceAndAnUnknownCustomerAfterAKnownOne) {
    ExecSql("insert into jxc_khxx (kh_sn, kh_name, kh_lwje) values ('100002', '丙', 75.5)");
    ExecSql(
        "insert into jxc_lsxsd (gl_djh, kh_sn, ls_yfje, ls_sfje) values ('XS1', '100002', 200, "
        "120)");
    ExecSql(
        "insert into jxc_xsthd (gl_djh, kh_sn, th_yfje, th_sfje) values ('XT1', '100002', -30, "
        "-10)");
    ExecSql(
        "insert into jxc_khfk (kf_sn, kh_sn, kf_fkje, kf_je) values ('KF1', '100002', 14.5, 14.5)");
    ExecSql("insert into jxc_khfk (kf_sn, kh_sn, kf_fkje, kf_je) values ('KF0', '100002', 999, 0)");
    keep(LoadKhBalance("100002"));
    EXPECT_EQ(payableAmount, "170");
    EXPECT_EQ(paidAmount, "124.5");
    EXPECT_EQ(openAmount, "75.5");  // the customer's balance as it is

    keep(LoadKhBalance("999999"));
    EXPECT_EQ(payableAmount, "0");
    EXPECT_EQ(paidAmount, "0");
    EXPECT_EQ(openAmount, "0");

    ExecSql("insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_lwje) values ('100002', '甲', -110)");
    supplierBills("100002");
    keep(LoadGhsBalance("100002"));
    keep(LoadGhsBalance("999999"));
    EXPECT_EQ(payableAmount, "0");
    EXPECT_EQ(openAmount, "0");
}

TEST_F(PostingTest, OpeningPayableRow) {
    ExecSql("update jxc_user set u_name='老王'");
    ExecSql("insert into jxc_user (u_sn, u_name) values ('100002', null)");
    SaveGhsOpeningPayable("100002", -300, "期初 '欠款'");
    QSqlQuery& q = OpenSelect(
        "select gf_sn, gf_fkrq, gf_fkfs, gf_fkje, gf_je, gf_note, u_sn, a_name, ghs_sn "
        "from jxc_ghsfk");
    ASSERT_TRUE(q.next());
    const QDate today = QDate::currentDate();
    EXPECT_EQ(q.value(0).toString(), "GF" + today.toString("yyMMdd") + "010001");
    EXPECT_EQ(q.value(1).toString(), today.toString("yyyy-MM-dd"));
    EXPECT_EQ(q.value(2).toString(), "期初应付");
    EXPECT_EQ(ValueText(q.value(3)), "-300");
    EXPECT_EQ(ValueText(q.value(4)), "0");
    EXPECT_EQ(q.value(5).toString(), "期初 '欠款'");
    EXPECT_EQ(q.value(6).toString(), "100002");
    EXPECT_EQ(q.value(7).toString(), "admin");
    EXPECT_EQ(q.value(8).toString(), "100002");
    EXPECT_FALSE(q.next());
    q.finish();

    // The row counts as no payment in the supplier's totals.
    ExecSql("insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_lwje) values ('100002', '甲', -300)");
    keep(LoadGhsBalance("100002"));
    EXPECT_EQ(paidAmount, "0");
    EXPECT_EQ(openAmount, "300");
}

TEST_F(PostingTest, ClearTempGoodsListEmptiesEveryOperatorsLines) {
    ExecSql("insert into jxc_tempspxf (g_sn, a_name) values ('A', 'admin')");
    ExecSql("insert into jxc_tempspxf (g_sn, a_name) values ('B', '张三')");
    ClearTempGoodsList();
    EXPECT_EQ(count("jxc_tempspxf"), 0);
}
