/*
 * Checks the sales posting logic against a real database by comparing stored rows with expected
 * text. Working lines go into jxc_lsxssp first, a bill is built from them, and it is then posted
 * at once or saved as pending and approved later. Assertions read back the header, money journal,
 * balances, day and month totals, stock and log. Tests with several cases run each one inside
 * onFreshSet so that counters and numbers start over. Further tests cover rollback, refusals, the
 * pending list, parking, renumbering and price proposals.
 */
#include "spxs_logic.h"

#include <QDate>
#include <QMap>
#include <QSqlQuery>
#include <functional>
#include <utility>
#include <vector>

#include "bill_logic.h"
#include "globals.h"
#include "posting_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// The date part of the bill number, kDate and kMonth describe the same day and must change
// together. The movement journal expectations also spell 2024-03-15 out as text.
const QString kBill = QStringLiteral("XS240315010001");
const QString kDate = QStringLiteral("2024-03-15");
const QString kMonth = QStringLiteral("2024-03");
// Handed over with each bill built by sale(), but the header keeps it just for the owing choice.
// In the other settlement cases ls_ckrq is expected to be empty.
const QString kReminder = QStringLiteral("2024-04-30");
using test::seed::kCustomer;   // 甲客户
using test::seed::kGoodsA;     // preset purchase price 5, sale price 7
using test::seed::kGoodsB;     // preset purchase price 8, sale price 11
using test::seed::kHandler;    // 李四
using test::seed::kWarehouse;  // 主仓库

// The tables a sale posting writes.
const QStringList kPostedTables = {
    "jxc_lsxsd", "jxc_lsxssp",   "jxc_xjyh", "jxc_yhzh",      "jxc_khxx",
    "jxc_khfk",  "jxc_tempyyfx", "jxc_kcjs", "jxc_goodslist", "jxc_tempspbd",
    "jxc_kcsp",  "jxc_goods",    "jxc_user",
};

// Inserts straight into the working table, so tests control price, quantity and operator without
// the price proposal. The rate is fixed at 1, which is why the same rounded amount fills both
// ls_zje and ls_zhje: 2.5 x 0.5 gives 1.25 in each.
void addLine(const QString& billNo, const QString& goodsSn, double price, double qty,
             const QString& op = QStringLiteral("admin")) {
    const double amount = RoundMoney(price * qty);
    ExecSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,"
                           "a_name) values (?,?,?,?,?,1,?,?)"),
            {billNo, goodsSn, price, qty, amount, amount, op});
}

// The usual bill: 10 x 6.00 of A and 4 x 10.00 of B, receivable 100, cost 10*5 + 4*8 = 82.
void addUsualLines(const QString& billNo = kBill) {
    addLine(billNo, kGoodsA, 6, 10);
    addLine(billNo, kGoodsB, 10, 4);
}

// Reads the receivable from the lines already stored under billNo, so the lines must be added
// before this is called. With the usual lines the receivable is 100, and received 80 leaves a
// difference D of 20, while 120 leaves -20. Tests that need another customer, note or account
// change the returned copy.
SalesBill sale(double received, const QString& choice, const QString& billNo = kBill) {
    SalesBill b;
    b.billNo = billNo;
    b.khSn = kCustomer;
    b.khName = seed::kCustomerName;
    b.ckSn = kWarehouse;
    b.ckName = seed::kWarehouseName;
    b.date = kDate;
    b.receivable = SalesReceivable(billNo);
    b.received = received;
    b.userSn = kHandler;
    b.userName = seed::kSalesHandlerName;
    b.note = QStringLiteral("送货");
    b.sn2 = QStringLiteral("S-9");
    b.account = seed::kAccount;
    b.choice = choice;
    b.reminderDate = kReminder;
    return b;
}

// The prepayment number follows the clock and not the bill date, so it cannot be a constant. On
// 2024-03-15 the result is KF240315010001, the first number of that day, which holds because each
// case starts from fresh tables.
QString todayKf() {
    return QStringLiteral("KF") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
           QStringLiteral("010001");
}

// The highest id is the latest entry, so this must be read right after the call under test, before
// another logged action.
QString lastLog() {
    return GetFirstValue("select log_note from jxc_log order by id desc limit 1");
}

// Hands the base fixture the handler's name and the list of posted tables. A table that posting
// starts to write belongs in that list too, because the comparison of approval with direct posting
// walks through it.
class SpxsLogicTest : public test::PostingSeedTest {
protected:
    SpxsLogicTest() : PostingSeedTest(test::seed::kSalesHandlerName, kPostedTables) {}
};

// --- the settlement table ------------------------------------------------------------

struct SettleCase {
    // One row per combination of received amount and choice. D is the receivable of 100 minus the
    // received amount, so only 80, 100 and 120 occur. The amounts are numbers here and become text
    // through MoneyText when compared with stored values.
    const char* name;
    double received;
    const char* choice;
    // header ls_yfje / ls_sfje / ls_yhje
    double yfje, sfje, yhje;
    bool reminder;  // ls_ckrq holds the reminder date
    // A positive balance is what remains open after D > 0, a negative one a credit after an
    // overpayment. Discount and gain leave it at 0 because they change the receivable instead.
    double lwje;    // kh_lwje afterwards (0 before)
    bool discountLine;
    bool prepaymentRow;
};

// The choice codes mean different things depending on the sign of D. "yh" lowers the receivable to
// 80 when too little came in, but keeps 20 as a deposit when too much did. "qk" leaves a debt of
// 20 in the first case and raises the receivable to 120 in the second.
TEST_F(SpxsLogicTest, SettlementTable) {
    const SettleCase cases[] = {
        {"D = 0, no choice", 100, "", 100, 100, 0, false, 0, false, false},
        {"D > 0, from prepayment", 80, "yfk", 100, 100, 0, false, 20, false, true},
        {"D > 0, discount", 80, "yh", 80, 80, 20, false, 0, true, false},
        {"D > 0, owing", 80, "qk", 100, 80, 0, true, 20, false, false},
        {"D > 0, dialog cancelled", 80, "", 100, 80, 0, false, 20, false, false},
        // The overpayment kept as the customer's deposit is credited to the customer.
        {"D < 0, deposit", 120, "yh", 100, 120, 0, false, -20, false, false},
        {"D < 0, our gain", 120, "qk", 120, 120, 0, false, 0, false, false},
        {"D < 0, dialog cancelled", 120, "", 100, 120, 0, false, -20, false, false},
    };
    for (const SettleCase& c : cases) {
        SCOPED_TRACE(c.name);
        onFreshSet([&] {
            addUsualLines();
            PostSale(sale(c.received, QString::fromLatin1(c.choice)));
            // P is the money that changed hands and Y the receivable after settlement. They differ
            // when a debt, deposit or prepayment is involved: with "yfk" P is 80 while Y stays
            // 100.
            const QString P = MoneyText(c.received);
            const QString Y = MoneyText(c.yfje);
            // Cost is the same 82 in all cases, so the profit follows the settled receivable: 100
            // gives 18, the discount gives 80 - 82 = -2, and the gain gives 120 - 82 = 38.
            const QString profit = MoneyText(c.yfje - 82);

            // Discount line: -D at quantity 0 by the current operator.
            EXPECT_EQ(rowOf("select ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name from jxc_lsxssp "
                            "where gl_djh=? and g_sn='00000000'",
                            {kBill}),
                      c.discountLine ? QStringList({"-20", "0", "-20", "1", "-20", "admin"})
                                     : QStringList());
            // The two goods lines stay in the working table after posting, and the discount adds a
            // third. An overpayment adds no line, even when it is booked as gain.
            EXPECT_EQ(count("jxc_lsxssp"), c.discountLine ? 3 : 2);

            // Header.
            EXPECT_EQ(rowOf("select kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,u_sn,ls_note,a_name,"
                            "gl_djh2,ls_yhje,ls_th,ls_qk,ls_ckrq from jxc_lsxsd where gl_djh=?",
                            {kBill}),
                      QStringList({kCustomer, kWarehouse, kDate, Y, MoneyText(c.sfje), kHandler,
                                   "送货", "admin", "S-9", MoneyText(c.yhje), "0", "0",
                                   c.reminder ? kReminder : QString()}));

            // Money journal and account: always +P.
            EXPECT_EQ(count("jxc_xjyh"), 1);
            // The journal holds the 80 received even for the prepayment case, whose header shows
            // 100 as paid. The remaining 20 appears in jxc_khfk alone, so cash is not overstated.
            EXPECT_EQ(rowOf("select xj_rq,gl_djh,xj_dlx,xj_je,u_name,ghs_name,ghs_sn,ck_name,"
                            "xj_kmmc,xj_note,a_name from jxc_xjyh"),
                      QStringList({kDate, kBill, "商品销售", P, "李四", "甲客户", kCustomer,
                                   "主仓库", "现金", "送货", "admin"}));
            // Only the account named on the bill moves. The second check would catch an update
            // that lost its condition and touched the other accounts.
            EXPECT_EQ(GetFirstValue("select yh_zje from jxc_yhzh where yh_name='现金'"), P);
            EXPECT_EQ(GetFirstValue("select yh_zje from jxc_yhzh where yh_name='工行帐号'"), "0");

            // Customer counter and balance.
            EXPECT_EQ(rowOf("select kh_pl,kh_lwje from jxc_khxx where kh_sn=?", {kCustomer}),
                      QStringList({"1", MoneyText(c.lwje)}));

            // Prepayment row.
            if (c.prepaymentRow) {
                EXPECT_EQ(
                    rowOf("select kf_sn,kf_fkrq,kf_fkfs,kf_fkje,kf_note,gl_djh,kf_je,u_sn,"
                          "a_name,kh_sn from jxc_khfk"),
                    QStringList({todayKf(), kDate, "预存款支付", "-20", kBill + "从预付款中支付20",
                                 kBill, "0", kHandler, "admin", kCustomer}));
            }
            // Counted outside the branch so that the other settlements are shown to write no
            // prepayment row at all.
            EXPECT_EQ(count("jxc_khfk"), c.prepaymentRow ? 1 : 0);

            // Day and month: quantity 14, cost 82 at the preset purchase price, the amount
            // is the header's receivable.
            EXPECT_EQ(rowOf("select yy_xssl,yy_xscb,yy_xsje,yy_xslr,yy_cgsl,yy_cgje "
                            "from jxc_tempyyfx where yy_rq=?",
                            {kDate}),
                      QStringList({"14", "82", Y, profit, "0", "0"}));
            // Stock totals of the month fall by what was sold, hence -14 pieces and -82 in value,
            // while the sales columns rise by the same 14 and 82. A discount or gain moves just
            // the amount and the profit.
            EXPECT_EQ(rowOf("select js_sl,js_zje,js_xssl,js_xsje,js_xslr,js_xscb,js_cgsl "
                            "from jxc_kcjs where js_rq=? and ck_sn=?",
                            {kMonth, kWarehouse}),
                      QStringList({"-14", "-82", "14", Y, profit, "82", "0"}));

            // Movement rows: one per line, the discount line at quantity 0 and profit -D.
            EXPECT_EQ(count("jxc_goodslist"), c.discountLine ? 3 : 2);
            // Line profit is sale price minus g_jj, times quantity: (6 - 5) x 10 = 10.
            EXPECT_EQ(
                rowOf("select gl_flag,gl_djh,gl_kdrq,g_name,g_jm,dw_name,gl_dj,gl_sl,"
                      "gl_zje,gl_lr,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gg_name,"
                      "color_name,gl_sysl,gl_fdmc,gl_dqkc from jxc_goodslist where g_sn=?",
                      {kGoodsA}),
                QStringList({"xs",      kBill,    kDate,  "尿素", "NS",    "袋",       "6",
                             "10",      "60",     "10",   "李四", "admin", kWarehouse, "主仓库",
                             kCustomer, "甲客户", "50kg", "白",   "10",    "",         "0"}));
            // Here it is (10 - 8) x 4 = 8, so the goods lines total 18. With the discount row at
            // -20 this gives the day's -2. The gain of 20 has no movement row and shows only in
            // the day and month totals.
            EXPECT_EQ(GetFirstValue("select gl_lr from jxc_goodslist where g_sn=?", {kGoodsB}),
                      "8");
            if (c.discountLine) {
                EXPECT_EQ(rowOf("select gl_sl,gl_zje,gl_lr from jxc_goodslist "
                                "where g_sn='00000000'"),
                          QStringList({"0", "-20", "-20"}));
            }

            // Movement journal: the goods lines only, in t_xs.
            EXPECT_EQ(dumpTable("jxc_tempspbd", {"id"}),
                      QStringList({"t_rq=2024-03-15|g_sn=10000001|g_name=尿素|t_cg=0|t_ct=0|"
                                   "t_cj=0|t_xs=10|t_xt=0|t_xj=0|a_name=admin",
                                   "t_rq=2024-03-15|g_sn=10000002|g_name=磷肥|t_cg=0|t_ct=0|"
                                   "t_cj=0|t_xs=4|t_xt=0|t_xj=0|a_name=admin"}));

            // Stock: new rows start negative at the preset purchase price; the discount item
            // is not touched.
            EXPECT_EQ(dumpTable("jxc_kcsp", {"id"}),
                      QStringList({"kc_sl=-10|kc_cbj=5|kc_xssl=10|g_sn=10000001|ck_sn=100001",
                                   "kc_sl=-4|kc_cbj=8|kc_xssl=4|g_sn=10000002|ck_sn=100001"}));
            // g_xspl counts sale lines and not pieces, so it is 1 although 10 were sold. The
            // average purchase price and the purchase counter must stay 0, since a sale does not
            // touch them.
            EXPECT_EQ(
                rowOf("select g_kc,g_xspl,g_pjjj,g_cgpl from jxc_goods where g_sn=?", {kGoodsA}),
                QStringList({"-10", "1", "0", "0"}));
            EXPECT_EQ(rowOf("select g_kc,g_xspl from jxc_goods where g_sn='00000000'"),
                      QStringList({"0", "0"}));

            // Handler counter and log (goods lines only).
            EXPECT_EQ(GetFirstValue("select u_xspl from jxc_user where u_sn=?", {kHandler}), "1");
            // The discount line is already in the working table when the log text is made, yet the
            // count stays at 2.
            EXPECT_EQ(lastLog(), QString("增加销售单" + kBill + "，共2种商品"));
            EXPECT_BOOKS_BALANCED();
        });
    }
}

// --- stock and cost ------------------------------------------------------------------

TEST_F(SpxsLogicTest, StockAndCost) {
    // Separates the two costs a sale deals with: the cost kept in the warehouse row and the preset
    // purchase price g_jj. Profit is booked from g_jj. In the first case the row holds cost 3, but
    // the day shows 10 x 5 = 50 as cost and 60 - 50 = 10 as profit.
    struct Case {
        const char* name;
        bool stockRow;   // a jxc_kcsp row of A exists: 30 at cost 3, 2 sold
        double goodsJj;  // g_jj of A
        std::vector<std::pair<double, double>> lines;  // price, quantity of A
        QStringList stock;                             // kc_sl, kc_cbj, kc_xssl afterwards
        QStringList goods;                             // g_kc, g_xspl afterwards (g_kc 30 before)
        QStringList day;                               // yy_xssl, yy_xscb, yy_xsje, yy_xslr
    };
    // In the last case the two lines add up to 10.5 pieces for 60 + 1.25 = 61.25. Cost is 10.5 x 5
    // = 52.5 and profit 8.75, stock falls from 30 to 19.5, and sold rises from 2 to 12.5. The
    // fractional quantity guards against rounding to whole pieces.
    const Case cases[] = {
        {"existing row: quantity and sold move, its cost stays and is not booked",
         true,
         5,
         {{6, 10}},
         {"20", "3", "12"},
         {"20", "1"},
         {"10", "50", "60", "10"}},
        {"no row yet: created negative at g_jj",
         false,
         5,
         {{6, 10}},
         {"-10", "5", "10"},
         {"20", "1"},
         {"10", "50", "60", "10"}},
        {"g_jj 0: the whole amount is profit",
         false,
         0,
         {{6, 10}},
         {"-10", "0", "10"},
         {"20", "1"},
         {"10", "0", "60", "60"}},
        {"one item on two lines: two issues, two sales counted",
         true,
         5,
         {{6, 10}, {2.5, 0.5}},
         {"19.5", "3", "12.5"},
         {"19.5", "2"},
         {"10.5", "52.5", "61.25", "8.75"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onFreshSet([&] {
            if (c.stockRow)
                ExecSql(
                    "insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (30,3,2,?,?)",
                    {kGoodsA, kWarehouse});
            // The goods total starts at 30 in each case, with or without a warehouse row. That
            // makes g_kc end at 20 while a newly created warehouse row ends at -10.
            ExecSql("update jxc_goods set g_kc=30,g_pjjj=3,g_jj=? where g_sn=?",
                    {c.goodsJj, kGoodsA});
            // Without the row the goods total holds stock of no warehouse here.
            const BooksBaseline seeded = BooksBaseline::Take();
            for (const auto& l : c.lines) addLine(kBill, kGoodsA, l.first, l.second);
            // Receiving exactly the receivable keeps D at 0, so no settlement amount mixes into
            // the stock and profit figures.
            PostSale(sale(SalesReceivable(kBill), QString()));
            EXPECT_EQ(rowOf("select kc_sl,kc_cbj,kc_xssl from jxc_kcsp where g_sn=? and ck_sn=?",
                            {kGoodsA, kWarehouse}),
                      c.stock);
            // Two lines of one item must share a single warehouse row, whether it existed before
            // or was created by this sale.
            EXPECT_EQ(count("jxc_kcsp"), 1);
            // The average purchase price was seeded as 3 and must still be 3, because selling does
            // not revalue stock.
            EXPECT_EQ(rowOf("select g_kc,g_xspl,g_pjjj from jxc_goods where g_sn=?", {kGoodsA}),
                      c.goods + QStringList({"3"}));
            EXPECT_EQ(rowOf("select yy_xssl,yy_xscb,yy_xsje,yy_xslr from jxc_tempyyfx"), c.day);
            // The number in the log is the count of lines, so one item on two lines is reported as
            // 2.
            EXPECT_EQ(lastLog(), QString("增加销售单" + kBill + "，共" +
                                         QString::number(c.lines.size()) + "种商品"));
            EXPECT_BOOKS_BALANCED(seeded);
        });
    }
}

// --- one transaction -------------------------------------------------------------------

TEST_F(SpxsLogicTest, FailingStatementLeavesNothingWritten) {
    // The chosen tables are written at different points of the posting, so the abort hits with
    // different amounts of work already done. Inserting into jxc_kcsp happens because the fresh
    // set has no stock row for the goods; with an existing row the posting would update it and the
    // trigger would not fire.
    for (const char* table : {"jxc_goodslist", "jxc_tempspbd", "jxc_kcsp", "jxc_log"}) {
        SCOPED_TRACE(table);
        onFreshSet([&] {
            addUsualLines();
            ExecSql(QStringLiteral("create trigger t_fail before insert on ") +
                    QString::fromLatin1(table) +
                    QStringLiteral(" begin select raise(abort,'injected failure'); end"));
            // Taken after the trigger is created and the lines are added, so the comparison sees
            // nothing but the effect of the failed posting.
            const QMap<QString, QStringList> before = dumpDatabase();
            // "yfk" draws a KF number and writes every kind of row.
            EXPECT_THROW(PostSale(sale(80, kSettleFromPrepayment)), DbError);
            EXPECT_EQ(dumpDatabase(), before);

            // Without the fault the same bill posts, with the first KF number.
            ExecSql("drop trigger t_fail");
            // Getting the first KF number shows that the number drawn by the failed attempt was
            // given back by the rollback. If it had been kept, this posting would receive a later
            // one.
            PostSale(sale(80, kSettleFromPrepayment));
            EXPECT_EQ(GetFirstValue("select kf_sn from jxc_khfk"), todayKf());
            EXPECT_EQ(count("jxc_lsxsd"), 1);
            EXPECT_BOOKS_BALANCED();
        });
    }
}

// Approval has more to undo than a direct posting, since it also moves the pending lines and marks
// the pending header. The bill must remain at status 0 so that it can be approved again.
TEST_F(SpxsLogicTest, ApprovalFailureLeavesBillPending) {
    addUsualLines();
    SavePendingSale(sale(100, QString()));
    ExecSql(
        "create trigger t_fail before insert on jxc_tempspbd "
        "begin select raise(abort,'injected failure'); end");
    const QMap<QString, QStringList> before = dumpDatabase();
    EXPECT_THROW(ApprovePendingSale(kBill, 80, "备注", kSettleFromPrepayment, kReminder), DbError);
    EXPECT_EQ(dumpDatabase(), before);
    EXPECT_EQ(GetFirstValue("select sh_djzt from jxc_shdj where gl_djh=?", {kBill}), "0");
    EXPECT_BOOKS_BALANCED();
}

TEST_F(SpxsLogicTest, RefusesWhatCannotBePosted) {
    addUsualLines();
    // A valid bill that serves as the base for all refusals. Each change is made on a copy, so one
    // altered field is the sole cause of a refusal, and the same bill posts successfully at the
    // end.
    const SalesBill b = sale(100, QString());
    const QMap<QString, QStringList> clean = dumpDatabase();

    // Besides the exception, the whole database must equal the state before the call. A check that
    // ran only after the first write, without a rollback, would fail here.
    auto refused = [&](const char* what, const std::function<void(SalesBill&)>& change) {
        SCOPED_TRACE(what);
        SalesBill bad = b;
        change(bad);
        EXPECT_THROW(PostSale(bad), DbError);
        EXPECT_EQ(dumpDatabase(), clean);
    };
    refused("customer", [](SalesBill& x) { x.khSn = "999999"; });
    refused("warehouse", [](SalesBill& x) { x.ckSn = "999999"; });
    refused("handler", [](SalesBill& x) { x.userSn = "999999"; });
    refused("account", [](SalesBill& x) { x.account = "没有这个账户"; });
    refused("date", [](SalesBill& x) { x.date = "2024-13-01"; });
    // The received amount is lowered to 80 because the choice matters only when D is not 0. With D
    // at 20, an unknown code is refused, whereas an empty one stands for a cancelled dialog and is
    // posted as a debt.
    refused("choice", [](SalesBill& x) {
        x.received = 80;
        x.choice = "xx";
    });
    // Paying from the prepayment can only fill a shortfall. At 120 received D is -20, so there is
    // nothing to take from it.
    refused("prepayment for an overpayment", [](SalesBill& x) {
        x.received = 120;
        x.choice = kSettleFromPrepayment;
    });
    // The bill still claims a receivable of 100, but no working line exists under this number, so
    // the stored lines decide.
    refused("no lines", [](SalesBill& x) { x.billNo = "XS240315010009"; });

    // A posted sale is posted once.
    PostSale(b);
    const QMap<QString, QStringList> posted = dumpDatabase();
    EXPECT_THROW(PostSale(b), DbError);
    EXPECT_EQ(dumpDatabase(), posted);
    EXPECT_BOOKS_BALANCED();
}

// --- pending save and approval -----------------------------------------------------------

// A pending save followed by its approval books exactly what the direct posting of the
// same bill, received amount and choice books.
TEST_F(SpxsLogicTest, ApprovalBooksLikeDirectPosting) {
    // The cancelled dialog is not among the cases because the two ways differ there: PostSale
    // books the difference on the customer, while ApprovePendingSale returns false and writes
    // nothing.
    struct Case {
        const char* name;
        double received;
        const char* choice;
    };
    const Case cases[] = {
        {"exact", 100, ""},     {"owing", 80, "qk"},
        {"discount", 80, "yh"}, {"from prepayment", 80, "yfk"},
        {"deposit", 120, "yh"}, {"gain", 120, "qk"},
    };
    // Line ids differ between the two roads; everything else must be equal.
    const QStringList skip = {"id"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString choice = QString::fromLatin1(c.choice);
        const auto direct = onFreshSet(
            [&] {
                addUsualLines();
                // One line gets another operator than the rest, to show that the name on a line
                // survives the move into the pending table and back.
                ExecSql("update jxc_lsxssp set a_name='clerk' where g_sn=?", {kGoodsB});
                PostSale(sale(c.received, choice));
                EXPECT_BOOKS_BALANCED();
            },
            skip);
        const auto approved = onFreshSet(
            [&] {
                addUsualLines();
                ExecSql("update jxc_lsxssp set a_name='clerk' where g_sn=?", {kGoodsB});
                // The pending save always says 100 received, so equal results prove that the
                // amount and choice given at approval are the ones booked. The spaces around the
                // note in the next call must be trimmed for the header to match.
                SavePendingSale(sale(100, QString()));
                ASSERT_TRUE(ApprovePendingSale(kBill, c.received, " 送货 ", choice, kReminder));
                EXPECT_EQ(lastLog(), QString("销售单" + kBill + "通过审核，共2种商品"));
                EXPECT_BOOKS_BALANCED();
            },
            skip);
        // Log and pending tables are not in this list, since their content differs by design
        // between the two ways. jxc_user is in it, so the handler counter has to end equal as
        // well.
        for (const QString& t : kPostedTables)
            EXPECT_EQ(approved.value(t), direct.value(t)) << t.toStdString();
        // Two empty dumps would also be equal, so this confirms that a header was really written.
        EXPECT_EQ(direct.value("jxc_lsxsd").size(), 1);
    }
}

TEST_F(SpxsLogicTest, PendingSaveKeepsBooksUntouched) {
    addUsualLines();
    // Half rate makes line B 4 x 10 x 0.5 = 20, and the receivable becomes 60 + 20 = 80. Received
    // 90 then differs from it, which gives the discount choice something to act on if it were not
    // ignored.
    ExecSql("update jxc_lsxssp set a_name='clerk',ls_dzl=0.5,ls_zhje=20,ls_zje=20 where g_sn=?",
            {kGoodsB});
    const QMap<QString, QStringList> before = dumpDatabase();
    SalesBill b = sale(90, kSettleDiscount);  // the choice is ignored
    SavePendingSale(b);

    EXPECT_EQ(rowOf("select gl_djh,ghs_sn,ck_sn,sh_rq,sh_yfje,sh_sfje,sh_yhje,u_sn,sh_note,a_name,"
                    "gl_djh2,sh_th,sh_flag,sh_djzt,sh_kmmc from jxc_shdj"),
              QStringList({kBill, kCustomer, kWarehouse, kDate, "80", "90", "0", kHandler, "送货",
                           "admin", "S-9", "0", "xs", "0", "现金"}));
    EXPECT_EQ(dumpTable("jxc_shsp", {"id"}),
              QStringList({"gl_djh=" + kBill +
                               "|g_sn=10000001|sh_dj=6|sh_sl=10|sh_zje=60|sh_dzl=1|sh_zhje=60|"
                               "a_name=admin",
                           "gl_djh=" + kBill +
                               "|g_sn=10000002|sh_dj=10|sh_sl=4|sh_zje=20|sh_dzl=0.5|sh_zhje=20|"
                               "a_name=clerk"}));
    EXPECT_EQ(count("jxc_lsxssp"), 0);
    EXPECT_EQ(lastLog(), QString("增加未审核销售单" + kBill + "，共2种商品"));
    // The handler counter is raised at the pending save, so jxc_user is missing from the unchanged
    // tables below. Approval must not raise it again.
    EXPECT_EQ(GetFirstValue("select u_xspl from jxc_user where u_sn=?", {kHandler}), "1");
    const QMap<QString, QStringList> after = dumpDatabase();
    for (const QString t :
         {"jxc_lsxsd", "jxc_xjyh", "jxc_yhzh", "jxc_khxx", "jxc_khfk", "jxc_tempyyfx", "jxc_kcjs",
          "jxc_goodslist", "jxc_tempspbd", "jxc_kcsp", "jxc_goods"})
        EXPECT_EQ(after.value(t), before.value(t)) << t.toStdString();

    // The number stays taken: a second save of it is refused, and so is a bill without lines.
    addUsualLines();
    // Lines were added again first, so the refusal comes from the number already being in use and
    // not from an empty bill.
    EXPECT_THROW(SavePendingSale(b), DbError);
    EXPECT_THROW(SavePendingSale(sale(0, QString(), "XS240315010009")), DbError);
    EXPECT_EQ(count("jxc_shdj"), 1);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(SpxsLogicTest, ApprovalMarksThePendingHeader) {
    // The pending header and the posted header are expected to differ. A bill saved with 95 keeps
    // that figure in sh_sfje when paid in full, owed or taken from the prepayment, while discount,
    // deposit and gain replace it with the amount received at approval.
    struct Case {
        const char* name;
        double received;
        const char* choice;
        // pending header afterwards: sh_yfje, sh_sfje, sh_yhje
        const char *yfje, *sfje, *yhje;
        // posted header: ls_yfje, ls_sfje, ls_yhje, ls_ckrq
        const char *lyfje, *lsfje, *lyhje, *ckrq;
        const char* lwje;
    };
    const Case cases[] = {
        {"received in full", 100, "", "100", "95", "0", "100", "100", "0", "", "0"},
        {"discount", 80, "yh", "80", "80", "20", "80", "80", "20", "", "0"},
        {"owing", 80, "qk", "100", "95", "0", "100", "80", "0", "2024-04-30", "20"},
        {"from prepayment", 80, "yfk", "100", "95", "0", "100", "100", "0", "", "20"},
        {"deposit", 120, "yh", "100", "120", "0", "100", "120", "0", "", "-20"},
        {"gain", 120, "qk", "120", "120", "0", "120", "120", "0", "", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onFreshSet([&] {
            addUsualLines();
            // The operator is taken from this global at the time of each call. Switching it
            // between save and approval makes it visible which of the two names ends up in which
            // row.
            curAdminName = "clerk";
            SavePendingSale(sale(95, QString()));
            curAdminName = "boss";
            ASSERT_TRUE(ApprovePendingSale(kBill, c.received, "  a'b  ",
                                           QString::fromLatin1(c.choice), kReminder));
            const QStringList header =
                rowOf("select sh_yfje,sh_sfje,sh_yhje,sh_djzt,sh_note from jxc_shdj where gl_djh=?",
                      {kBill});
            ASSERT_EQ(header.size(), 5);
            EXPECT_EQ(header.mid(0, 4), QStringList({c.yfje, c.sfje, c.yhje, "1"}));
            // Trimmed and cleaned (the quote becomes full-width).
            const QString stored = header.at(4);
            // Without the outer spaces the note has three characters, so a length of 3 proves both
            // the trimming and that the quote was replaced and not dropped.
            EXPECT_EQ(stored.size(), 3);
            EXPECT_FALSE(stored.contains(QLatin1Char('\'')));

            // The posted sale carries the entering operator on header, journal and
            // prepayment row; the discount line the approver.
            EXPECT_EQ(rowOf("select ls_yfje,ls_sfje,ls_yhje,ls_ckrq,a_name,ls_note from jxc_lsxsd "
                            "where gl_djh=?",
                            {kBill}),
                      QStringList({c.lyfje, c.lsfje, c.lyhje, c.ckrq, "clerk", stored}));
            EXPECT_EQ(rowOf("select xj_je,a_name,xj_note from jxc_xjyh"),
                      QStringList({MoneyText(c.received), "clerk", stored}));
            if (QString::fromLatin1(c.choice) == kSettleFromPrepayment) {
                EXPECT_EQ(GetFirstValue("select a_name from jxc_khfk"), "clerk");
            }
            // This check is tied to the case name, so renaming the case means changing it here as
            // well.
            if (QString::fromLatin1(c.name) == QLatin1String("discount")) {
                EXPECT_EQ(GetFirstValue("select a_name from jxc_lsxssp where g_sn='00000000'"),
                          "boss");
            }
            EXPECT_EQ(GetFirstValue("select kh_lwje from jxc_khxx where kh_sn=?", {kCustomer}),
                      c.lwje);
            // Raised once, at the pending save.
            EXPECT_EQ(GetFirstValue("select u_xspl from jxc_user where u_sn=?", {kHandler}), "1");
            EXPECT_EQ(rowOf("select a_name,log_note from jxc_log order by id desc limit 1"),
                      QStringList({"boss", "销售单" + kBill + "通过审核，共2种商品"}));

            // The bill left the pending list and cannot be approved or deleted again.
            Params p;
            EXPECT_EQ(rowOf(PendingSalesSql(QString(), kBill, &p), p), QStringList());
            // A repeated approval is reported by the return value, a repeated deletion by an
            // exception. Callers have to handle the two differently. The header count below
            // confirms that the second call posted nothing.
            EXPECT_FALSE(ApprovePendingSale(kBill, c.received, "", "qk", kReminder));
            EXPECT_THROW(DeletePendingSale(kBill), DbError);
            EXPECT_EQ(count("jxc_lsxsd"), 1);
            EXPECT_BOOKS_BALANCED();
        });
    }
}

// Approval needs a settled difference, so an empty choice is accepted only when the received
// amount equals the receivable. All four refusals return false instead of throwing and must leave
// the database unchanged.
TEST_F(SpxsLogicTest, ApprovalWithoutSettlementWritesNothing) {
    addUsualLines();
    SavePendingSale(sale(100, QString()));
    const QMap<QString, QStringList> before = dumpDatabase();
    // Less or more received and the difference dialog cancelled.
    EXPECT_FALSE(ApprovePendingSale(kBill, 80, "x", QString(), kReminder));
    EXPECT_FALSE(ApprovePendingSale(kBill, 120, "x", QString(), kReminder));
    // No such pending bill; a pending purchase bill is not a sale.
    EXPECT_FALSE(ApprovePendingSale("XS240315019999", 100, "x", QString(), kReminder));
    // Turns the same bill into a purchase bill and offers the full 100, so the flag is the only
    // reason left for a refusal. Setting it back allows a comparison with the very first dump.
    ExecSql("update jxc_shdj set sh_flag='cj'");
    const QMap<QString, QStringList> purchase = dumpDatabase();
    EXPECT_FALSE(ApprovePendingSale(kBill, 100, "x", QString(), kReminder));
    EXPECT_EQ(dumpDatabase(), purchase);
    ExecSql("update jxc_shdj set sh_flag='xs'");
    EXPECT_EQ(dumpDatabase(), before);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(SpxsLogicTest, ApprovalIgnoresLeftoverWorkingLines) {
    addUsualLines();
    SavePendingSale(sale(100, QString()));
    // A line left under the same number by a bill that was never saved.
    addLine(kBill, kGoodsB, 1, 99);
    // The leftover line is worth 99. Had it joined the bill, the receivable would be 199 and the
    // stock of B would be -103 instead of -4.
    ASSERT_TRUE(ApprovePendingSale(kBill, 100, "", QString(), QString()));
    EXPECT_EQ(count("jxc_lsxssp", "gl_djh=?", {kBill}), 2);
    EXPECT_EQ(GetFirstValue("select g_kc from jxc_goods where g_sn=?", {kGoodsB}), "-4");
    EXPECT_EQ(GetFirstValue("select ls_yfje from jxc_lsxsd"), "100");
    EXPECT_BOOKS_BALANCED();
}

// --- pending list, deletions, receivable ---------------------------------------------------

TEST_F(SpxsLogicTest, PendingSearchAndDeletions) {
    ExecSql(
        "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) "
        "values ('100003','乙农场','YNC',0,0,0,0)");
    const QString other = "XS240315010002";
    addUsualLines();
    SavePendingSale(sale(100, QString()));
    addLine(other, kGoodsA, 2, 3);
    SalesBill b = sale(0, QString(), other);
    b.khSn = "100003";
    b.note = "A_B送货";
    SavePendingSale(b);
    // A pending purchase bill is not listed.
    ExecSql("insert into jxc_shdj (gl_djh,ghs_sn,sh_flag,sh_djzt) values ('CJ1','100002','cj',0)");

    // Runs the generated search and returns one text per bill, made of number, status, open amount
    // and customer name. The list order is kept, so the expectations also fix the sorting, with
    // the later bill first. The query is finished before returning so that it does not hold the
    // table open for the statements that follow.
    auto found = [](const QString& customer, const QString& key) {
        Params p;
        const QString sql = PendingSalesSql(customer, key, &p);
        QStringList numbers;
        QSqlQuery& q = OpenSelect(sql, p);
        while (q.next())
            numbers << q.value("gl_djh").toString() + ":" + q.value("status").toString() + ":" +
                           ValueText(q.value("wfje")) + ":" + q.value("kh_name").toString();
        q.finish();
        return numbers;
    };
    // The open amount is receivable minus received: 100 - 100 = 0 for the first bill and 2 x 3 - 0
    // = 6 for the second.
    const QString first = kBill + ":未审核:0:甲客户";
    const QString second = other + ":未审核:6:乙农场";
    EXPECT_EQ(found("", ""), QStringList({second, first}));
    // These two captions from the customer box mean no restriction, just like an empty text. They
    // must not be searched for as names.
    EXPECT_EQ(found("全部客户", ""), found("", ""));
    EXPECT_EQ(found("当前客户", ""), found("", ""));
    EXPECT_EQ(found("", kBill), QStringList({first}));
    EXPECT_EQ(found(" JKH ", ""), QStringList({first}));
    EXPECT_EQ(found("100003", ""), QStringList({second}));
    EXPECT_EQ(found("", "主仓"), found("", ""));
    // An underscore is a wildcard in SQL LIKE and would match both bills if passed on as it is.
    // Only the note A_B contains it literally.
    EXPECT_EQ(found("", "_"), QStringList({second}));
    // Customer and key must both match. Each of these finds a bill alone, but not the same one.
    EXPECT_EQ(found("乙", "甲"), QStringList());

    QSqlQuery& q = OpenSelect(PendingSalesLinesSql(), {kBill});
    QStringList lines;
    while (q.next()) lines << q.value("g_sn").toString() + ":" + q.value("g_name").toString();
    q.finish();
    EXPECT_EQ(lines, QStringList({"10000001:尿素", "10000002:磷肥"}));

    // A changed line amount is summed again; the received amount stays.
    ExecSql("update jxc_shsp set sh_zje=55.5 where gl_djh=? and g_sn=?", {kBill, kGoodsA});
    // The sum is 55.5 + 40 = 95.5. The stored receivable does not follow a line by itself, so any
    // code that changes pending lines has to call this afterwards.
    RecomputePendingReceivable(kBill);
    EXPECT_EQ(rowOf("select sh_yfje,sh_sfje from jxc_shdj where gl_djh=?", {kBill}),
              QStringList({"95.5", "100"}));

    // Deleting one of two lines recomputes; deleting the last one removes the bill.
    const qint64 lineA =
        GetFirstValue("select id from jxc_shsp where gl_djh=? and g_sn=?", {kBill, kGoodsA})
            .toLongLong();
    const qint64 lineB =
        GetFirstValue("select id from jxc_shsp where gl_djh=? and g_sn=?", {kBill, kGoodsB})
            .toLongLong();
    // A line id given with the wrong bill number deletes nothing, which protects the lines of
    // other bills.
    EXPECT_FALSE(DeletePendingSalesLine(other, lineA));
    EXPECT_EQ(count("jxc_shsp", "gl_djh=?", {kBill}), 2);
    // The return value says whether the whole bill is gone, not whether a line was deleted. Here
    // line B remains, so the result is false and the receivable drops to 40; removing B as well
    // gives true.
    EXPECT_FALSE(DeletePendingSalesLine(kBill, lineA));
    EXPECT_EQ(GetFirstValue("select sh_yfje from jxc_shdj where gl_djh=?", {kBill}), "40");
    EXPECT_TRUE(DeletePendingSalesLine(kBill, lineB));
    EXPECT_EQ(count("jxc_shdj", "gl_djh=?", {kBill}), 0);
    EXPECT_EQ(count("jxc_shsp", "gl_djh=?", {kBill}), 0);

    DeletePendingSale(other);
    // The purchase row inserted earlier has another flag and is left in the table, so the count is
    // limited to sales.
    EXPECT_EQ(count("jxc_shdj", "sh_flag='xs'"), 0);
    EXPECT_EQ(count("jxc_shsp"), 0);
    EXPECT_BOOKS_BALANCED();
}

// --- parking ----------------------------------------------------------------------------

TEST_F(SpxsLogicTest, ParkingAndRetrieving) {
    EXPECT_FALSE(AnyParkedLines());
    // A counter sale's parked row and another operator's sales row.
    ExecSql(
        "insert into jxc_lsxssptemp (g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name,ls_flag) "
        "values (?,1,1,1,1,1,'admin','POS')",
        {kGoodsA});
    ExecSql(
        "insert into jxc_lsxssptemp (g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name,ls_flag) "
        "values (?,3,2,6,1,6,'other','XS')",
        {kGoodsB});
    // An earlier parking of the operator, replaced by the next one.
    ExecSql(
        "insert into jxc_lsxssptemp (g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name,ls_flag) "
        "values (?,9,9,81,1,81,'admin','XS')",
        {kGoodsB});
    // The counter sale's row is not what is being asked about; the sales rows of two operators are
    // present, and the next checks tell operators apart.
    EXPECT_TRUE(AnyParkedLines());
    EXPECT_TRUE(OperatorHasParkedLines("admin"));
    EXPECT_FALSE(OperatorHasParkedLines("nobody"));

    addUsualLines();
    // Moves the lines instead of copying them, and replaces what the same operator had parked. The
    // row at price 9 disappears, while the other operator's row and the counter sale's row stay.
    ParkSalesLines(kBill, "admin");
    EXPECT_EQ(count("jxc_lsxssp"), 0);
    EXPECT_EQ(count("jxc_lsxssptemp", "ls_flag='XS' and a_name='admin'"), 2);
    EXPECT_EQ(count("jxc_lsxssptemp", "ls_dj=9"), 0);
    EXPECT_EQ(count("jxc_lsxssptemp", "ls_flag='POS'"), 1);
    // The bill number is emptied on parking, because the lines will later join whichever bill
    // retrieves them.
    EXPECT_EQ(rowOf("select gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje from jxc_lsxssptemp "
                    "where ls_flag='XS' and a_name='admin' order by id"),
              QStringList({"", kGoodsA, "6", "10", "60", "1", "60"}));

    // Retrieving takes every operator's sales rows onto the bill, in order.
    const QString next = "XS240315010002";
    RetrieveParkedSalesLines(next);
    QStringList lines;
    QSqlQuery& q =
        OpenSelect("select g_sn,ls_sl,a_name from jxc_lsxssp where gl_djh=? order by id", {next});
    while (q.next())
        lines << q.value(0).toString() + ":" + ValueText(q.value(1)) + ":" + q.value(2).toString();
    q.finish();
    // The order follows the parking ids, so the other operator's older row comes first. Each line
    // keeps the operator who entered it.
    EXPECT_EQ(lines,
              QStringList({kGoodsB + ":2:other", kGoodsA + ":10:admin", kGoodsB + ":4:admin"}));
    // The other operator's line adds 6 to the usual 100. What remains parked afterwards is the
    // counter sale's row.
    EXPECT_DOUBLE_EQ(SalesReceivable(next), 106);
    EXPECT_EQ(count("jxc_lsxssptemp"), 1);

    // Closing clears the sales rows only.
    ParkSalesLines(next, "admin");
    ClearParkedSalesLines();
    EXPECT_EQ(count("jxc_lsxssptemp"), 1);
    EXPECT_EQ(count("jxc_lsxssptemp", "ls_flag='POS'"), 1);

    // A posted sale's lines are never parked, nor do parked lines join it.
    addUsualLines();
    PostSale(sale(100, QString()));
    EXPECT_THROW(ParkSalesLines(kBill, "admin"), DbError);
    ExecSql(
        "insert into jxc_lsxssptemp (g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name,ls_flag) "
        "values (?,3,2,6,1,6,'admin','XS')",
        {kGoodsB});
    // The refused row must still be parked and the posted bill must still have two lines.
    // Otherwise the lines would no longer match what was booked.
    EXPECT_THROW(RetrieveParkedSalesLines(kBill), DbError);
    EXPECT_EQ(count("jxc_lsxssp", "gl_djh=?", {kBill}), 2);
    EXPECT_EQ(count("jxc_lsxssptemp", "ls_flag='XS'"), 1);
    EXPECT_BOOKS_BALANCED();
}

// --- working lines ------------------------------------------------------------------------

TEST_F(SpxsLogicTest, RenumberMovesLinesToTheNewDate) {
    // A fixed number of 15 March despite the variable's name; the test does not depend on the
    // clock.
    const QString today = "XS240315010003";
    addUsualLines(today);
    // The 20th already has a posted sale and a pending bill; leftover lines wait under the
    // number the 20th draws next.
    ExecSql("insert into jxc_lsxsd (gl_djh,ls_qk) values ('XS240320010001',0)");
    ExecSql("insert into jxc_shdj (gl_djh,sh_flag,sh_djzt) values ('XS240320010002','xs',0)");
    addLine("XS240320010003", kGoodsB, 1, 1);

    // Posted and pending bills both count as used, so the 20th continues with 0003. The leftover
    // line under that number is removed first: 3 lines and 101 would show that it had been mixed
    // in.
    const QString moved = RenumberSalesBill(today, "2024-03-20");
    EXPECT_EQ(moved, "XS240320010003");
    EXPECT_EQ(count("jxc_lsxssp", "gl_djh=?", {moved}), 2);
    EXPECT_EQ(count("jxc_lsxssp", "gl_djh=?", {today}), 0);
    EXPECT_DOUBLE_EQ(SalesReceivable(moved), 100);

    EXPECT_EQ(RenumberSalesBill(moved, "2024-03-21"), "XS240321010001");
    // The target number equals the current one here. Clearing leftovers under the target must not
    // remove the bill's own lines, which the count of 2 confirms.
    EXPECT_EQ(RenumberSalesBill("XS240321010001", "2024-03-21"), "XS240321010001");
    EXPECT_EQ(count("jxc_lsxssp", "gl_djh='XS240321010001'"), 2);

    // A bad date moves nothing.
    EXPECT_THROW(RenumberSalesBill("XS240321010001", "21.03.2024"), DbError);
    EXPECT_EQ(count("jxc_lsxssp", "gl_djh='XS240321010001'"), 2);
}

TEST_F(SpxsLogicTest, PostedLinesAreNotWorkingLines) {
    addUsualLines();
    PostSale(sale(100, QString()));
    DeleteSalesWorkingLines(kBill);
    DeleteSalesWorkingLine(GetFirstValue("select id from jxc_lsxssp limit 1").toLongLong());
    // A new number is still returned, but the posted lines stay under the old one. The same holds
    // for both deletions before it, which pass over posted lines without an error.
    EXPECT_EQ(RenumberSalesBill(kBill, "2024-03-22"), "XS240322010001");
    EXPECT_EQ(count("jxc_lsxssp", "gl_djh=?", {kBill}), 2);

    const QString open = "XS240315010002";
    addUsualLines(open);
    EXPECT_EQ(SalesLineCount(open), 2);
    // Deletion works on an open bill by line id alone, without the bill number, and the other line
    // remains until all lines are cleared.
    DeleteSalesWorkingLine(
        GetFirstValue("select id from jxc_lsxssp where gl_djh=? and g_sn=?", {open, kGoodsA})
            .toLongLong());
    EXPECT_EQ(count("jxc_lsxssp", "gl_djh=?", {open}), 1);
    DeleteSalesWorkingLines(open);
    EXPECT_EQ(count("jxc_lsxssp", "gl_djh=?", {open}), 0);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(SpxsLogicTest, ProposedPriceAndBarcodeLines) {
    EXPECT_DOUBLE_EQ(ProposedSalePrice(kGoodsA, "0"), 7);
    // Mode "1" without an earlier sale: the preset price.
    EXPECT_DOUBLE_EQ(ProposedSalePrice(kGoodsA, "1"), 7);
    // An unknown item gives a price of 0 and no exception.
    EXPECT_DOUBLE_EQ(ProposedSalePrice("nothing", "0"), 0);

    // A return of 0 means that no line was added, which the empty table confirms. Real line ids
    // are greater than 0.
    EXPECT_EQ(AddSalesBarcodeLine(kBill, "  ", "0"), 0);
    EXPECT_EQ(AddSalesBarcodeLine(kBill, "000", "0"), 0);
    EXPECT_EQ(count("jxc_lsxssp"), 0);
    // The spaces around the code are trimmed. The new line has quantity 1 at the proposed price of
    // 7 and belongs to the current operator.
    const qint64 id = AddSalesBarcodeLine(kBill, " 690001 ", "0");
    ASSERT_GT(id, 0);
    EXPECT_EQ(rowOf("select gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name from jxc_lsxssp "
                    "where id=?",
                    {id}),
              QStringList({kBill, kGoodsA, "7", "1", "7", "1", "7", "admin"}));

    // After a sale at 6.5 mode "1" proposes it; the same code scanned twice gives two lines.
    addLine("XS240301010001", kGoodsA, 6.5, 1);
    EXPECT_DOUBLE_EQ(ProposedSalePrice(kGoodsA, "0"), 7);
    EXPECT_DOUBLE_EQ(ProposedSalePrice(kGoodsA, "1"), 6.5);
    const qint64 second = AddSalesBarcodeLine(kBill, "690001", "1");
    EXPECT_NE(second, id);
    EXPECT_EQ(GetFirstValue("select ls_dj from jxc_lsxssp where id=?", {second}), "6.5");
    EXPECT_EQ(SalesLineCount(kBill), 2);
    // Both scans count separately, at 7 + 6.5 = 13.5. The line of the other bill is not included.
    EXPECT_DOUBLE_EQ(SalesReceivable(kBill), 13.5);
}

}  // namespace
