// The financial statements over small fixtures: the operating statement for several
// periods beside all time (sales, a customer return, a discount line, income and expense
// entries, a stock bill's cost difference, a deleted type, an income and an expense type
// of one name), the balance sheet on a table of days (starting amounts, an account without
// movements, a name no longer in the account list; the partners' balances at each day with
// collections, payments and write-offs after it, across a year-end settlement), the
// receivables-and-payables table and its documents, the pie rows and the monthly series.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDate>
#include <QSqlDriver>
#include <QSqlQuery>

#include "../accounts/plan_check.h"
#include "books.h"
#include "cgjh_logic.h"
#include "collection_logic.h"
#include "cwbb_balance_logic.h"
#include "cwbb_charts_logic.h"
#include "cwbb_partners_logic.h"
#include "cwbb_statement_logic.h"
#include "fixture.h"
#include "gdzc_logic.h"
#include "globals.h"
#include "helpers.h"
#include "jbgl_logic.h"
#include "numbering.h"
#include "nzjs_logic.h"
#include "seeds.h"
#include "spxs_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// An amount as the grids show it, two decimals.
QString money(double v) {
    return QString::number(v, 'f', 2);
}

// "code|label|total|period" per line.
QStringList text(const QList<StatementLine>& lines, bool withPeriod = true) {
    QStringList out;
    for (const StatementLine& l : lines)
        out << QStringList{l.code, l.label, money(l.total)}.join('|') +
                   (withPeriod ? QLatin1Char('|') + money(l.period) : QString());
    return out;
}

QStringList rowsOfSql(const QString& sql, const Params& params, const QStringList& fields) {
    QStringList out;
    QSqlQuery& q = OpenSelect(sql, params);
    while (q.next()) {
        QStringList cells;
        for (const QString& f : fields) {
            const QVariant v = q.value(f);
            cells << (v.typeId() == QMetaType::Double ? money(v.toDouble()) : v.toString());
        }
        out << cells.join('|');
    }
    q.finish();
    return out;
}

void sale(const char* no, const char* day, double due, double paid, double discount,
          const char* user = "100002") {
    ExecSql(
        "insert into jxc_lsxsd (gl_djh,kh_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yhje,u_sn,ls_note,"
        "a_name,ls_qk) values (?,'100002',?,?,?,?,?,'n','admin',0)",
        {QString(no), QString(day), due, paid, discount, QString(user)});
}
void customerReturn(const char* no, const char* day, double due, double paid) {
    ExecSql(
        "insert into jxc_xsthd (gl_djh,kh_sn,th_xsrq,th_yfje,th_sfje,u_sn,th_note,a_name,"
        "th_qk) values (?,'100002',?,?,?,'100002','r','admin',0)",
        {QString(no), QString(day), due, paid});
}
void movement(const char* flag, const char* day, const char* goods, double amount, double profit) {
    ExecSql(
        "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,gl_sl,gl_zje,gl_lr,ck_sn) "
        "values (?,'X',?,?,1,?,?,'100001')",
        {QString(flag), QString(day), QString(goods), amount, profit});
}
void entry(const char* day, const char* type, double amount, const char* kind,
           const char* user = "100002") {
    ExecSql(
        "insert into jxc_yyfy (fy_rq,fy_lx,fy_je,u_sn,fy_note,a_name,fy_sc) "
        "values (?,?,?,?,'e','admin',?)",
        {QString(day), QString(type), amount, QString(user), QString(kind)});
}

// --- the operating statement -----------------------------------------------------------

class OperatingStatementTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kSalesHandlerName);
        sale("XS1", "2024-03-05", 100, 100, 0);
        sale("XS2", "2024-04-10", 50, 20, 5);
        customerReturn("XT1", "2024-04-12", -30, -30);
        movement("xs", "2024-03-05", "10000001", 100, 40);
        movement("xs", "2024-04-10", "10000001", 55, 25);
        movement("xs", "2024-04-10", "00000000", -5, -5);  // the discount line
        movement("xt", "2024-04-12", "10000001", -30, -12);
        movement("cj", "2024-03-01", "10000001", 500, 0);  // a purchase: no cost of sales
        ExecSql(
            "insert into jxc_fylx (fy_lx,fy_fx,fy_note) values ('利息',1,''),('返利',1,''),"
            "('返利',0,''),('房租',0,'')");
        entry("2024-03-10", "利息", 7, "收入");
        entry("2024-04-02", "返利", 3, "收入");
        entry("2024-04-03", "返利", -4, "费用");  // an expense type of the same name
        entry("2024-03-15", "房租", -20, "费用");
        entry("2024-04-15", "房租", -20, "费用", "999999");               // handler no longer there
        entry("2024-04-20", "报损单BS240420010001成本差额", -9, "费用");  // a stock bill's
        entry("2024-03-20", "运费", -3, "费用");  // a type deleted from the list
    }
};

TEST_F(OperatingStatementTest, EveryLineOfBothColumnsForSeveralPeriods) {
    struct Case {
        const char* from;
        const char* to;
        // period amounts of 100 101 102 1021 1022 200 201 202 2021 2022 2023 2024 300
        double p[13];
    };
    const Case cases[] = {
        {"2024-03-01", "2024-03-31", {107, 100, 7, 0, 7, 83, 60, 23, 0, 0, 20, 3, 24}},
        {"2024-04-01", "2024-04-30", {23, 20, 3, 3, 0, 45, 12, 33, 9, 4, 20, 0, -22}},
        {"2024-04-11", "2024-04-11", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"2010-01-01", "2024-12-31", {130, 120, 10, 3, 7, 128, 72, 56, 9, 4, 40, 3, 2}},
    };
    // Codes as text and type names in the order of their Chinese code page bytes: 返 before
    // 利; 报 before 返 before 房 before 运.
    const char* labels[] = {"[收入类]",   "  销售收入", "  其他收入",
                            "    返利",   "    利息",   "[支出类]",
                            "  销售成本", "  其他费用", "    报损单BS240420010001成本差额",
                            "    返利",   "    房租",   "    运费",
                            "[总利润]"};
    const char* codes[] = {"100", "101",  "102",  "1021", "1022", "200", "201",
                           "202", "2021", "2022", "2023", "2024", "300"};
    const double totals[] = {130, 120, 10, 3, 7, 128, 72, 56, 9, 4, 40, 3, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        QStringList want;
        for (int i = 0; i < 13; ++i)
            want << QStringList{codes[i], QString::fromUtf8(labels[i]), money(totals[i]),
                                money(c.p[i])}
                        .join('|');
        EXPECT_EQ(text(BuildOperatingStatement(c.from, c.to, "admin")), want);
        // What the grid reads: the scratch rows by code, under the operator.
        EXPECT_EQ(rowsOfSql("select g_sn,ts_note,ts_zje,ts_dj from jxc_tempspxf where "
                            "a_name='admin' order by g_sn",
                            {}, {"g_sn", "ts_note", "ts_zje", "ts_dj"}),
                  want);
    }
}

using EmptySetTest = AccountSetTest;

TEST_F(EmptySetTest, EveryStatementLineIsZero) {
    const QStringList statement{"100|[收入类]|0.00|0.00",   "101|  销售收入|0.00|0.00",
                                "102|  其他收入|0.00|0.00", "200|[支出类]|0.00|0.00",
                                "201|  销售成本|0.00|0.00", "202|  其他费用|0.00|0.00",
                                "300|[总利润]|0.00|0.00"};
    EXPECT_EQ(text(BuildOperatingStatement("2024-01-01", "2024-12-31", "admin")), statement);
    // Every account but "现金" has its line, also without movements.
    EXPECT_EQ(
        text(BuildBalanceSheet("2024-06-30", "admin"), false),
        QStringList({"100|[资产合计]|0.00", "101|  库存商品总值|0.00", "102|  固定资产总值|0.00",
                     "103|  现金|0.00", "104|  全部银行合计|0.00", "1041|    工行帐号|0.00",
                     "1042|    建行帐号|0.00", "105|  应收款合计|0.00", "200|[负债合计]|0.00",
                     "201|  应付款合计|0.00"}));
    EXPECT_EQ(text(IncomePieRows(), false), QStringList({"101|销售收入|0.00"}));
    EXPECT_EQ(text(ExpensePieRows(), false), QStringList({"201|销售成本|0.00"}));
}

TEST_F(OperatingStatementTest, TheDocumentsBehindALine) {
    struct Case {
        const char* code;
        const char* label;
        QStringList rows;  // rq|zflx|je|u_name
    };
    const Case cases[] = {
        {"101",
         "  销售收入",
         {"2024-04-12|销售退货|-30.00|李四", "2024-04-10|商品销售|50.00|李四"}},
        {"201",
         "  销售成本",
         {"2024-04-12|销售退货|-30.00|李四", "2024-04-10|商品销售|50.00|李四"}},
        {"102", "  其他收入", {"2024-04-02|返利|3.00|李四"}},
        {"202",
         "  其他费用",
         {"2024-04-20|报损单BS240420010001成本差额|-9.00|李四", "2024-04-15|房租|-20.00|",
          "2024-04-03|返利|-4.00|李四"}},
        // A type line lists its own kind's entries of that name.
        {"1021", "    返利", {"2024-04-02|返利|3.00|李四"}},
        {"2022", "    返利", {"2024-04-03|返利|-4.00|李四"}},
        {"2023", "    房租", {"2024-04-15|房租|-20.00|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Params p;
        const QString sql = StatementDocumentsSql(c.code, c.label, "2024-04-01", "2024-04-30", &p);
        EXPECT_EQ(rowsOfSql(sql, p, {"rq", "zflx", "je", "u_name"}), c.rows);
    }
    for (const char* header : {"100", "200", "300"}) {
        Params p;
        EXPECT_TRUE(StatementDocumentsSql(header, "x", "2024-04-01", "2024-04-30", &p).isEmpty());
    }
}

// --- the balance sheet -------------------------------------------------------------------

void journal(const char* day, const char* account, double amount) {
    ExecSql(
        "insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,u_name,xj_kmmc,a_name) "
        "values (?,'','现金银行收款',?,'李四',?,'admin')",
        {QString(day), amount, QString(account)});
    ExecSql("update jxc_yhzh set yh_zje=yh_zje+? where yh_name=?", {amount, QString(account)});
}

class BalanceSheetTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kSalesHandlerName);
        // Starting amounts without journal rows: cash 100, 农行 500.
        ExecSql("update jxc_yhzh set yh_zje=100 where yh_name='现金'");
        ExecSql(
            "insert into jxc_yhzh (yh_sn,yh_type,yh_name,yh_zje,yh_note) values "
            "('100004','银行','农行',500,'')");
        journal("2024-03-05", "现金", 100);
        journal("2024-03-01", "工行帐号", 50);
        journal("2024-04-01", "工行帐号", -20);
        journal("2024-03-10", "农行", 10);
        journal("2024-02-01", "旧账户", 40);  // an account no longer in the list
        ExecSql("update jxc_kcsp set kc_sl=0");
        ExecSql(
            "insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) values "
            "('10000001','100001',10,5,0)");
        ASSERT_EQ(PostAssetOpening("2024-01-01", 1000), "");
        ASSERT_EQ(PostAssetIncrease({"2024-03-15", 200, "李四", "", {}}), "");
        sale("XS1", "2024-03-05", 100, 60, 0);
        sale("XS2", "2024-04-20", 10, 10, 0);
        ExecSql(
            "insert into jxc_khfk (kf_sn,kf_fkrq,kf_fkfs,kf_fkje,kf_je,kh_sn,u_sn,a_name) "
            "values ('KF1','2024-04-01','现金',10,10,'100002','100002','admin')");
        customerReturn("XT1", "2024-04-05", -20, -5);
        ExecSql(
            "insert into jxc_jhd (j_sn,ghs_sn,j_jhrq,j_yfje,j_sfje,j_yhje,u_sn,a_name,j_qk) "
            "values ('CJ1','100002','2024-03-02',300,100,0,'100002','admin',0)");
        ExecSql(
            "insert into jxc_ghsfk (gf_sn,gf_fkrq,gf_fkfs,gf_fkje,gf_je,ghs_sn,u_sn,a_name) "
            "values ('GF1','2024-03-20','现金',50,50,'100002','100002','admin')");
        ExecSql(
            "insert into jxc_thd (gl_djh,ghs_sn,th_thrq,th_yfje,th_sfje,u_sn,a_name,th_qk) "
            "values ('CT1','100002','2024-04-03',-30,-10,'100002','admin',0)");
        // The balances those documents leave: the customer owes 40 - 10 - 15, we owe the
        // supplier 200 - 50 - 20.
        ExecSql("update jxc_khxx set kh_lwje=15 where kh_sn='100002'");
        ExecSql("update jxc_ghsxx set ghs_lwje=-130 where ghs_sn='100002'");
    }
};

TEST_F(BalanceSheetTest, ATableOfDays) {
    struct Case {
        const char* day;
        QStringList lines;  // code|label|amount
    };
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const Case cases[] = {
        {"2023-12-31",
         {"100|[资产合计]|650.00", "101|  库存商品总值|50.00", "102|  固定资产总值|0.00",
          "103|  现金|100.00", "104|  全部银行合计|500.00", "1041|    工行帐号|0.00",
          "1042|    建行帐号|0.00", "1043|    农行|500.00", "105|  应收款合计|0.00",
          "200|[负债合计]|0.00", "201|  应付款合计|0.00"}},
        {"2024-03-10",
         {"100|[资产合计]|1890.00", "101|  库存商品总值|50.00", "102|  固定资产总值|1000.00",
          "103|  现金|200.00", "104|  全部银行合计|600.00", "1041|    工行帐号|50.00",
          "1042|    建行帐号|0.00", "1043|    旧账户|40.00", "1044|    农行|510.00",
          "105|  应收款合计|40.00", "200|[负债合计]|200.00", "201|  应付款合计|200.00"}},
        {"2024-03-31",
         {"100|[资产合计]|2090.00", "101|  库存商品总值|50.00", "102|  固定资产总值|1200.00",
          "103|  现金|200.00", "104|  全部银行合计|600.00", "1041|    工行帐号|50.00",
          "1042|    建行帐号|0.00", "1043|    旧账户|40.00", "1044|    农行|510.00",
          "105|  应收款合计|40.00", "200|[负债合计]|150.00", "201|  应付款合计|150.00"}},
        {"2024-04-10",
         {"100|[资产合计]|2045.00", "101|  库存商品总值|50.00", "102|  固定资产总值|1200.00",
          "103|  现金|200.00", "104|  全部银行合计|580.00", "1041|    工行帐号|30.00",
          "1042|    建行帐号|0.00", "1043|    旧账户|40.00", "1044|    农行|510.00",
          "105|  应收款合计|15.00", "200|[负债合计]|130.00", "201|  应付款合计|130.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(text(BuildBalanceSheet(c.day, "admin"), false), c.lines);
    }
    // Today: as on the last day with rows; the stock value is today's on every day.
    EXPECT_EQ(text(BalanceSheet(today), false), cases[3].lines);
    // The lines written are the operator's.
    BuildBalanceSheet(today, "admin");
    EXPECT_EQ(count("jxc_tempspxf", "a_name='admin'"), cases[3].lines.size());
}

// Where the partners' balances come only from postings, the receivables are what the
// partners owe us and the payables what we owe them, partner by partner as the receivables
// table shows them: a customer's credit is owed by us, a supplier paid in advance owes us.
TEST_F(EmptySetTest, ReceivablesAndPayablesOfPostingsEqualThePartnersBalances) {
    seed::SeedPostingMasterData(seed::kSalesHandlerName);
    const auto line = [](const QString& day, const char* code) {
        for (const StatementLine& l : BalanceSheet(day))
            if (l.code == QLatin1String(code)) return RoundMoney(l.total);
        return -1.0;
    };
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    // A sale of 100 with 80 received, the rest owed; then 50 collected on it: 20 for the
    // bill, 30 kept as credit.
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
        "values ('XS240315010001','10000001',10,10,100,1,100,'admin')");
    SalesBill b;
    b.billNo = "XS240315010001";
    b.khSn = seed::kCustomer;
    b.khName = seed::kCustomerName;
    b.ckSn = seed::kWarehouse;
    b.ckName = seed::kWarehouseName;
    b.date = "2024-03-15";
    b.receivable = 100;
    b.received = 80;
    b.userSn = seed::kHandler;
    b.userName = seed::kSalesHandlerName;
    b.account = seed::kAccount;
    b.choice = "qk";
    PostSale(b);
    CollectionInput c;
    c.partnerSn = seed::kCustomer;
    c.billNo = b.billNo;
    c.amount = 50;
    c.number = "KF240316010001";
    c.date = today;
    c.userSn = seed::kHandler;
    c.userName = seed::kSalesHandlerName;
    c.method = "现金";
    c.account = seed::kAccount;
    PostCollection(CustomerSide(), c);
    // A receipt of 50 with 20 paid, and 45 paid to the supplier over its open bills.
    ExecSql(
        "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) "
        "values ('CJ240301010001','10000002',5,10,50,'admin')");
    PurchaseReceipt r;
    r.billNo = "CJ240301010001";
    r.ghsSn = seed::kSupplier;
    r.ghsName = seed::kSupplierName;
    r.ckSn = seed::kWarehouse;
    r.ckName = seed::kWarehouseName;
    r.date = "2024-03-01";
    r.payable = 50;
    r.paid = 20;
    r.userSn = seed::kHandler;
    r.userName = seed::kSalesHandlerName;
    r.account = seed::kAccount;
    r.choice = "qk";
    PostPurchaseReceipt(r);
    CollectionInput p = c;
    p.partnerSn = seed::kSupplier;
    p.billNo.clear();
    p.amount = 45;
    p.number = "GF240316010001";
    PostCollection(SupplierSide(), p);

    const double owed = GetFirstValue("select total(kh_lwje) from jxc_khxx").toDouble();
    const double owing = GetFirstValue("select total(ghs_lwje) from jxc_ghsxx").toDouble();
    EXPECT_EQ(owed, -30);
    EXPECT_EQ(owing, 15);
    EXPECT_EQ(line(today, "105"), owing);
    EXPECT_EQ(line(today, "201"), -owed);
    // The cash line is the account's balance as the cash window shows it.
    EXPECT_EQ(line(today, "103"),
              GetFirstValue("select yh_zje from jxc_yhzh where yh_name='现金'").toDouble());
    EXPECT_EQ(CheckBooks(), QStringList());
}

// A sale to the customer of goods 10000001 (qty x 10), posted with "qk" for what is not
// received.
void postSaleOf(const QString& customer, const QString& no, const QString& day, double qty,
                double received) {
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
        "values (?,'10000001',10,?,?,1,?,'admin')",
        {no, qty, qty * 10, qty * 10});
    SalesBill b;
    b.billNo = no;
    b.khSn = customer;
    b.khName = GetFirstValue("select kh_name from jxc_khxx where kh_sn=?", {customer});
    b.ckSn = seed::kWarehouse;
    b.ckName = seed::kWarehouseName;
    b.date = day;
    b.receivable = qty * 10;
    b.received = received;
    b.userSn = seed::kHandler;
    b.userName = seed::kSalesHandlerName;
    b.account = seed::kAccount;
    b.choice = "qk";
    PostSale(b);
}
// A receipt from the seed supplier of goods 10000002 (qty x 10), posted with "qk".
void postReceiptOf(const QString& no, const QString& day, double qty, double paid) {
    ExecSql(
        "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) "
        "values (?,'10000002',10,?,?,'admin')",
        {no, qty, qty * 10});
    PurchaseReceipt r;
    r.billNo = no;
    r.ghsSn = seed::kSupplier;
    r.ghsName = seed::kSupplierName;
    r.ckSn = seed::kWarehouse;
    r.ckName = seed::kWarehouseName;
    r.date = day;
    r.payable = qty * 10;
    r.paid = paid;
    r.userSn = seed::kHandler;
    r.userName = seed::kSalesHandlerName;
    r.account = seed::kAccount;
    r.choice = "qk";
    PostPurchaseReceipt(r);
}
// A collection (or payment) in cash, for one bill or spread over the open ones, with the
// way a difference is settled; its row is dated today, as every collection's.
void collect(const AccountSide& side, const QString& partner, const QString& billNo, double amount,
             const QString& choice = {}) {
    CollectionInput c;
    c.partnerSn = partner;
    c.billNo = billNo;
    c.amount = amount;
    c.number = GetNextBillNo(side.payTable, side.payNo, side.payPrefix);
    c.date = QDate::currentDate().toString("yyyy-MM-dd");
    c.userSn = seed::kHandler;
    c.userName = seed::kSalesHandlerName;
    c.method = "现金";
    c.account = seed::kAccount;
    c.choice = choice;
    PostCollection(side, c);
}

// "105|201": the balance sheet's receivables and payables on the day.
QString sheetOn(const QString& day) {
    QStringList out;
    for (const StatementLine& l : BalanceSheet(day))
        if (l.code == "105" || l.code == "201") out << money(l.total);
    return out.join('|');
}
// "ysje|yfje": the receivables table's sums.
QString partnerTable() {
    Params p;
    const QString sql = PartnerBalancesSql({}, &p);
    return money(GetFirstValue("select total(ysje) from (" + sql + ")", p).toDouble()) + '|' +
           money(GetFirstValue("select total(yfje) from (" + sql + ")", p).toDouble());
}

// Every select the account set's connection runs while it lives, with its values in place.
class StatementTrace {
public:
    StatementTrace() {
        const QVariant v = F_DataModule->ADOConn().driver()->handle();
        if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
            db_ = *static_cast<sqlite3* const*>(v.constData());
        if (db_) sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementTrace::seen, this);
    }
    ~StatementTrace() { stop(); }
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;
    void stop() {
        if (db_) sqlite3_trace_v2(db_, 0, nullptr, nullptr);
        db_ = nullptr;
    }
    QStringList selects;

private:
    static int seen(unsigned, void* self, void* stmt, void*) {
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
        const QString text = QString::fromUtf8(sql).trimmed();
        sqlite3_free(sql);
        if (text.startsWith("select", Qt::CaseInsensitive))
            static_cast<StatementTrace*>(self)->selects << text;
        return 0;
    }
    sqlite3* db_ = nullptr;
};

// A small history of bills, then collections and payments today: allocated to bills of
// earlier days, with differences written off, one left unallocated. The customer owes (+),
// we owe the supplier (-), by day:
//   甲客户  +200 on 2024-03-15, +150 on 2024-05-10, +100 on 2025-02-01; today -300 spread
//           over the first two bills (200 and 100)
//   乙客户  +100 on 2024-06-01; today 70 for that bill with 30 written off, then 40 more
//           that no bill takes (a credit)
//   甲供货商 -600 on 2024-03-01, -100 on 2025-03-01; today 500 spread (all to the first
//           receipt), then 60 for its rest with 40 written off
class PartnerBalancesAtADayTest : public AccountSetTest {
protected:
    // The year-end settlement leaves every shift as it was: the shifts that count the
    // year's bills are handed over first.
    static void settle(int year) {
        for (const ShiftFigures& shift : OpenShifts())
            ASSERT_EQ(AppendHandover(shift, 0, 0), QString());
        ASSERT_EQ(SettleYear(year), QString());
    }

    void SetUp() override {
        AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kSalesHandlerName);
        curRoleSn = "100001";
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) "
            "values ('100009','乙客户','YKH',0,0,0,0)");
        postReceiptOf("CJ240301010001", "2024-03-01", 80, 200);
        postSaleOf(seed::kCustomer, "XS240315010001", "2024-03-15", 30, 100);
        postSaleOf(seed::kCustomer, "XS240510010001", "2024-05-10", 15, 0);
        postSaleOf("100009", "XS240601010001", "2024-06-01", 12, 20);
        postSaleOf(seed::kCustomer, "XS250201010001", "2025-02-01", 10, 0);
        postReceiptOf("CJ250301010001", "2025-03-01", 10, 0);
        collect(CustomerSide(), seed::kCustomer, {}, 300, "qk");
        collect(CustomerSide(), "100009", "XS240601010001", 70, "yh");
        collect(CustomerSide(), "100009", {}, 40);
        collect(SupplierSide(), seed::kSupplier, {}, 500, "qk");
        collect(SupplierSide(), seed::kSupplier, "CJ240301010001", 60, "yh");
    }
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
};

TEST_F(PartnerBalancesAtADayTest, EachDayShowsTheBalancesOfThatDay) {
    // The write-offs are kept with their allocations.
    EXPECT_EQ(rowsOfSql("select gl_djh,fk_je,fk_yhje from jxc_fkmx where fk_yhje<>0 order by id",
                        {}, {"gl_djh", "fk_je", "fk_yhje"}),
              QStringList({"XS240601010001|70.00|30.00", "CJ240301010001|60.00|40.00"}));
    struct Case {
        QString day;
        QString sheet;  // 105|201
    };
    const Case cases[] = {
        {"2024-02-29", "0.00|0.00"},
        {"2024-03-01", "0.00|600.00"},
        {"2024-03-31", "200.00|600.00"},
        {"2024-06-30", "450.00|600.00"},
        {"2025-02-15", "550.00|600.00"},
        {"2025-12-31", "550.00|700.00"},
        // 甲客户 150, 乙客户's credit 40, 甲供货商 100.
        {today, "150.00|140.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toStdString());
        EXPECT_EQ(sheetOn(c.day), c.sheet);
    }
    EXPECT_EQ(partnerTable(), "150.00|140.00");
    EXPECT_BOOKS_BALANCED();
}

// The year-end settlement deletes the year's bills and keeps the partners' balances and
// collections: the sheet still ties with the receivables table, and days after the settled
// year show what they showed before.
TEST_F(PartnerBalancesAtADayTest, TiesWithThePartnerTableAcrossAYearEnd) {
    const QStringList days = {"2025-02-15", "2025-12-31", today};
    QStringList before;
    for (const QString& day : days) before << sheetOn(day);
    EXPECT_EQ(before.last(), partnerTable());
    settle(2024);
    ASSERT_EQ(GetFirstValue("select count(*) from jxc_lsxsd"), "1");
    ASSERT_EQ(GetFirstValue("select count(*) from jxc_jhd"), "1");
    EXPECT_EQ(partnerTable(), "150.00|140.00");
    QStringList after;
    for (const QString& day : days) after << sheetOn(day);
    EXPECT_EQ(after, before);

    // Business after the settlement moves both alike: 甲客户 pays 120 of his 150; his one
    // bill left, of 2025, takes 100.
    const BooksBaseline settled = BooksBaseline::Take();
    collect(CustomerSide(), seed::kCustomer, {}, 120, "qk");
    EXPECT_EQ(partnerTable(), "30.00|140.00");
    EXPECT_EQ(sheetOn(today), partnerTable());
    EXPECT_EQ(sheetOn("2025-12-31"), before[1]);
    EXPECT_BOOKS_BALANCED(settled);
}

// A bill dated after the collection that credits it (a bill dated ahead): on the days
// between, the money is the customer's credit; the same whichever side of the day the
// sheet reads from.
TEST_F(EmptySetTest, ABillDatedAfterItsCollection) {
    seed::SeedPostingMasterData(seed::kSalesHandlerName);
    const QDate now = QDate::currentDate();
    const auto day = [&](int days) { return now.addDays(days).toString("yyyy-MM-dd"); };
    // A sale paid in full long ago, and one dated 20 days ahead collected today.
    postSaleOf(seed::kCustomer, "XS0", day(-300), 10, 100);
    postSaleOf(seed::kCustomer, "XS1", day(20), 20, 0);
    collect(CustomerSide(), seed::kCustomer, "XS1", 200);
    struct Case {
        int day;
        QString sheet;
    };
    const Case cases[] = {{-1, "0.00|0.00"}, {0, "0.00|200.00"}, {20, "0.00|0.00"}};
    for (const Case& c : cases) EXPECT_EQ(sheetOn(day(c.day)), c.sheet) << c.day;
    // A later sale: now more bills lie after today than collections up to it, and the
    // sheet reads the other side.
    postSaleOf(seed::kCustomer, "XS2", day(360), 5, 0);
    for (const Case& c : cases) EXPECT_EQ(sheetOn(day(c.day)), c.sheet) << c.day;
    EXPECT_EQ(sheetOn(day(360)), "50.00|0.00");
    EXPECT_EQ(partnerTable(), "50.00|0.00");
    EXPECT_BOOKS_BALANCED();
}

// The balance sheet on early, middle and late days, and after a year-end, reads the bills,
// collections, payments, allocations and the journal only through their indexes.
TEST_F(PartnerBalancesAtADayTest, ReadsTheHistoryByItsIndexes) {
    const QStringList history = {"jxc_lsxsd", "jxc_xsthd", "jxc_khfk", "jxc_jhd",
                                 "jxc_thd",   "jxc_ghsfk", "jxc_fkmx", "jxc_xjyh"};
    const QStringList days = {"2024-02-29", "2024-03-31", "2024-06-30",
                              "2025-02-15", "2025-12-31", today};
    for (int settledYear : {0, 2024}) {
        if (settledYear) {
            settle(settledYear);
        }
        StatementTrace trace;
        for (const QString& day : days) BalanceSheet(day);
        trace.stop();
        ASSERT_FALSE(trace.selects.isEmpty());
        for (const QString& sql : trace.selects) {
            SCOPED_TRACE(sql.toStdString());
            ExpectNoScanOf(history, sql, {});
        }
    }
}

// --- the receivables-and-payables table ----------------------------------------------------

class PartnerTableTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kSalesHandlerName);
        const auto partner = [](const char* table, const char* p, const char* sn, const char* name,
                                const char* jm, double balance, int barred) {
            ExecSql(QStringLiteral("insert into %1 (%2_sn,%2_name,%2_jm,%2_lwje,%2_forbid) "
                                   "values (?,?,?,?,?)")
                        .arg(table, p),
                    {QString(sn), QString::fromUtf8(name), QString(jm), balance, barred});
        };
        ExecSql("delete from jxc_khxx");
        ExecSql("delete from jxc_ghsxx");
        partner("jxc_khxx", "kh", "300001", "A_客户", "AKH", 30, 0);    // owes us
        partner("jxc_khxx", "kh", "300002", "AX客户", "AXKH", -20, 1);  // we owe, barred
        partner("jxc_khxx", "kh", "300003", "零客户", "LKH", 0, 0);
        partner("jxc_ghsxx", "ghs", "400001", "甲供", "JG", 15, 0);   // owes us
        partner("jxc_ghsxx", "ghs", "400002", "乙供", "YG", -40, 0);  // we owe
    }
};

TEST_F(PartnerTableTest, EveryPartnerWithItsSignedBalanceAndThePrefixSearch) {
    struct Case {
        const char* search;
        QStringList rows;  // dwsn|dwname|dwlx|ysje|yfje
    };
    const QString all[] = {"400001|甲供|供货商|15.00|0.00", "400002|乙供|供货商|0.00|40.00",
                           "300001|A_客户|客户|30.00|0.00", "300002|AX客户|客户|0.00|20.00",
                           "300003|零客户|客户|0.00|0.00"};
    const Case cases[] = {
        {"", {all[0], all[1], all[2], all[3], all[4]}},
        {"  ", {all[0], all[1], all[2], all[3], all[4]}},
        {"4000", {all[0], all[1]}},  // code
        {"乙", {all[1]}},            // name
        {"ax", {all[3]}},            // short code, any case
        {"A_", {all[2]}},            // "_" is itself, not any character
        {"客户", {}},                // contained, not a prefix
        {"A%", {}},                  // "%" is cleaned and itself
        {"3000'", {}},               // a quote is bound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        Params p;
        const QString sql = PartnerBalancesSql(c.search, &p);
        EXPECT_EQ(rowsOfSql(sql, p, {"dwsn", "dwname", "dwlx", "ysje", "yfje"}), c.rows);
    }
}

TEST_F(PartnerTableTest, ThePartnersDocumentsWithTheirFilters) {
    // Supplier 400002: a receipt partly paid, a return, a payment that used prepayment
    // (negative) and one that paid, one outside the period; one handler row missing.
    ExecSql(
        "insert into jxc_jhd (j_sn,ghs_sn,j_jhrq,j_yfje,j_sfje,j_yhje,u_sn,a_name,j_note,"
        "j_qk) values ('CJ1','400002','2024-03-02',300,100,0,'100002','admin','n1',0),"
        "('CJ0','400002','2024-02-28',10,10,0,'100002','admin','',0),"
        "('CJ9','400001','2024-03-02',99,0,0,'100002','admin','',0)");
    ExecSql(
        "insert into jxc_thd (gl_djh,ghs_sn,th_thrq,th_yfje,th_sfje,u_sn,a_name,th_note,"
        "th_qk) values ('CT1','400002','2024-03-05',-30,-30,'777777','admin','n2',0)");
    ExecSql(
        "insert into jxc_ghsfk (gf_sn,gf_fkrq,gf_fkfs,gf_fkje,gf_je,ghs_sn,u_sn,a_name,"
        "gf_note) values ('GF1','2024-03-20','预付款支付',-10,0,'400002','100002','admin',"
        "'n3'),('GF2','2024-03-31','现金',25,25,'400002','100002','admin','n4'),"
        "('GF3','2024-03-25','现金',0,40,'400002','100002','admin','')");
    struct Case {
        DocumentFilter filter;
        QStringList rows;  // rq|djh|lx|yfje|sfje|wfje|u_name
    };
    const QString gf2 = "2024-03-31|GF2|现金|0.00|25.00|-25.00|李四";
    const QString gf3 = "2024-03-25|GF3|现金|0.00|0.00|0.00|李四";  // fully allocated
    const QString gf1 = "2024-03-20|GF1|预付款支付|10.00|0.00|10.00|李四";
    const QString ct1 = "2024-03-05|CT1|退货返还|-30.00|-30.00|0.00|";  // handler gone
    const QString cj1 = "2024-03-02|CJ1|进货支付|300.00|100.00|200.00|李四";
    const Case cases[] = {
        {DocumentFilter::All, {gf2, gf3, gf1, ct1, cj1}},
        {DocumentFilter::Open, {gf2, gf1, cj1}},
        {DocumentFilter::Settled, {gf3, ct1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.filter));
        Params p;
        const QString sql =
            PartnerDocumentsSql(true, "400002", "2024-03-01", "2024-03-31", c.filter, &p);
        EXPECT_EQ(rowsOfSql(sql, p, {"rq", "djh", "lx", "yfje", "sfje", "wfje", "u_name"}), c.rows);
    }
    // The customer side: sales, returns and collections under their own summaries.
    sale("XS1", "2024-03-05", 100, 60, 0);
    customerReturn("XT1", "2024-03-06", -20, -5);
    ExecSql(
        "insert into jxc_khfk (kf_sn,kf_fkrq,kf_fkfs,kf_fkje,kf_je,kh_sn,u_sn,a_name) "
        "values ('KF1','2024-03-07','银行',-8,0,'100002','100002','admin')");
    Params p;
    const QString sql =
        PartnerDocumentsSql(false, "100002", "2024-03-01", "2024-03-31", DocumentFilter::All, &p);
    EXPECT_EQ(rowsOfSql(sql, p, {"djh", "lx", "yfje", "sfje", "wfje"}),
              QStringList({"KF1|银行|8.00|0.00|8.00", "XT1|销售退货支出|-20.00|-5.00|-15.00",
                           "XS1|商品销售付款|100.00|60.00|40.00"}));
}

// --- the charts ----------------------------------------------------------------------------

TEST_F(OperatingStatementTest, PieRowsAndTheirOrder) {
    EXPECT_EQ(text(BuildIncomePie("admin"), false),
              QStringList({"101|销售收入|120.00", "1021|返利|3.00", "1022|利息|7.00"}));
    Params p;
    EXPECT_EQ(rowsOfSql(StatementRowsSql("admin", &p), p, {"ts_note", "ts_zje"}),
              QStringList({"销售收入|120.00", "返利|3.00", "利息|7.00"}));
    // The stock bill's cost difference is a slice under its own name.
    EXPECT_EQ(text(BuildExpensePie("admin"), false),
              QStringList({"201|销售成本|72.00", "2021|报损单BS240420010001成本差额|9.00",
                           "2022|返利|4.00", "2023|房租|40.00", "2024|运费|3.00"}));
    EXPECT_EQ(count("jxc_tempspxf"), 5);
}

TEST_F(OperatingStatementTest, MonthlySeries) {
    ExecSql("delete from jxc_kcjs");
    ExecSql(
        "insert into jxc_kcjs (js_rq,ck_sn,js_xsje,js_xscb) values "
        "('2024-01','100001',100,60),('2024-01','100002',50,20),('2024-03','100001',10,30),"
        "('2025-01','100001',5,1)");
    struct Case {
        const char* from;
        const char* to;
        QStringList profit;
        QStringList expense;
    };
    const Case cases[] = {
        // Months without rows are left out.
        {"2024-01",
         "2024-12",
         {"2024-01|70.00", "2024-03|-20.00"},
         {"2024-03|23.00", "2024-04|33.00"}},
        {"2024-04", "2024-04", {}, {"2024-04|33.00"}},
        // A first month after the last: nothing.
        {"2024-12", "2024-01", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Params p;
        EXPECT_EQ(rowsOfSql(MonthlyProfitSql(c.from, c.to, &p), p, {"js_rq", "xslr"}), c.profit);
        EXPECT_EQ(rowsOfSql(MonthlyExpenseSql(c.from, c.to, &p), p, {"js_rq", "xslr"}), c.expense);
    }
    EXPECT_EQ(MonthText(2024, 3), "2024-03");
}

// --- the plans on a file without statistics --------------------------------------------------

TEST_F(EmptySetTest, StatementsReadTheHistoryByTheirIndexes) {
    const QString byKind = "ix_jxc_goodslist_gl_flag_gl_kdrq_g_sn_ck_sn_gl_sl_gl_zje_gl_lr";
    for (const char* sql : {"select total(gl_zje-gl_lr) from jxc_goodslist where gl_flag in "
                            "('xs','xt')",
                            "select total(gl_zje-gl_lr) from jxc_goodslist where gl_flag in "
                            "('xs','xt') and gl_kdrq>=? and gl_kdrq<=?"}) {
        const Params p =
            QString(sql).contains('?') ? Params{"2024-01-01", "2024-01-31 23:59:59"} : Params{};
        ExpectReadBy({{"jxc_goodslist", byKind}}, sql, p);
    }
    // The balance sheet's per-partner ranges read the partner-led covering indexes.
    ExpectReadBy({{"jxc_wlhz", "ix_jxc_wlhz_hz_bm_hz_sn"},
                  {"jxc_lsxsd", "ix_jxc_lsxsd_kh_sn_ls_xsrq_ls_yfje_ls_sfje_ls_yhje"}},
                 "select total(coalesce(f.ls_yfje,0)-coalesce(f.ls_sfje,0)) from jxc_wlhz p join "
                 "jxc_lsxsd f on f.kh_sn=p.hz_sn and f.ls_xsrq>? where p.hz_bm='jxc_lsxsd'",
                 {"2024-01-01"});
    for (const bool supplier : {true, false}) {
        Params p;
        const QString sql = PartnerDocumentsSql(supplier, "100002", "2024-01-01", "2024-12-31",
                                                DocumentFilter::All, &p);
        ExpectNoScanOf({"jxc_jhd", "jxc_thd", "jxc_ghsfk", "jxc_lsxsd", "jxc_xsthd", "jxc_khfk"},
                       sql, p);
    }
    Params p;
    ExpectNoScanOf({"jxc_lsxsd", "jxc_xsthd", "jxc_yyfy"},
                   StatementDocumentsSql("101", "  销售收入", "2024-01-01", "2024-01-31", &p), p);
}

}  // namespace
