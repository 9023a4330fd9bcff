#include "xshh_logic.h"

#include <QDate>
#include <QMap>

#include "bill_logic.h"
#include "globals.h"
#include "posting_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QString kBill = QStringLiteral("XS240315010001");
const QString kDate = QStringLiteral("2024-03-15");
const QString kMonth = QStringLiteral("2024-03");
const QString kReminder = QStringLiteral("2024-04-30");
using test::seed::kCustomer;   // 甲客户
using test::seed::kGoodsA;     // 尿素: preset purchase price 5, sale price 7
using test::seed::kGoodsB;     // 磷肥: preset purchase price 8, sale price 11
using test::seed::kHandler;    // 李四
using test::seed::kWarehouse;  // 主仓库

const QStringList kPostedTables = {
    "jxc_lsxsd", "jxc_lsxssp",   "jxc_xjyh", "jxc_yhzh",      "jxc_khxx",
    "jxc_khfk",  "jxc_tempyyfx", "jxc_kcjs", "jxc_goodslist", "jxc_tempspbd",
    "jxc_kcsp",  "jxc_goods",    "jxc_user",
};

// A line given out (qty > 0) or taken back (qty < 0, amounts negative, no discount), as
// the exchange pickers write them.
void addLine(const QString& goodsSn, double price, double qty) {
    const double amount = RoundMoney(price * qty);
    ExecSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,"
                           "a_name) values (?,?,?,?,?,1,?,'admin')"),
            {kBill, goodsSn, price, qty, amount, amount});
}

SalesBill exchange(double received, const QString& choice) {
    SalesBill b;
    b.billNo = kBill;
    b.khSn = kCustomer;
    b.khName = seed::kCustomerName;
    b.ckSn = kWarehouse;
    b.ckName = seed::kWarehouseName;
    b.date = kDate;
    b.receivable = SalesReceivable(kBill);
    b.received = received;
    b.userSn = kHandler;
    b.userName = seed::kSalesHandlerName;
    b.note = QStringLiteral("换色");
    b.sn2 = QStringLiteral("H-1");
    b.account = seed::kAccount;
    b.choice = choice;
    b.reminderDate = kReminder;
    return b;
}

QString todayKf() {
    return QStringLiteral("KF") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
           QStringLiteral("010001");
}

class XshhLogicTest : public test::PostingSeedTest {
protected:
    XshhLogicTest() : PostingSeedTest(test::seed::kSalesHandlerName, kPostedTables) {}
};

// The customer holds a deposit of 20 (an opening balance of -20 with its opening row);
// he brings back 2 x 尿素 at 6.00 and takes 3 x 磷肥 at 10.00: receivable 30 - 12 = 18,
// he pays 10 and the other 8 come out of his deposit.
TEST_F(XshhLogicTest, SettledFromTheCustomersCredit) {
    ExecSql("update jxc_khxx set kh_lwje=-20 where kh_sn=?", {kCustomer});
    ExecSql(
        "insert into jxc_khfk (kf_sn,kf_fkrq,kf_fkfs,kf_fkje,kf_je,kh_sn,a_name) "
        "values ('QC0001','2024-01-01','期初应收',20,0,?,'admin')",
        {kCustomer});
    addLine(kGoodsA, 6, -2);
    addLine(kGoodsB, 10, 3);
    ASSERT_EQ(SalesReceivable(kBill), 18);

    PostExchange(exchange(10, kSettleFromPrepayment));

    // Header: fully settled, the note behind the exchange's prefix, no transfer mark.
    EXPECT_EQ(rowOf("select kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,u_sn,ls_note,a_name,gl_djh2,"
                    "ls_yhje,ls_th,ls_qk,ls_ckrq,coalesce(ls_dhbz,'NULL') from jxc_lsxsd "
                    "where gl_djh=?",
                    {kBill}),
              QStringList({kCustomer, kWarehouse, kDate, "18", "18", kHandler, "商品换货：换色",
                           "admin", "H-1", "0", "0", "0", "", "NULL"}));
    // The lines stay as entered; no discount line.
    EXPECT_EQ(dumpTable("jxc_lsxssp", {"id", "ls_dhdj", "ls_dhbz", "ghs_sn", "gl_djh2"}),
              QStringList({"gl_djh=" + kBill +
                               "|g_sn=10000001|ls_dj=6|ls_sl=-2|ls_zje=-12|a_name=admin|"
                               "ls_dzl=1|ls_zhje=-12",
                           "gl_djh=" + kBill +
                               "|g_sn=10000002|ls_dj=10|ls_sl=3|ls_zje=30|a_name=admin|"
                               "ls_dzl=1|ls_zhje=30"}));
    // Money: the exchange's journal kind, the note as typed.
    EXPECT_EQ(dumpTable("jxc_xjyh", {"id"}),
              QStringList({"xj_rq=2024-03-15|gl_djh=" + kBill +
                           "|xj_dlx=销售换货|xj_je=10|u_name=李四|ghs_name=甲客户|ghs_sn=" +
                           kCustomer + "|ck_name=主仓库|xj_kmmc=现金|xj_note=换色|a_name=admin"}));
    EXPECT_EQ(GetFirstValue("select yh_zje from jxc_yhzh where yh_name='现金'"), "10");
    // The customer: counter, and the 8 taken from his deposit.
    EXPECT_EQ(rowOf("select kh_pl,kh_lwje from jxc_khxx where kh_sn=?", {kCustomer}),
              QStringList({"1", "-12"}));
    EXPECT_EQ(rowOf("select kf_sn,kf_fkrq,kf_fkfs,kf_fkje,kf_note,gl_djh,kf_je,u_sn,a_name,kh_sn "
                    "from jxc_khfk where gl_djh=?",
                    {kBill}),
              QStringList({todayKf(), kDate, "预存款支付", "-8", kBill + "从预付款中支付8", kBill,
                           "0", kHandler, "admin", kCustomer}));
    // Net figures: quantity 3 - 2 = 1, cost 3 x 8 - 2 x 5 = 14, amount 18, profit 4.
    EXPECT_EQ(
        rowOf("select yy_xssl,yy_xscb,yy_xsje,yy_xslr from jxc_tempyyfx where yy_rq=?", {kDate}),
        QStringList({"1", "14", "18", "4"}));
    EXPECT_EQ(rowOf("select js_sl,js_zje,js_xssl,js_xsje,js_xslr,js_xscb from jxc_kcjs "
                    "where js_rq=? and ck_sn=?",
                    {kMonth, kWarehouse}),
              QStringList({"-1", "-14", "1", "18", "4", "14"}));
    // Movement rows: the goods taken back as a sale row with negative quantity, amount
    // and profit.
    EXPECT_EQ(dumpTable("jxc_goodslist",
                        {"id", "g_name", "g_jm", "dw_name", "gg_name", "color_name", "gl_fdmc",
                         "gl_dqkc", "ghs_name", "ck_name", "u_name", "a_name", "gl_kdrq"}),
              QStringList({"gl_flag=xs|gl_djh=" + kBill +
                               "|g_sn=10000001|gl_dj=6|gl_sl=-2|gl_zje=-12|gl_lr=-2|"
                               "ck_sn=100001|ghs_sn=100002|gl_sysl=-2",
                           "gl_flag=xs|gl_djh=" + kBill +
                               "|g_sn=10000002|gl_dj=10|gl_sl=3|gl_zje=30|gl_lr=6|"
                               "ck_sn=100001|ghs_sn=100002|gl_sysl=3"}));
    // Movement journal: the goods given out only.
    EXPECT_EQ(dumpTable("jxc_tempspbd", {"id"}),
              QStringList({"t_rq=2024-03-15|g_sn=10000002|g_name=磷肥|t_cg=0|t_ct=0|t_cj=0|"
                           "t_xs=3|t_xt=0|t_xj=0|a_name=admin"}));
    // Stock: the goods taken back come into the warehouse (a new row at g_jj with a
    // negative quantity sold), the goods given out leave it.
    EXPECT_EQ(dumpTable("jxc_kcsp", {"id"}),
              QStringList({"kc_sl=-3|kc_cbj=8|kc_xssl=3|g_sn=10000002|ck_sn=100001",
                           "kc_sl=2|kc_cbj=5|kc_xssl=-2|g_sn=10000001|ck_sn=100001"}));
    EXPECT_EQ(rowOf("select g_kc,g_xspl,g_pjjj from jxc_goods where g_sn=?", {kGoodsA}),
              QStringList({"2", "1", "0"}));
    EXPECT_EQ(rowOf("select g_kc,g_xspl,g_pjjj from jxc_goods where g_sn=?", {kGoodsB}),
              QStringList({"-3", "1", "0"}));
    EXPECT_EQ(GetFirstValue("select u_xspl from jxc_user where u_sn=?", {kHandler}), "1");
    EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
              "增加换货销售单" + kBill + "，共2种商品");
    EXPECT_BOOKS_BALANCED();
}

// He brings back 5 x 磷肥 at 10.00 and takes 4 x 尿素 at 6.00: receivable -26, paid back.
TEST_F(XshhLogicTest, PayingMoneyBack) {
    addLine(kGoodsB, 10, -5);
    addLine(kGoodsA, 6, 4);
    ASSERT_EQ(SalesReceivable(kBill), -26);

    PostExchange(exchange(-26, QString()));

    EXPECT_EQ(rowOf("select ls_yfje,ls_sfje,ls_yhje,ls_note,coalesce(ls_dhbz,'NULL') "
                    "from jxc_lsxsd where gl_djh=?",
                    {kBill}),
              QStringList({"-26", "-26", "0", "商品换货：换色", "NULL"}));
    EXPECT_EQ(count("jxc_lsxssp"), 2);
    EXPECT_EQ(rowOf("select xj_dlx,xj_je,xj_note,xj_kmmc from jxc_xjyh"),
              QStringList({"销售换货", "-26", "换色", "现金"}));
    EXPECT_EQ(GetFirstValue("select yh_zje from jxc_yhzh where yh_name='现金'"), "-26");
    EXPECT_EQ(rowOf("select kh_pl,kh_lwje from jxc_khxx where kh_sn=?", {kCustomer}),
              QStringList({"1", "0"}));
    EXPECT_EQ(count("jxc_khfk"), 0);
    // Quantity 4 - 5 = -1, cost 4 x 5 - 5 x 8 = -20, amount -26, profit -6.
    EXPECT_EQ(
        rowOf("select yy_xssl,yy_xscb,yy_xsje,yy_xslr from jxc_tempyyfx where yy_rq=?", {kDate}),
        QStringList({"-1", "-20", "-26", "-6"}));
    EXPECT_EQ(rowOf("select js_sl,js_zje,js_xssl,js_xsje,js_xslr,js_xscb from jxc_kcjs "
                    "where js_rq=? and ck_sn=?",
                    {kMonth, kWarehouse}),
              QStringList({"1", "20", "-1", "-26", "-6", "-20"}));
    EXPECT_EQ(
        dumpTable("jxc_goodslist", {"id", "g_name", "g_jm", "dw_name", "gg_name", "color_name",
                                    "gl_fdmc", "gl_dqkc", "ghs_name", "ck_name", "u_name", "a_name",
                                    "gl_kdrq", "gl_djh", "ck_sn", "ghs_sn"}),
        QStringList({"gl_flag=xs|g_sn=10000001|gl_dj=6|gl_sl=4|gl_zje=24|gl_lr=4|"
                     "gl_sysl=4",
                     "gl_flag=xs|g_sn=10000002|gl_dj=10|gl_sl=-5|gl_zje=-50|gl_lr=-10|"
                     "gl_sysl=-5"}));
    EXPECT_EQ(dumpTable("jxc_tempspbd", {"id"}),
              QStringList({"t_rq=2024-03-15|g_sn=10000001|g_name=尿素|t_cg=0|t_ct=0|t_cj=0|"
                           "t_xs=4|t_xt=0|t_xj=0|a_name=admin"}));
    EXPECT_EQ(dumpTable("jxc_kcsp", {"id"}),
              QStringList({"kc_sl=-4|kc_cbj=5|kc_xssl=4|g_sn=10000001|ck_sn=100001",
                           "kc_sl=5|kc_cbj=8|kc_xssl=-5|g_sn=10000002|ck_sn=100001"}));
    EXPECT_EQ(rowOf("select g_kc,g_xspl from jxc_goods where g_sn=?", {kGoodsB}),
              QStringList({"5", "1"}));
    EXPECT_EQ(rowOf("select g_kc,g_xspl from jxc_goods where g_sn=?", {kGoodsA}),
              QStringList({"-4", "1"}));
    EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
              "增加换货销售单" + kBill + "，共2种商品");
    EXPECT_BOOKS_BALANCED();
}

// The other settlements of an exchange (2 x 尿素 at 6.00 back, 3 x 磷肥 at 10.00 out,
// receivable 18): what the header, the customer and the discount line show.
TEST_F(XshhLogicTest, SettlementTable) {
    struct Case {
        const char* name;
        double received;
        const char* choice;
        double yfje, sfje, yhje;
        const char* ckrq;
        double lwje;
        bool discountLine;
    };
    const Case cases[] = {
        {"D = 0", 18, "", 18, 18, 0, "", 0, false},
        {"D > 0, discount", 10, "yh", 10, 10, 8, "", 0, true},
        {"D > 0, owing", 10, "qk", 18, 10, 0, "2024-04-30", 8, false},
        {"D > 0, cancelled", 10, "", 18, 10, 0, "", 8, false},
        {"D < 0, kept as deposit", 30, "yh", 18, 30, 0, "", -12, false},
        {"D < 0, our gain", 30, "qk", 30, 30, 0, "", 0, false},
        {"D < 0, cancelled", 30, "", 18, 30, 0, "", -12, false},
        // Nothing paid: the journal row of the exchange's kind is written all the same.
        {"nothing paid, owing", 0, "qk", 18, 0, 0, "2024-04-30", 18, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onFreshSet([&] {
            addLine(kGoodsA, 6, -2);
            addLine(kGoodsB, 10, 3);
            PostExchange(exchange(c.received, QString::fromLatin1(c.choice)));
            EXPECT_EQ(rowOf("select ls_yfje,ls_sfje,ls_yhje,ls_ckrq from jxc_lsxsd"),
                      QStringList({MoneyText(c.yfje), MoneyText(c.sfje), MoneyText(c.yhje),
                                   QString::fromLatin1(c.ckrq)}));
            EXPECT_EQ(GetFirstValue("select kh_lwje from jxc_khxx where kh_sn=?", {kCustomer}),
                      MoneyText(c.lwje));
            EXPECT_EQ(rowOf("select ls_dj,ls_sl,ls_zje from jxc_lsxssp where g_sn='00000000'"),
                      c.discountLine ? QStringList({"-8", "0", "-8"}) : QStringList());
            EXPECT_EQ(GetFirstValue("select xj_je from jxc_xjyh"), MoneyText(c.received));
            EXPECT_TRUE(IsExchangeSale(kBill));
            // The day's amount is the header's receivable; the log counts goods lines.
            EXPECT_EQ(GetFirstValue("select yy_xsje from jxc_tempyyfx"), MoneyText(c.yfje));
            EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
                      "增加换货销售单" + kBill + "，共2种商品");
            EXPECT_BOOKS_BALANCED();
        });
    }
}

// One transaction: a failure in any later step leaves nothing written, and the same
// exchange posts once the fault is gone.
TEST_F(XshhLogicTest, FailingStatementLeavesNothingWritten) {
    for (const char* table : {"jxc_khfk", "jxc_goodslist", "jxc_kcsp", "jxc_log"}) {
        SCOPED_TRACE(table);
        onFreshSet([&] {
            addLine(kGoodsA, 6, -2);
            addLine(kGoodsB, 10, 3);
            ExecSql(QStringLiteral("create trigger t_fail before insert on ") +
                    QString::fromLatin1(table) +
                    QStringLiteral(" begin select raise(abort,'injected failure'); end"));
            const QMap<QString, QStringList> before = dumpDatabase();
            EXPECT_THROW(PostExchange(exchange(10, kSettleFromPrepayment)), DbError);
            EXPECT_EQ(dumpDatabase(), before);

            ExecSql("drop trigger t_fail");
            PostExchange(exchange(10, kSettleFromPrepayment));
            EXPECT_EQ(GetFirstValue("select kf_sn from jxc_khfk"), todayKf());
            EXPECT_EQ(count("jxc_lsxsd"), 1);
            EXPECT_BOOKS_BALANCED();
        });
    }
}

// Refusals leave nothing written: an unknown account, customer or choice, an exchange
// posted already.
TEST_F(XshhLogicTest, RefusesWhatCannotBePosted) {
    addLine(kGoodsA, 6, -2);
    addLine(kGoodsB, 10, 3);
    const QMap<QString, QStringList> clean = dumpDatabase();
    const auto refused = [&](const char* what, SalesBill bad, const QString& message) {
        SCOPED_TRACE(what);
        try {
            PostExchange(bad);
            ADD_FAILURE() << "posted";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), message);
        }
        EXPECT_EQ(dumpDatabase(), clean);
    };
    SalesBill b = exchange(18, QString());
    b.account = QStringLiteral("没有这个账户");
    refused("account", b, QStringLiteral("收款账户不存在：没有这个账户"));
    b = exchange(18, QString());
    b.khSn = QStringLiteral("999999");
    refused("customer", b, QStringLiteral("请选择客户！"));
    refused("choice", exchange(10, QStringLiteral("xx")), QStringLiteral("未知的差额处理方式：xx"));

    PostExchange(exchange(18, QString()));
    const QMap<QString, QStringList> posted = dumpDatabase();
    EXPECT_THROW(PostExchange(exchange(18, QString())), DbError);
    EXPECT_EQ(dumpDatabase(), posted);
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
