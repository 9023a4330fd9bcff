// The books' invariants helper: it passes books that postings wrote consistently and
// names the row and the amount of each kind of fault put in on purpose.

#include "books.h"

#include <tuple>

#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "posting.h"
#include "seeds.h"

using namespace jxc;
using namespace jxc::test;
using namespace jxc::test::seed;

namespace {

const QString kReceipt = QStringLiteral("CJ240315010001");
const QString kSale = QStringLiteral("XS240315010001");
const QString kPrepaidSale = QStringLiteral("XS240315010002");
const QString kDate = QStringLiteral("2024-03-15");

// Balanced books written row by row as the postings write them: a supplier with an
// opening payable of 50, a receipt of 100 paid 80 (the rest owing), a sale of 14 paid 20
// (the overpayment kept as a deposit) and a sale of 7 paid 5 with the rest taken from
// the customer's prepayment.
class BooksTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        SeedPostingMasterData(kPurchaseHandlerName);

        SaveGhsOpeningPayable(kSupplier, -50, QString());
        ExecSql("update jxc_ghsxx set ghs_lwje=-50 where ghs_sn=?", {kSupplier});

        receipt();
        sale(kSale, 2, 7, 20, 14, 20, -6);
        sale(kPrepaidSale, 1, 7, 5, 7, 7, 2);
        ExecSql(
            "insert into jxc_khfk (kf_sn,kf_fkrq,kf_fkfs,kf_fkje,kf_je,gl_djh,kh_sn) "
            "values ('KF1',?,'预存款支付',-2,0,?,?)",
            {kDate, kPrepaidSale, kCustomer});
    }
    void TearDown() override {
        curAdminName.clear();
        AccountSetTest::TearDown();
    }

    static void movement(const char* flag, const QString& bill, const QString& goods, double price,
                         double qty, const QString& partner) {
        ExecSql(
            "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,gl_dj,gl_sl,gl_zje,gl_lr,"
            "ck_sn,ghs_sn) values (?,?,?,?,?,?,?,0,?,?)",
            {QString::fromLatin1(flag), bill, kDate, goods, price, qty, price * qty, kWarehouse,
             partner});
    }

    static void journal(const QString& bill, double amount) {
        MoneyJournalEntry e;
        e.date = kDate;
        e.billNo = bill;
        e.amount = amount;
        e.account = kAccount;
        PostMoneyJournal(e);
    }

    // 10 x 6 of A and 4 x 10 of B, payable 100, paid 80, 20 owing.
    static void receipt() {
        ExecSql(
            "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,j_yhje,u_sn,j_th,j_qk) "
            "values (?,?,?,?,100,80,0,?,0,0)",
            {kReceipt, kSupplier, kWarehouse, kDate, kHandler});
        for (const auto& [goods, price, qty] :
             {std::tuple{kGoodsA, 6.0, 10.0}, std::tuple{kGoodsB, 10.0, 4.0}}) {
            ExecSql("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje) values (?,?,?,?,?)",
                    {kReceipt, goods, price, qty, price * qty});
            movement("cj", kReceipt, goods, price, qty, kSupplier);
            ReceiveStockAtAverageCost(kWarehouse, goods, qty, price, price * qty);
            ExecSql("update jxc_goods set g_kc=g_kc+? where g_sn=?", {qty, goods});
        }
        journal(kReceipt, -80);
        ExecSql("update jxc_ghsxx set ghs_lwje=ghs_lwje-20 where ghs_sn=?", {kSupplier});
    }

    // A sale of qty x price of A, its header as the settlement left it and the change of
    // the customer's balance.
    static void sale(const QString& bill, double qty, double price, double received, double yfje,
                     double sfje, double balanceChange) {
        ExecSql(
            "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yhje,u_sn,"
            "ls_th,ls_qk) values (?,?,?,?,?,?,0,?,0,0)",
            {bill, kCustomer, kWarehouse, kDate, yfje, sfje, kHandler});
        ExecSql(
            "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje) "
            "values (?,?,?,?,?,1,?)",
            {bill, kGoodsA, price, qty, price * qty, price * qty});
        movement("xs", bill, kGoodsA, price, qty, kCustomer);
        IssueSoldStock(kWarehouse, kGoodsA, qty);
        journal(bill, received);
        ExecSql("update jxc_khxx set kh_lwje=kh_lwje+? where kh_sn=?", {balanceChange, kCustomer});
    }
};

TEST_F(BooksTest, PostedBooksBalance) {
    EXPECT_EQ(CheckBooks(), QStringList());
    EXPECT_BOOKS_BALANCED();
    // The set-up wrote what the rules derive: 10 - 2 - 1 of A, -70 owed, -4 owed to us.
    EXPECT_EQ(GetFirstValue("select g_kc from jxc_goods where g_sn=?", {kGoodsA}), "7");
    EXPECT_EQ(GetFirstValue("select ghs_lwje from jxc_ghsxx where ghs_sn=?", {kSupplier}), "-70");
    EXPECT_EQ(GetFirstValue("select kh_lwje from jxc_khxx where kh_sn=?", {kCustomer}), "-4");
    EXPECT_EQ(GetFirstValue("select yh_zje from jxc_yhzh where yh_name=?", {kAccount}), "-55");
}

// Each fault, put in inside a transaction that is rolled back afterwards, is reported
// with its row and amount.
TEST_F(BooksTest, EachFaultIsNamed) {
    struct Case {
        const char* name;
        std::vector<const char*> statements;
        const char* expected;  // one violation line, exactly
    };
    const Case cases[] = {
        {"account moved without a journal row",
         {"update jxc_yhzh set yh_zje=yh_zje+1 where yh_name='现金'"},
         "account 现金: yh_zje -54 but opening 0 + journal rows -55 = -55 (off by 1)"},
        {"journal row without an account",
         {"update jxc_xjyh set xj_kmmc='旧账户' where gl_djh='CJ240315010001'"},
         "account: journal row id 1 (bill CJ240315010001, amount -80) names account '旧账户', "
         "which does not exist"},
        {"goods total moved without a stock row",
         {"update jxc_goods set g_kc=g_kc+1 where g_sn='10000001'"},
         "stock 10000001 尿素: g_kc 8 but stock rows 7 = 7 (off by 1)"},
        {"stock row of goods that do not exist",
         {"insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (3,1,0,'X9','100001')"},
         "stock X9 (no goods row): g_kc 0 but stock rows 3 = 3 (off by -3)"},
        {"movement row of a sale that does not exist",
         {"insert into jxc_goodslist (gl_flag,gl_djh,g_sn,gl_dj,gl_sl,gl_zje) values "
          "('xs','XS240315019999','10000001',7,1,7)"},
         "movement: row id 5 (xs, goods 10000001) names sale XS240315019999, which does not "
         "exist in jxc_lsxsd"},
        {"movement row of an unknown kind",
         {"insert into jxc_goodslist (gl_flag,gl_djh,g_sn,gl_dj,gl_sl,gl_zje) values "
          "('zz','ZZ1','10000001',1,1,1)"},
         "movement: row id 5 (bill 'ZZ1', goods 10000001) has the unknown kind 'zz'"},
        {"movement row naming no bill that is no opening stock",
         {"insert into jxc_goodslist (gl_flag,gl_djh,g_sn,gl_dj,gl_sl,gl_zje,ghs_name) values "
          "('cj','','10000001',1,1,1,'甲供货商')"},
         "movement: row id 5 (cj, goods 10000001) names no bill and is no opening stock"},
        {"posted receipt line without its movement row",
         {"delete from jxc_goodslist where gl_djh='CJ240315010001' and g_sn='10000002'"},
         "movement: receipt CJ240315010001, goods 10000002: lines 1 row(s), quantity 4, amount "
         "40; movement rows 0 row(s), quantity 0, amount 0"},
        {"movement row with another amount than its line",
         {"update jxc_goodslist set gl_zje=40.0001 where gl_djh='CJ240315010001' and "
          "g_sn='10000002'"},
         "movement: receipt CJ240315010001, goods 10000002: lines 1 row(s), quantity 4, amount "
         "40; movement rows 1 row(s), quantity 4, amount 40.0001"},
        {"posted sale without lines",
         {"delete from jxc_lsxssp where gl_djh='XS240315010002'"},
         "movement: sale XS240315010002 is posted without lines"},
        {"supplier balance moved without a bill or opening row",
         {"update jxc_ghsxx set ghs_lwje=ghs_lwje-0.5 where ghs_sn='100002'"},
         "partner supplier 100002 甲供货商: ghs_lwje -70.5 but open items -70 = -70 (off by "
         "-0.5)"},
        {"supplier opening row lost",
         {"delete from jxc_ghsfk"},
         "partner supplier 100002 甲供货商: ghs_lwje -70 but open items -20 = -20 (off by -50)"},
        {"customer prepayment row lost",
         {"delete from jxc_khfk"},
         "partner customer 100002 甲客户: kh_lwje -4 but open items -6 = -6 (off by 2)"},
        {"customer balance moved without a bill",
         {"update jxc_khxx set kh_lwje=0 where kh_sn='100002'"},
         "partner customer 100002 甲客户: kh_lwje 0 but open items -4 = -4 (off by 4)"},
        {"exchange marked as a transfer sale",
         {"update jxc_lsxsd set ls_note='商品换货：换色',ls_dhbz=1 where gl_djh='XS240315010001'"},
         "exchange XS240315010001: ls_dhbz 1 but an exchange is no transfer sale"},
        {"exchange line marked as a transfer line",
         {"update jxc_lsxsd set ls_note='商品换货：' where gl_djh='XS240315010001'",
          "update jxc_lsxssp set ls_dhbz=1 where gl_djh='XS240315010001'"},
         "exchange XS240315010001, goods 10000001: line marked as a transfer line"},
        {"exchange line taken back with a positive amount",
         {"update jxc_lsxsd set ls_note='商品换货：' where gl_djh='XS240315010001'",
          "update jxc_lsxssp set ls_sl=-ls_sl where gl_djh='XS240315010001'"},
         "exchange XS240315010001, goods 10000001: line of quantity -2 but amount 14"},
        {"posted header amount missing",
         {"update jxc_lsxsd set ls_yhje=null where gl_djh='XS240315010001'"},
         "amount: jxc_lsxsd id 1 (XS240315010001): ls_yhje is NULL"},
        {"NaN reaching a stock row's cost is stored as NULL",
         {"update jxc_kcsp set kc_cbj=(9e999-9e999) where g_sn='10000002'"},
         "amount: jxc_kcsp id 2 (100001, 10000002): kc_cbj is NULL"},
        {"infinite price",
         {"update jxc_goods set g_sj=9e999 where g_sn='10000001'"},
         "amount: jxc_goods id 2: g_sj holds inf, not a finite number"},
        {"text in an amount column",
         {"insert into jxc_tempyyfx (yy_rq,yy_cgje) values ('2024-03-15','abc')"},
         "amount: jxc_tempyyfx id 1: yy_cgje holds text 'abc', not a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction tx;  // never committed: the next case starts from balanced books
        for (const char* sql : c.statements) ExecSql(QString::fromUtf8(sql));
        const QStringList found = CheckBooks();
        EXPECT_TRUE(found.contains(QString::fromUtf8(c.expected)))
            << found.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(BooksBalanced());
    }
    EXPECT_BOOKS_BALANCED();
}

// Faults that break more than one rule are reported under each; the list says which row
// and by how much, so a failing test's message is the diagnosis.
TEST_F(BooksTest, OneFaultCanBreakSeveralRules) {
    Transaction tx;
    ExecSql("update jxc_jhsp set jh_zje=null where j_sn=? and g_sn=?", {kReceipt, kGoodsB});
    EXPECT_EQ(CheckBooks(),
              QStringList({"movement: receipt CJ240315010001, goods 10000002: lines 1 row(s), "
                           "quantity 4, amount 0; movement rows 1 row(s), quantity 4, amount 40",
                           "amount: jxc_jhsp id 2 (CJ240315010001, 10000002): jh_zje is NULL"}));
    const ::testing::AssertionResult r = BooksBalanced();
    EXPECT_FALSE(r);
    EXPECT_NE(std::string(r.message()).find("the books do not balance (2):\n  movement: receipt"),
              std::string::npos)
        << r.message();
}

// Partners with rows the rules do not model (here a purchase return) are not held to them.
TEST_F(BooksTest, PartnersWithOtherKindsOfRowsAreSkipped) {
    ExecSql("update jxc_ghsxx set ghs_lwje=-75 where ghs_sn=?", {kSupplier});
    EXPECT_FALSE(BooksBalanced());
    ExecSql("insert into jxc_thd (gl_djh,ghs_sn,th_yfje,th_sfje,th_qk) values ('CT1',?,-5,0,0)",
            {kSupplier});
    EXPECT_BOOKS_BALANCED();
    // A payment row with an amount is modelled: what no receipt absorbed (gf_fkje) is paid
    // in advance and raises the balance by as much.
    ExecSql("delete from jxc_thd");
    ExecSql("insert into jxc_ghsfk (gf_sn,gf_fkje,gf_je,ghs_sn) values ('GF9',5,5,?)", {kSupplier});
    EXPECT_FALSE(BooksBalanced());
    ExecSql("update jxc_ghsxx set ghs_lwje=-65 where ghs_sn=?", {kSupplier});
    EXPECT_BOOKS_BALANCED();

    // A customer with a counter sale is skipped likewise.
    ExecSql("update jxc_khxx set kh_lwje=99 where kh_sn=?", {kCustomer});
    EXPECT_FALSE(BooksBalanced());
    ExecSql("insert into jxc_posxsd (gl_djh,kh_sn) values ('XS240315010009',?)", {kCustomer});
    EXPECT_BOOKS_BALANCED();
}

// A baseline keeps what a set-up wrote without rows (an account's opening amount) and
// still holds every later movement to its rows.
TEST_F(BooksTest, BaselineKeepsOpeningAmounts) {
    ExecSql("update jxc_yhzh set yh_zje=500 where yh_name='工行帐号'");
    ExecSql("update jxc_goods set g_kc=g_kc+3 where g_sn=?", {kGoodsB});
    EXPECT_EQ(CheckBooks(),
              QStringList({"account 工行帐号: yh_zje 500 but opening 0 + journal rows 0 = 0 (off "
                           "by 500)",
                           "stock 10000002 磷肥: g_kc 7 but stock rows 4 = 4 (off by 3)"}));
    const BooksBaseline opening = BooksBaseline::Take();
    EXPECT_BOOKS_BALANCED(opening);

    // A journal row on that account that did not move it, and stock issued from its row
    // only, are caught against the baseline.
    ExecSql("insert into jxc_xjyh (xj_rq,gl_djh,xj_je,xj_kmmc) values (?,?,30,'工行帐号')",
            {kDate, kSale});
    ExecSql("update jxc_kcsp set kc_sl=kc_sl-1 where g_sn=?", {kGoodsB});
    EXPECT_EQ(CheckBooks(opening),
              QStringList({"account 工行帐号: yh_zje 500 but opening 500 + journal rows 30 = 530 "
                           "(off by -30)",
                           "stock 10000002 磷肥: g_kc 7 but set-up difference 3 + stock rows 3 = "
                           "6 (off by 1)"}));
    // Moving the account by the journal amount balances it again.
    AdjustBankBalance(QStringLiteral("工行帐号"), 30, QStringLiteral("xs"));
    ExecSql("update jxc_goods set g_kc=g_kc-1 where g_sn=?", {kGoodsB});
    EXPECT_BOOKS_BALANCED(opening);
}

}  // namespace
