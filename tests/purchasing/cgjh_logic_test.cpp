/*
 * Posts purchase receipts on a small preset account set and compares what lands in the bill,
 * money, supplier, stock and statistics tables with figures worked out by hand. Goods lines are
 * first written under a bill number, then a receipt is filled in from them and either posted at
 * once or saved as pending and approved later. The order matters, because the receipt takes its
 * payable from the lines present at that moment. Cases that reuse the same bill number each run on
 * a fresh account set. Other tests cover failures, pending bills, renumbering and working lines.
 */
#include "cgjh_logic.h"

#include <QDate>
#include <QMap>
#include <QSqlQuery>
#include <cmath>

#include "globals.h"
#include "posting.h"
#include "posting_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// The number, the day and the month belong together: the day's figures are looked up by kDate and
// the month's by kMonth, so changing one means changing all three.
const QString kBill = QStringLiteral("CJ240315010001");
const QString kDate = QStringLiteral("2024-03-15");
const QString kMonth = QStringLiteral("2024-03");
using test::seed::kGoodsA;     // preset purchase price 5
using test::seed::kGoodsB;     // preset purchase price 8
using test::seed::kHandler;    // 张三
using test::seed::kSupplier;   // 甲供货商
using test::seed::kWarehouse;  // 主仓库

// The tables a receipt posting writes.
const QStringList kPostedTables = {
    "jxc_jhd",   "jxc_jhsp",     "jxc_xjyh", "jxc_yhzh",      "jxc_ghsxx",
    "jxc_ghsfk", "jxc_tempyyfx", "jxc_kcjs", "jxc_goodslist", "jxc_tempspbd",
    "jxc_kcsp",  "jxc_goods",    "jxc_user",
};

// Puts a working line straight into the table, as the dialogs would leave it, with the amount
// rounded as money. It does not touch any header, so the line belongs to an open bill until a
// receipt with that number is posted.
void addLine(const QString& billNo, const QString& goodsSn, double price, double qty,
             const QString& op = QStringLiteral("admin")) {
    ExecSql(QStringLiteral("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) "
                           "values (?,?,?,?,?,?)"),
            {billNo, goodsSn, price, qty, RoundMoney(price * qty), op});
}

// The usual bill: 10 x 6.00 of A and 4 x 10.00 of B, payable 100.
void addUsualLines(const QString& billNo = kBill) {
    // 10 x 6 = 60 and 4 x 10 = 40. Both prices lie above the preset purchase prices 5 and 8, which
    // gives the movement rows a profit figure other than zero.
    addLine(billNo, kGoodsA, 6, 10);
    addLine(billNo, kGoodsB, 10, 4);
}

// Fills in a complete, valid receipt. The payable is summed from the lines already stored under
// the number, so the lines have to be added before this is called; for a number without lines it
// is 0. Paid amount and choice are free, which lets a test set up any difference between payable
// and paid.
PurchaseReceipt receipt(double paid, const QString& choice, const QString& billNo = kBill) {
    PurchaseReceipt b;
    b.billNo = billNo;
    b.ghsSn = kSupplier;
    b.ghsName = seed::kSupplierName;
    b.ckSn = kWarehouse;
    b.ckName = seed::kWarehouseName;
    b.date = kDate;
    b.payable = ReceiptPayable(billNo);
    b.paid = paid;
    b.userSn = kHandler;
    b.userName = seed::kPurchaseHandlerName;
    b.note = QStringLiteral("到货");
    b.sn2 = QStringLiteral("P-7");
    b.account = seed::kAccount;
    b.choice = choice;
    return b;
}

// The payment number is built from the current day, not from the bill's date: the payment row
// itself carries kDate while its number carries today. The ending is that of the first number of a
// day, so it fits only when no other payment was numbered before.
QString todayGf() {
    return QStringLiteral("GF") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
           QStringLiteral("010001");
}

class CgjhLogicTest : public test::PostingSeedTest {
protected:
    // The base class gets the operator and handler set-up by name and the list of posted tables;
    // the results of onFreshSet are later read by these table names.
    CgjhLogicTest() : PostingSeedTest(test::seed::kPurchaseHandlerName, kPostedTables) {}
};

// --- the settlement table ------------------------------------------------------------

struct SettleCase {
    const char* name;
    double paid;
    // "yfk" takes the shortfall from the prepayment, "yh" treats it as a discount and "qk" leaves
    // it owing. An empty text means that no choice was made.
    const char* choice;
    // header j_yfje / j_sfje / j_yhje
    double yfje, sfje, yhje;
    double lwje;  // ghs_lwje afterwards (0 before)
    bool discountLine;
    bool prepaymentRow;
};

// With payable R = 100 and paid P, D is R - P. For P = 80 the prepayment choice books the header
// as fully paid and lowers the supplier balance by 20. The discount choice lowers the payable to
// 80 and leaves the balance alone. Owing, or no choice, keeps 100 against 80 and lowers the
// balance by 20. Overpaying by 20 raises it by 20, whatever the choice says.
TEST_F(CgjhLogicTest, SettlementTable) {
    const SettleCase cases[] = {
        {"D = 0, no dialog", 100, "", 100, 100, 0, 0, false, false},
        {"D > 0, from prepayment", 80, "yfk", 100, 100, 0, -20, false, true},
        {"D > 0, discount", 80, "yh", 80, 80, 20, 0, true, false},
        {"D > 0, owing", 80, "qk", 100, 80, 0, -20, false, false},
        {"D > 0, dialog cancelled", 80, "", 100, 80, 0, -20, false, false},
        {"D > 0, nothing paid", 0, "", 100, 0, 0, -100, false, false},
        {"D < 0, overpayment", 120, "", 100, 120, 0, 20, false, false},
        {"D < 0, a stale choice does not count", 120, "yh", 100, 120, 0, 20, false, false},
    };
    for (const SettleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case posts the same bill number, and a number can be posted only once, so each
        // needs an account set without the previous case's rows.
        const auto books = onFreshSet(
            [&] {
                addUsualLines();
                PostPurchaseReceipt(receipt(c.paid, QString::fromLatin1(c.choice)));
                const QString R = QStringLiteral("100");
                const QString P = MoneyText(c.paid);
                // Paid minus payable: -20 for a payment of 80 and 20 for one of 120. It serves as
                // the amount of the discount line and of the prepayment row.
                const QString PmR = MoneyText(c.paid - 100);

                // Discount line.
                EXPECT_EQ(rowOf("select jh_dj,jh_sl,jh_zje,a_name from jxc_jhsp where j_sn=? "
                                "and g_sn='00000000'",
                                {kBill}),
                          c.discountLine ? QStringList({PmR, "0", PmR, "admin"}) : QStringList());
                EXPECT_EQ(count("jxc_jhsp"), c.discountLine ? 3 : 2);

                // Header.
                EXPECT_EQ(
                    rowOf("select ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,a_name,"
                          "j_sn2,j_yhje,j_th,j_qk from jxc_jhd where j_sn=?",
                          {kBill}),
                    QStringList({kSupplier, kWarehouse, kDate, MoneyText(c.yfje), MoneyText(c.sfje),
                                 kHandler, "到货", "admin", "P-7", MoneyText(c.yhje), "0", "0"}));

                // Money journal and account: always -P, also when P is 0.
                EXPECT_EQ(count("jxc_xjyh"), 1);
                // The journal shows the money that really changed hands. In the prepayment case
                // that is -80, although the header calls 100 paid; the other 20 left the
                // supplier's prepayment and not the cash account.
                EXPECT_EQ(rowOf("select xj_rq,gl_djh,xj_dlx,xj_je,u_name,ghs_name,ghs_sn,ck_name,"
                                "xj_kmmc,xj_note,a_name from jxc_xjyh"),
                          QStringList({kDate, kBill, "采购进货", MoneyText(-c.paid), "张三",
                                       "甲供货商", kSupplier, "主仓库", "现金", "到货", "admin"}));
                EXPECT_EQ(GetFirstValue("select yh_zje from jxc_yhzh where yh_name='现金'"),
                          MoneyText(-c.paid));
                // The second account must stay at 0, so the update has to be limited to the
                // account named on the receipt.
                EXPECT_EQ(GetFirstValue("select yh_zje from jxc_yhzh where yh_name='工行帐号'"),
                          "0");

                // Supplier counter and balance.
                EXPECT_EQ(
                    rowOf("select ghs_pl,ghs_lwje from jxc_ghsxx where ghs_sn=?", {kSupplier}),
                    QStringList({"1", MoneyText(c.lwje)}));

                // Prepayment row.
                if (c.prepaymentRow) {
                    // The prepayment is used up by a payment row with the negative amount -20 in
                    // gf_fkje, while gf_je stays 0. The note names the same sum without its sign.
                    EXPECT_EQ(rowOf("select gf_sn,gf_fkrq,gf_fkfs,gf_fkje,gf_note,gl_djh,gf_je,"
                                    "u_sn,a_name,ghs_sn from jxc_ghsfk"),
                              QStringList({todayGf(), kDate, "预存款支付", PmR,
                                           kBill + "从预付款中支付20", kBill, "0", kHandler,
                                           "admin", kSupplier}));
                }
                EXPECT_EQ(count("jxc_ghsfk"), c.prepaymentRow ? 1 : 0);

                // Day and month: quantity 14; the day's amount and the month's purchase
                // amount are the header's payable, the month's stock value is R.
                EXPECT_EQ(rowOf("select yy_cgsl,yy_cgje,yy_xssl,yy_xsje from jxc_tempyyfx "
                                "where yy_rq=?",
                                {kDate}),
                          QStringList({"14", MoneyText(c.yfje), "0", "0"}));
                // With a discount the two amounts part: the purchase amount is the 80 of the
                // header, but the stock is still valued at its line prices, 100. Spreading the
                // discount over the stock value would break this row.
                EXPECT_EQ(rowOf("select js_sl,js_zje,js_cgsl,js_cgje,js_xssl from jxc_kcjs "
                                "where js_rq=? and ck_sn=?",
                                {kMonth, kWarehouse}),
                          QStringList({"14", R, "14", MoneyText(c.yfje), "0"}));

                // Movement rows: one per line, the discount line with quantity 0 and
                // profit P - R.
                EXPECT_EQ(count("jxc_goodslist"), c.discountLine ? 3 : 2);
                // The profit of a purchase line is measured against the preset purchase price: for
                // A (6 - 5) x 10 = 10.
                EXPECT_EQ(
                    rowOf("select gl_flag,gl_djh,gl_kdrq,g_name,g_jm,dw_name,gl_dj,gl_sl,"
                          "gl_zje,gl_lr,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gg_name,"
                          "color_name,gl_sysl,gl_fdmc,gl_dqkc from jxc_goodslist where g_sn=?",
                          {kGoodsA}),
                    QStringList({"cj",       kBill,    kDate,     "尿素",     "NS",   "袋",
                                 "6",        "10",     "60",      "10",       "张三", "admin",
                                 kWarehouse, "主仓库", kSupplier, "甲供货商", "50kg", "白",
                                 "10",       "",       "0"}));
                // For B the same reckoning gives (10 - 8) x 4 = 8.
                EXPECT_EQ(GetFirstValue("select gl_lr from jxc_goodslist where g_sn=?", {kGoodsB}),
                          "8");
                if (c.discountLine) {
                    EXPECT_EQ(rowOf("select gl_sl,gl_zje,gl_lr from jxc_goodslist "
                                    "where g_sn='00000000'"),
                              QStringList({"0", PmR, PmR}));
                }

                // Movement journal: the goods lines only.
                EXPECT_EQ(dumpTable("jxc_tempspbd", {"id"}),
                          QStringList({"t_rq=2024-03-15|g_sn=10000001|g_name=尿素|t_cg=10|t_ct=0|"
                                       "t_cj=0|t_xs=0|t_xt=0|t_xj=0|a_name=admin",
                                       "t_rq=2024-03-15|g_sn=10000002|g_name=磷肥|t_cg=4|t_ct=0|"
                                       "t_cj=0|t_xs=0|t_xt=0|t_xj=0|a_name=admin"}));

                // Stock and goods: the discount item is not touched.
                EXPECT_EQ(dumpTable("jxc_kcsp", {"id"}),
                          QStringList({"kc_sl=10|kc_cbj=6|kc_xssl=0|g_sn=10000001|ck_sn=100001",
                                       "kc_sl=4|kc_cbj=10|kc_xssl=0|g_sn=10000002|ck_sn=100001"}));
                // With no stock before, the average cost is simply the line price 6. The last
                // purchase price follows the bill as well, but the preset price g_jj stays 5; a
                // posting must not change it.
                EXPECT_EQ(rowOf("select g_kc,g_pjjj,g_cgpl,g_scjj,ghs_sn,g_jj from jxc_goods "
                                "where g_sn=?",
                                {kGoodsA}),
                          QStringList({"10", "6", "1", "6", kSupplier, "5"}));
                // The discount item has a goods row of its own, so an update that ran over all
                // lines of the bill would give it a purchase count. It has to be skipped.
                EXPECT_EQ(rowOf("select g_kc,g_pjjj,g_cgpl from jxc_goods where g_sn='00000000'"),
                          QStringList({"0", "0", "0"}));

                // Handler counter and log.
                EXPECT_EQ(GetFirstValue("select u_cgpl from jxc_user where u_sn=?", {kHandler}),
                          "1");
                // The log counts the goods lines only: it says 2 also in the discount case, where
                // the bill holds three lines.
                EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
                          QString("增加进货单" + kBill + "，共2种商品"));
                EXPECT_EQ(GetFirstValue("select a_name from jxc_log order by id desc limit 1"),
                          "admin");
                EXPECT_BOOKS_BALANCED();
            },
            {});
        // The returned tables are looked at after the body has ended, which also shows that the
        // body ran and left exactly one header.
        EXPECT_EQ(books.value("jxc_jhd").size(), 1);
    }
}

// --- moving-average cost ---------------------------------------------------------------

struct AverageCase {
    const char* name;
    bool stockRow;                  // a jxc_kcsp row exists before
    double stockQty, stockCost;     // its quantity and cost
    double goodsQty, goodsAverage;  // g_kc and g_pjjj before (all warehouses)
    struct Line {
        double price, qty;
    };
    // Order matters here: the lines are averaged one after the other, and the price of the last
    // one becomes the item's last purchase price.
    std::vector<Line> lines;  // all of goods A
    double newQty, newCost;   // jxc_kcsp afterwards
    double newGoodsQty, newGoodsAverage;
};

// Each line gives a new cost of (old quantity x old cost + line amount) / new quantity, to two
// decimals: (10 x 3 + 20) / 15 = 3.33. Warehouse row and goods row are averaged apart, each from
// its own quantity and cost. When the new quantity is 0, as with -5 plus 5, there is nothing to
// divide by and the line price is taken.
TEST_F(CgjhLogicTest, MovingAverageCost) {
    const AverageCase cases[] = {
        {"no stock row yet: quantity, price, sold 0", false, 0, 0, 0, 0, {{4, 5}}, 5, 4, 5, 4},
        {"stock -5 plus 5: the price, no division by zero",
         true,
         -5,
         2.5,
         -5,
         2.5,
         {{3, 5}},
         0,
         3,
         0,
         3},
        {"10 at 3.00 plus 5 for 20.00 gives 3.33",
         true,
         10,
         3,
         10,
         3,
         {{4, 5}},
         15,
         3.33,
         15,
         3.33},
        // Goods total over two warehouses: 20 at 2.50; the warehouse holds 10 at 3.00.
        // Two lines average twice: 10*3+5*4 -> 3.33, then 15*3.33+10*1 -> 2.40.
        // The goods row: 20*2.5+20 -> 2.80, then 25*2.80+10 -> 2.29.
        {"one item on two lines: two steps",
         true,
         10,
         3,
         20,
         2.5,
         {{4, 5}, {1, 10}},
         25,
         2.4,
         35,
         2.29},
    };
    for (const AverageCase& c : cases) {
        SCOPED_TRACE(c.name);
        onFreshSet(
            [&] {
                // The row starts with a sold quantity of 2. Finding it unchanged afterwards shows
                // that the posting updates the existing row instead of writing a new one.
                if (c.stockRow)
                    ExecSql(
                        "insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) "
                        "values (?,?,2,?,?)",
                        {c.stockQty, c.stockCost, kGoodsA, kWarehouse});
                // The goods total is set apart from the warehouse row, so a case can hold stock of
                // other warehouses, as the last one does with 20 against 10.
                ExecSql("update jxc_goods set g_kc=?,g_pjjj=? where g_sn=?",
                        {c.goodsQty, c.goodsAverage, kGoodsA});
                // The goods total may hold stock of a warehouse without a row here.
                const BooksBaseline seeded = BooksBaseline::Take();
                for (const AverageCase::Line& l : c.lines) addLine(kBill, kGoodsA, l.price, l.qty);
                // Paid in full, so no settlement row or discount line mixes into the figures; the
                // lines are already stored and make up the payable.
                const PurchaseReceipt b = receipt(ReceiptPayable(kBill), QString());
                PostPurchaseReceipt(b);
                EXPECT_EQ(
                    rowOf("select kc_sl,kc_cbj,kc_xssl from jxc_kcsp where g_sn=?", {kGoodsA}),
                    QStringList(
                        {MoneyText(c.newQty), MoneyText(c.newCost), c.stockRow ? "2" : "0"}));
                EXPECT_EQ(count("jxc_kcsp"), 1);
                // The purchase count rises by one for each line, not for each bill: two lines of
                // the same item give 2.
                EXPECT_EQ(rowOf("select g_kc,g_pjjj,g_cgpl,g_scjj from jxc_goods where g_sn=?",
                                {kGoodsA}),
                          QStringList({MoneyText(c.newGoodsQty), MoneyText(c.newGoodsAverage),
                                       QString::number(c.lines.size()),
                                       MoneyText(c.lines.back().price)}));
                // The number in the log text is the number of lines too, so one item on two lines
                // is reported as 2.
                EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
                          QString("增加进货单" + kBill + "，共" + QString::number(c.lines.size()) +
                                  "种商品"));
                EXPECT_BOOKS_BALANCED(seeded);
            },
            {});
    }
}

// The averaging step alone, as other postings use it: the database's rounding of
// x + 0.0005 to two decimals.
TEST_F(CgjhLogicTest, ReceiveStockAtAverageCostRounds) {
    // Starts from 3 pieces at 1.00. The calls below pass quantity, price and line amount in that
    // order; the amount goes into the average, and the price stands as the cost when there is no
    // earlier stock.
    ExecSql("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (3,1,0,?,?)",
            {kGoodsA, kWarehouse});
    // (3*1 + 0.01) / 4 = 0.7525 -> 0.7530 -> 0.75 ; then (4*0.75 + 1) / 5 = 0.8 -> 0.80
    ReceiveStockAtAverageCost(kWarehouse, kGoodsA, 1, 0.01, 0.01);
    EXPECT_EQ(rowOf("select kc_sl,kc_cbj from jxc_kcsp"), QStringList({"4", "0.75"}));
    // 0.1 + 0.2 stays 0.3 after repeated sums (money precision).
    ReceiveStockAtAverageCost(kWarehouse, kGoodsA, 0.1, 1, 0.1);
    ReceiveStockAtAverageCost(kWarehouse, kGoodsA, 0.2, 1, 0.2);
    EXPECT_EQ(GetFirstValue("select kc_sl from jxc_kcsp"), "4.3");
    EXPECT_DOUBLE_EQ(GetFirstValue("select kc_sl from jxc_kcsp").toDouble(), 4.3);
    // Another warehouse gets its own row.
    ReceiveStockAtAverageCost("100009", kGoodsA, 2, 7, 14);
    // The cost 7 comes from this receipt alone; the stock of the first warehouse has no part in
    // it, though the item is the same.
    EXPECT_EQ(rowOf("select kc_sl,kc_cbj,kc_xssl from jxc_kcsp where ck_sn='100009'"),
              QStringList({"2", "7", "0"}));
}

// --- one transaction -------------------------------------------------------------------

TEST_F(CgjhLogicTest, FailingStatementLeavesNothingWritten) {
    // The fault is placed on two different tables so that the posting breaks at two different
    // statements. Both must leave the same result.
    for (const char* table : {"jxc_goodslist", "jxc_tempspbd"}) {
        SCOPED_TRACE(table);
        onFreshSet(
            [&] {
                addUsualLines();
                // In SQLite raise(abort) takes back only the failing statement and keeps the
                // earlier ones of the transaction. The rows already written therefore vanish only
                // if the posting rolls back by itself, which is what is tested.
                ExecSql(QStringLiteral("create trigger t_fail before insert on ") +
                        QString::fromLatin1(table) +
                        QStringLiteral(" begin select raise(abort,'injected failure'); end"));
                // Taken after the lines and the trigger are in place, so the only difference that
                // could show up is one left by the failed posting.
                const QMap<QString, QStringList> before = dumpDatabase();
                // "yfk" draws a GF number and writes every kind of row.
                EXPECT_THROW(PostPurchaseReceipt(receipt(80, kSettleFromPrepayment)), DbError);
                const QMap<QString, QStringList> after = dumpDatabase();
                // Goes table by table, so a failure names the table that kept a row.
                for (auto it = before.cbegin(); it != before.cend(); ++it)
                    EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
                EXPECT_EQ(count("jxc_jhd"), 0);
                EXPECT_EQ(count("jxc_ghsfk"), 0);
                EXPECT_EQ(count("jxc_xjyh"), 0);
                EXPECT_EQ(count("jxc_tempyyfx"), 0);
                EXPECT_EQ(count("jxc_kcjs"), 0);

                // Without the fault the same bill posts, with the first GF number.
                ExecSql("drop trigger t_fail");
                PostPurchaseReceipt(receipt(80, kSettleFromPrepayment));
                // The failed attempt had drawn a payment number as well. Getting the first number
                // of the day again shows that the draw was undone and leaves no gap.
                EXPECT_EQ(GetFirstValue("select gf_sn from jxc_ghsfk"), todayGf());
                EXPECT_EQ(count("jxc_jhd"), 1);
                EXPECT_BOOKS_BALANCED();
            },
            {});
    }
}

// The approval asks for a discount, which changes the pending header and adds a line before any
// stock is booked. After the failure the whole database has to equal the dump taken before, so the
// user can approve the same bill again.
TEST_F(CgjhLogicTest, ApprovalFailureLeavesBillPending) {
    addUsualLines();
    SavePendingPurchase(receipt(100, QString()));
    ExecSql(
        "create trigger t_fail before insert on jxc_tempspbd "
        "begin select raise(abort,'injected failure'); end");
    const QMap<QString, QStringList> before = dumpDatabase();
    EXPECT_THROW(ApprovePendingPurchase(kBill, 80, "备注", kSettleDiscount), DbError);
    EXPECT_EQ(dumpDatabase(), before);
    EXPECT_EQ(GetFirstValue("select sh_djzt from jxc_shdj where gl_djh=?", {kBill}), "0");
    EXPECT_BOOKS_BALANCED();
}

// Each refused receipt is a copy of a valid one with a single thing wrong, so the refusal can be
// put down to that one thing. The database is compared once after all of them: a refusal may not
// leave even a log row.
TEST_F(CgjhLogicTest, RefusesWhatCannotBePosted) {
    addUsualLines();
    PurchaseReceipt b = receipt(100, QString());
    const QMap<QString, QStringList> clean = dumpDatabase();

    PurchaseReceipt badSupplier = b;
    badSupplier.ghsSn = "999999";
    EXPECT_THROW(PostPurchaseReceipt(badSupplier), DbError);
    PurchaseReceipt badWarehouse = b;
    badWarehouse.ckSn = "999999";
    EXPECT_THROW(PostPurchaseReceipt(badWarehouse), DbError);
    PurchaseReceipt badAccount = b;
    badAccount.account = "没有这个账户";
    EXPECT_THROW(PostPurchaseReceipt(badAccount), DbError);
    PurchaseReceipt badDate = b;
    badDate.date = "2024-13-01";
    EXPECT_THROW(PostPurchaseReceipt(badDate), DbError);
    // Paid less than payable on purpose: a choice counts only when there is a shortfall, so with
    // 100 paid an unknown one would go unnoticed.
    PurchaseReceipt badChoice = receipt(80, "xx");
    EXPECT_THROW(PostPurchaseReceipt(badChoice), DbError);
    // Payable and paid are both 0 here and agree with each other; what is wrong is that no goods
    // line is stored under the number.
    PurchaseReceipt noLines = receipt(0, QString(), "CJ240315010009");
    EXPECT_THROW(PostPurchaseReceipt(noLines), DbError);
    EXPECT_EQ(dumpDatabase(), clean);

    // A posted receipt is posted once.
    PostPurchaseReceipt(b);
    // Dumped after the first posting, so the second try must change nothing, neither stock and
    // money nor the counters.
    const QMap<QString, QStringList> posted = dumpDatabase();
    EXPECT_THROW(PostPurchaseReceipt(b), DbError);
    EXPECT_EQ(dumpDatabase(), posted);
    EXPECT_BOOKS_BALANCED();
}

// A warehouse added after the month's settlement rows were made still gets its figures.
TEST_F(CgjhLogicTest, MonthRowForLaterWarehouse) {
    // This has to run before the warehouse is inserted. The month then has a row for the first
    // warehouse but none for the new one, and a posting that only updates would lose its figures.
    EnsureStockSnapshotRows(kMonth);
    ExecSql(
        "insert into jxc_ckxx (ck_sn,ck_name,ck_default,ck_pos) values ('100002','二号库',0,0)");
    addUsualLines();
    PurchaseReceipt b = receipt(100, QString());
    // receipt() fills in the first warehouse, so code and name are both replaced.
    b.ckSn = "100002";
    b.ckName = "二号库";
    PostPurchaseReceipt(b);
    EXPECT_EQ(rowOf("select js_sl,js_zje,js_cgsl,js_cgje from jxc_kcjs where js_rq=? and ck_sn=?",
                    {kMonth, "100002"}),
              QStringList({"14", "100", "14", "100"}));
    // The row of the first warehouse exists and stays at 0, so the update is held to month and
    // warehouse together.
    EXPECT_EQ(
        rowOf("select js_sl,js_zje from jxc_kcjs where js_rq=? and ck_sn=?", {kMonth, kWarehouse}),
        QStringList({"0", "0"}));
    EXPECT_BOOKS_BALANCED();
}

// Pasted text with a surrogate that has lost its partner: the note and paper number are
// stored with that one character replaced by U+FFFD and nothing around it lost, in the
// header and the money journal alike. The partner's name in the journal is the one his
// code names, whatever the box showed.
TEST_F(CgjhLogicTest, TextsWithUnpairedSurrogatesAreStoredWithTheirNeighbours) {
    addUsualLines();
    PurchaseReceipt b = receipt(100, QString());
    // A first half and a second half of a pair, each standing alone. In C++ a hex escape goes on
    // as long as hex digits follow, so the letters after them must not be a to f or digits; y and
    // z end the escape.
    b.note = QString::fromUtf16(u"x\xD800y\xDC00z");
    b.sn2 = QString::fromUtf16(u"P\xDC00-7\xD800");
    // The name is spoiled in the same way but is expected back whole, since the posting reads it
    // from the supplier row by its code.
    b.ghsName = QString::fromUtf16(u"\xD800甲供货商");
    PostPurchaseReceipt(b);
    const QString note = QString::fromUtf16(u"x\xFFFDy\xFFFDz");
    EXPECT_EQ(rowOf("select j_note,j_sn2 from jxc_jhd where j_sn=?", {kBill}),
              QStringList({note, QString::fromUtf16(u"P\xFFFD-7\xFFFD")}));
    EXPECT_EQ(rowOf("select xj_note,ghs_name from jxc_xjyh where gl_djh=?", {kBill}),
              QStringList({note, QStringLiteral("甲供货商")}));
    EXPECT_BOOKS_BALANCED();
}

// --- pending save and approval -----------------------------------------------------------

// A pending save followed by its approval books exactly what the direct posting of the
// same bill, paid amount and choice books.
TEST_F(CgjhLogicTest, ApprovalBooksLikeDirectPosting) {
    // One settlement, run on both roads with the same paid amount and choice.
    struct Case {
        const char* name;
        double paid;
        const char* choice;
    };
    const Case cases[] = {
        {"owing", 80, "qk"},      {"discount", 80, "yh"}, {"from prepayment", 80, "yfk"},
        {"overpayment", 120, ""}, {"exact", 100, ""},
    };
    // Line ids differ between the two roads; everything else must be equal.
    const QStringList skip = {"id"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString choice = QString::fromLatin1(c.choice);
        // Both roads start from the same lines on an account set of their own, so the two results
        // can be compared table by table.
        const auto direct = onFreshSet(
            [&] {
                addUsualLines();
                PostPurchaseReceipt(receipt(c.paid, choice));
                EXPECT_BOOKS_BALANCED();
            },
            skip);
        const auto approved = onFreshSet(
            [&] {
                addUsualLines();
                // The bill is saved as paid in full in every case. The amount and choice given at
                // the approval have to take its place, or the cases with 80 and 120 would differ
                // from the direct posting.
                SavePendingPurchase(receipt(100, QString()));
                // Saving moves the lines over to the pending table. The approval writes them back
                // as receipt lines.
                EXPECT_EQ(count("jxc_jhsp"), 0);
                // The note is the same one receipt() fills in, because the approval's note ends up
                // in the header and the journal and would otherwise make the tables differ.
                ASSERT_TRUE(ApprovePendingPurchase(kBill, c.paid, "到货", choice));
                EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
                          QString("进货单" + kBill + "通过审核，共2种商品"));
                EXPECT_BOOKS_BALANCED();
            },
            skip);
        // The handler's counter is among these tables, so the approval must not raise it a second
        // time. The log is not compared, since the two roads write different texts.
        for (const QString& t : kPostedTables)
            EXPECT_EQ(approved.value(t), direct.value(t)) << t.toStdString();
    }
}

// A pending bill waits outside the books: only its own tables, the working lines, the handler's
// counter and the log change. Stock, money, supplier and statistics wait for the approval.
TEST_F(CgjhLogicTest, PendingSaveKeepsBooksUntouched) {
    addUsualLines();
    // One line gets another operator than the one who saves, to show that the name is carried over
    // with each line and not overwritten at the save.
    ExecSql("update jxc_jhsp set a_name='clerk' where g_sn=?", {kGoodsB});
    const QMap<QString, QStringList> before = dumpDatabase();
    PurchaseReceipt b = receipt(90, kSettleDiscount);  // the choice is ignored
    SavePendingPurchase(b);

    // Payable 100 and discount 0 are stored next to the paid 90: the difference is kept open,
    // because it is settled at the approval.
    EXPECT_EQ(rowOf("select gl_djh,ghs_sn,ck_sn,sh_rq,sh_yfje,sh_sfje,sh_yhje,u_sn,sh_note,a_name,"
                    "gl_djh2,sh_th,sh_flag,sh_djzt,sh_kmmc from jxc_shdj"),
              QStringList({kBill, kSupplier, kWarehouse, kDate, "100", "90", "0", kHandler, "到货",
                           "admin", "P-7", "0", "cj", "0", "现金"}));
    EXPECT_EQ(dumpTable("jxc_shsp", {"id"}),
              QStringList({"gl_djh=" + kBill +
                               "|g_sn=10000001|sh_dj=6|sh_sl=10|sh_zje=60|sh_dzl=0|sh_zhje=0|"
                               "a_name=admin",
                           "gl_djh=" + kBill +
                               "|g_sn=10000002|sh_dj=10|sh_sl=4|sh_zje=40|sh_dzl=0|sh_zhje=0|"
                               "a_name=clerk"}));
    EXPECT_EQ(count("jxc_jhsp"), 0);
    EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
              QString("增加未审核进货单" + kBill + "，共2种商品"));
    // The counter rises at the save already, which is why the approval leaves it alone.
    EXPECT_EQ(GetFirstValue("select u_cgpl from jxc_user where u_sn=?", {kHandler}), "1");
    // Nothing else moved.
    const QMap<QString, QStringList> after = dumpDatabase();
    // These tables are compared by name and not the whole database, as the save does change the
    // lines, the counter and the log.
    for (const QString t :
         {"jxc_jhd", "jxc_xjyh", "jxc_yhzh", "jxc_ghsxx", "jxc_ghsfk", "jxc_tempyyfx", "jxc_kcjs",
          "jxc_goodslist", "jxc_tempspbd", "jxc_kcsp", "jxc_goods"})
        EXPECT_EQ(after.value(t), before.value(t)) << t.toStdString();

    // The number stays taken, and a second save of it is refused.
    EXPECT_THROW(SavePendingPurchase(b), DbError);
    EXPECT_BOOKS_BALANCED();
}

// The bill is saved with 95 paid and then approved with another amount. The pending header takes
// over the new paid amount only when it is an overpayment, 120, or a discount, 80; in the other
// cases it keeps the 95. The posted receipt always follows the approval.
TEST_F(CgjhLogicTest, ApprovalMarksThePendingHeader) {
    struct Case {
        const char* name;
        double paid;
        const char* choice;
        // pending header afterwards: sh_yfje, sh_sfje, sh_yhje
        const char *yfje, *sfje, *yhje;
        // posted header: j_yfje, j_sfje, j_yhje
        const char *jyfje, *jsfje, *jyhje;
        const char* lwje;
    };
    const Case cases[] = {
        {"paid in full", 100, "", "100", "95", "0", "100", "100", "0", "0"},
        {"overpaid", 120, "", "100", "120", "0", "100", "120", "0", "20"},
        {"discount", 80, "yh", "80", "80", "20", "80", "80", "20", "0"},
        {"owing", 80, "qk", "100", "95", "0", "100", "80", "0", "-20"},
        {"from prepayment", 80, "yfk", "100", "95", "0", "100", "100", "0", "-20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onFreshSet(
            [&] {
                addUsualLines();
                // Two operators, so that it can be seen whose name lands where: the one who
                // entered the bill on receipt and journal, the one who approved it in the log.
                curAdminName = "clerk";
                SavePendingPurchase(receipt(95, QString()));
                curAdminName = "boss";
                // 103 characters plus two leading blanks. The quote sits near the start so that it
                // survives the cut to 64 and its replacement can be checked.
                const QString note = QStringLiteral("a'b") + QString(100, QLatin1Char('x'));
                ASSERT_TRUE(ApprovePendingPurchase(kBill, c.paid, "  " + note,
                                                   QString::fromLatin1(c.choice)));
                const QStringList header = rowOf(
                    "select sh_yfje,sh_sfje,sh_yhje,sh_djzt,sh_note from jxc_shdj where gl_djh=?",
                    {kBill});
                ASSERT_EQ(header.size(), 5);
                EXPECT_EQ(header.mid(0, 4), QStringList({c.yfje, c.sfje, c.yhje, "1"}));
                // Trimmed, cut to 64 characters and cleaned (the quote becomes full-width).
                const QString stored = header.at(4);
                // Exactly 64 means that the quote was replaced by one character and that the
                // blanks were removed before the cut.
                EXPECT_EQ(stored.size(), 64);
                EXPECT_FALSE(stored.contains(QLatin1Char('\'')));
                EXPECT_TRUE(stored.startsWith(QStringLiteral("a")));
                EXPECT_TRUE(stored.endsWith(QStringLiteral("xxx")));

                // The posted receipt: the entering operator on header and journal.
                EXPECT_EQ(rowOf("select j_yfje,j_sfje,j_yhje,a_name,j_note from jxc_jhd "
                                "where j_sn=?",
                                {kBill}),
                          QStringList({c.jyfje, c.jsfje, c.jyhje, "clerk", stored}));
                EXPECT_EQ(rowOf("select xj_je,a_name,xj_note from jxc_xjyh"),
                          QStringList({MoneyText(-c.paid), "clerk", stored}));
                EXPECT_EQ(
                    GetFirstValue("select ghs_lwje from jxc_ghsxx where ghs_sn=?", {kSupplier}),
                    c.lwje);
                // Raised once, at the pending save.
                EXPECT_EQ(GetFirstValue("select u_cgpl from jxc_user where u_sn=?", {kHandler}),
                          "1");
                EXPECT_EQ(rowOf("select a_name,log_note from jxc_log order by id desc limit 1"),
                          QStringList({"boss", "进货单" + kBill + "通过审核，共2种商品"}));

                // The bill left the pending list and cannot be approved or deleted again.
                Params p;
                // The bill is searched for by its own number, so an empty result means that it is
                // no longer pending and not just hidden by a filter.
                const QString sql = PendingPurchaseSql(QString(), kBill, &p);
                EXPECT_EQ(rowOf(sql, p), QStringList());
                // The two refusals differ: approving a bill that is no longer pending returns
                // false, while deleting it throws. Callers have to handle both.
                EXPECT_FALSE(ApprovePendingPurchase(kBill, c.paid, "", "qk"));
                EXPECT_THROW(DeletePendingPurchase(kBill), DbError);
                EXPECT_EQ(count("jxc_jhd"), 1);
                EXPECT_BOOKS_BALANCED();
            },
            {});
    }
}

// Neither refusal is an error: the approval returns false and the bill stays as it was. The
// comparison covers the whole database, so no log row may be written for a cancelled dialog.
TEST_F(CgjhLogicTest, ApprovalWithoutSettlementWritesNothing) {
    addUsualLines();
    SavePendingPurchase(receipt(100, QString()));
    const QMap<QString, QStringList> before = dumpDatabase();
    // Less paid and the difference dialog cancelled.
    EXPECT_FALSE(ApprovePendingPurchase(kBill, 80, "x", QString()));
    // No such pending bill.
    EXPECT_FALSE(ApprovePendingPurchase("CJ240315019999", 100, "x", QString()));
    EXPECT_EQ(dumpDatabase(), before);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(CgjhLogicTest, ApprovalIgnoresLeftoverWorkingLines) {
    addUsualLines();
    SavePendingPurchase(receipt(100, QString()));
    // A line left under the same number by a bill that was never saved.
    addLine(kBill, kGoodsB, 1, 99);
    // The leftover line must not join the bill. Two lines and a stock of 4 for B are expected;
    // with the leftover it would be three lines and 103 pieces.
    ASSERT_TRUE(ApprovePendingPurchase(kBill, 100, "", QString()));
    EXPECT_EQ(count("jxc_jhsp", "j_sn=?", {kBill}), 2);
    EXPECT_EQ(GetFirstValue("select g_kc from jxc_goods where g_sn=?", {kGoodsB}), "4");
    EXPECT_BOOKS_BALANCED();
}

// --- pending list, deletions, payable ---------------------------------------------------

TEST_F(CgjhLogicTest, PendingSearch) {
    ExecSql(
        "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_pl) "
        "values ('100003','乙农资','YNZ',0,0)");
    const QString other = "CJ240315010002";
    addUsualLines();
    SavePendingPurchase(receipt(100, QString()));
    // 1 x 1 with nothing paid leaves 1 open, while the first bill is paid in full and shows 0, so
    // the column wfje differs between the two.
    addLine(other, kGoodsA, 1, 1);
    PurchaseReceipt b = receipt(0, QString(), other);
    b.ghsSn = "100003";
    // The underscore is there for the search further down; in an SQL like pattern it would stand
    // for any character and find both bills.
    b.note = "A_B到货";
    SavePendingPurchase(b);

    // Runs the search for a supplier text and a key and joins number, status, open amount and
    // supplier name, so one comparison checks which bills are found, their order and the computed
    // columns.
    auto found = [](const QString& supplier, const QString& key) {
        Params p;
        const QString sql = PendingPurchaseSql(supplier, key, &p);
        QStringList numbers;
        QSqlQuery& q = OpenSelect(sql, p);
        while (q.next())
            numbers << q.value("gl_djh").toString() + ":" + q.value("status").toString() + ":" +
                           ValueText(q.value("wfje")) + ":" + q.value("ghs_name").toString();
        q.finish();
        return numbers;
    };
    const QString first = kBill + ":未审核:0:甲供货商";
    // Newest first.
    EXPECT_EQ(found("", ""), QStringList({other + ":未审核:1:乙农资", first}));
    // These two entries of the supplier box are not names to look for; they must give the same
    // list as an empty text.
    EXPECT_EQ(found("全部供货商", ""), found("", ""));
    EXPECT_EQ(found("当前供货商", ""), found("", ""));
    EXPECT_EQ(found("", kBill), QStringList({first}));
    // The supplier text is trimmed before the search; with its blanks it would match nothing.
    EXPECT_EQ(found(" JGHS ", ""), QStringList({first}));
    EXPECT_EQ(found("100003", ""), QStringList({other + ":未审核:1:乙农资"}));
    // The key also searches the warehouse name, by a part of it; both bills lie in the same
    // warehouse.
    EXPECT_EQ(found("", "主仓"), found("", ""));
    // An underscore is searched for, not a wildcard.
    EXPECT_EQ(found("", "_"), QStringList({other + ":未审核:1:乙农资"}));
    // Supplier and key must both fit the same bill, and no bill meets the two together.
    EXPECT_EQ(found("乙", "甲"), QStringList());

    // The lines of a pending bill with their goods, in line order.
    QSqlQuery& q = OpenSelect(PendingLinesSql(), {kBill});
    QStringList lines;
    while (q.next()) lines << q.value("g_sn").toString() + ":" + q.value("g_name").toString();
    q.finish();
    EXPECT_EQ(lines, QStringList({"10000001:尿素", "10000002:磷肥"}));
    EXPECT_BOOKS_BALANCED();
}

TEST_F(CgjhLogicTest, PendingDeletionsAndPayable) {
    addUsualLines();
    SavePendingPurchase(receipt(100, QString()));
    const QString other = "CJ240315010002";
    // A second pending bill stands by, to show that the deletions on the first one leave it alone.
    addLine(other, kGoodsA, 2, 3);
    SavePendingPurchase(receipt(6, QString(), other));

    // A changed line amount is summed again; the paid amount stays.
    ExecSql("update jxc_shsp set sh_zje=55.5 where gl_djh=? and g_sn=?", {kBill, kGoodsA});
    // 55.5 + 40 = 95.5. The sum is taken from the line amounts as stored, not from price x
    // quantity, which would still give 100.
    RecomputePendingPayable(kBill);
    EXPECT_EQ(rowOf("select sh_yfje,sh_sfje from jxc_shdj where gl_djh=?", {kBill}),
              QStringList({"95.5", "100"}));

    // Deleting one of two lines recomputes; deleting the last one removes the bill.
    const qint64 lineA =
        GetFirstValue("select id from jxc_shsp where gl_djh=? and g_sn=?", {kBill, kGoodsA})
            .toLongLong();
    const qint64 lineB =
        GetFirstValue("select id from jxc_shsp where gl_djh=? and g_sn=?", {kBill, kGoodsB})
            .toLongLong();
    // A line id of another bill is not deleted through this bill.
    EXPECT_FALSE(DeletePendingLine(other, lineA));
    EXPECT_EQ(count("jxc_shsp", "gl_djh=?", {kBill}), 2);
    // The result tells whether the bill went with the line: false here, since the line of B is
    // left, and true below for the last line. A caller needs this to know that there is nothing
    // more to show.
    EXPECT_FALSE(DeletePendingLine(kBill, lineA));
    EXPECT_EQ(GetFirstValue("select sh_yfje from jxc_shdj where gl_djh=?", {kBill}), "40");
    EXPECT_TRUE(DeletePendingLine(kBill, lineB));
    EXPECT_EQ(count("jxc_shdj", "gl_djh=?", {kBill}), 0);
    EXPECT_EQ(count("jxc_shsp", "gl_djh=?", {kBill}), 0);

    // The whole bill.
    DeletePendingPurchase(other);
    // Header and lines go together; lines without a header would be left behind unseen.
    EXPECT_EQ(count("jxc_shdj"), 0);
    EXPECT_EQ(count("jxc_shsp"), 0);
    EXPECT_BOOKS_BALANCED();
}

// --- working lines ------------------------------------------------------------------------

TEST_F(CgjhLogicTest, RenumberMovesLinesToTheNewDate) {
    // The lines start under a number of the 15th and are to be moved to the 20th.
    const QString today = "CJ240315010003";
    addUsualLines(today);
    // The 20th already has a posted receipt and a pending bill; leftover lines wait under
    // the number the 20th draws next.
    ExecSql("insert into jxc_jhd (j_sn,j_qk) values ('CJ240320010001',0)");
    ExecSql("insert into jxc_shdj (gl_djh,sh_flag,sh_djzt) values ('CJ240320010002','cj',0)");
    // A posted and a pending bill hold the first two numbers of that day, so 010003 is next, and
    // this line already sits under it.
    addLine("CJ240320010003", kGoodsB, 1, 1);

    const QString moved = RenumberPurchaseBill(today, "2024-03-20");
    EXPECT_EQ(moved, "CJ240320010003");
    // Two lines, not three: the leftover line has to be removed before the others move in, or it
    // would be bought along with them. The payable below would then be 101 instead of 100.
    EXPECT_EQ(count("jxc_jhsp", "j_sn=?", {moved}), 2);
    EXPECT_EQ(count("jxc_jhsp", "j_sn=?", {today}), 0);
    EXPECT_DOUBLE_EQ(ReceiptPayable(moved), 100);

    // An empty day starts at 010001; the same day keeps the number.
    EXPECT_EQ(RenumberPurchaseBill(moved, "2024-03-21"), "CJ240321010001");
    EXPECT_EQ(RenumberPurchaseBill("CJ240321010001", "2024-03-21"), "CJ240321010001");
    EXPECT_EQ(count("jxc_jhsp", "j_sn='CJ240321010001'"), 2);

    // A bad date moves nothing.
    EXPECT_THROW(RenumberPurchaseBill("CJ240321010001", "21.03.2024"), DbError);
    // The lines are still under the old number, so the date has to be checked before anything is
    // moved.
    EXPECT_EQ(count("jxc_jhsp", "j_sn='CJ240321010001'"), 2);
}

// Once a header exists under the number, its lines are part of the books. Deleting and renumbering
// then pass over them without an error, since removing them would leave stock and money without
// their bill.
TEST_F(CgjhLogicTest, PostedLinesAreNotWorkingLines) {
    addUsualLines();
    PostPurchaseReceipt(receipt(100, QString()));
    DeleteWorkingLines(kBill);
    DeleteWorkingLine(GetFirstValue("select id from jxc_jhsp limit 1").toLongLong());
    // The caller still gets a free number of the new day, but the two posted lines stay where they
    // are.
    EXPECT_EQ(RenumberPurchaseBill(kBill, "2024-03-22"), "CJ240322010001");
    EXPECT_EQ(count("jxc_jhsp", "j_sn=?", {kBill}), 2);

    // The counterpart without a header: the same calls do delete here, first a single line and
    // then the rest.
    const QString open = "CJ240315010002";
    addUsualLines(open);
    DeleteWorkingLine(
        GetFirstValue("select id from jxc_jhsp where j_sn=? and g_sn=?", {open, kGoodsA})
            .toLongLong());
    EXPECT_EQ(count("jxc_jhsp", "j_sn=?", {open}), 1);
    DeleteWorkingLines(open);
    EXPECT_EQ(count("jxc_jhsp", "j_sn=?", {open}), 0);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(CgjhLogicTest, ProposedPriceAndBarcodeLines) {
    // Together with the preset price 5 the three prices now all differ, so a mix-up between the
    // modes shows.
    ExecSql("update jxc_goods set g_pjjj=4.5,g_scjj=4.8 where g_sn=?", {kGoodsA});
    EXPECT_DOUBLE_EQ(ProposedPurchasePrice(kGoodsA, "0"), 4.5);
    EXPECT_DOUBLE_EQ(ProposedPurchasePrice(kGoodsA, ""), 4.5);
    EXPECT_DOUBLE_EQ(ProposedPurchasePrice(kGoodsA, "1"), 4.8);
    EXPECT_DOUBLE_EQ(ProposedPurchasePrice(kGoodsA, "2"), 5);
    // An unknown code gives 0 and does not throw.
    EXPECT_DOUBLE_EQ(ProposedPurchasePrice("nothing", "2"), 0);

    // A blank entry and an unknown barcode both return 0 as line id and write no line.
    EXPECT_EQ(AddBarcodeLine(kBill, "  ", "2"), 0);
    EXPECT_EQ(AddBarcodeLine(kBill, "000", "2"), 0);
    EXPECT_EQ(count("jxc_jhsp"), 0);
    // The blanks around the scanned code are trimmed. The line gets quantity 1 and the price that
    // the mode proposes, 5 for mode 2, so its amount is 5 as well.
    const qint64 id = AddBarcodeLine(kBill, " 690001 ", "2");
    ASSERT_GT(id, 0);
    EXPECT_EQ(rowOf("select j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name from jxc_jhsp where id=?", {id}),
              QStringList({kBill, kGoodsA, "5", "1", "5", "admin"}));
    EXPECT_EQ(ReceiptLineCount(kBill), 1);
}

TEST_F(CgjhLogicTest, DecimalTextIsGeneralFormat) {
    EXPECT_EQ(DecimalText(30), "30");
    EXPECT_EQ(DecimalText(12.5), "12.5");
    EXPECT_EQ(DecimalText(-0.25), "-0.25");
    // More digits than Qt's general format writes by default; with the usual six this would turn
    // into 1.23457e+06.
    EXPECT_EQ(DecimalText(1234567.1), "1234567.1");
}

// The look-ups of a posting go through indexes, so postings do not slow down as the
// tables grow.
TEST_F(CgjhLogicTest, PostingLookupsUseIndexes) {
    // Asks SQLite how it would run a statement and joins the steps into one text. Explaining does
    // not run the statement, so the updates below change nothing. Every placeholder still gets
    // some value bound, because the number of values has to match.
    auto plan = [](const QString& sql) {
        Params values;
        for (qsizetype i = 0; i < sql.count(QLatin1Char('?')); ++i) values << QString("x");
        QSqlQuery& q = OpenSelect(QStringLiteral("explain query plan ") + sql, values);
        QStringList steps;
        while (q.next()) steps << q.value(3).toString();
        q.finish();
        return steps.join(QStringLiteral("; "));
    };
    // These three look-ups must use the index named here, so renaming one in the schema means
    // changing it here too.
    EXPECT_TRUE(plan("update jxc_kcsp set kc_sl=1 where ck_sn=? and g_sn=?")
                    .contains("ix_jxc_kcsp_ck_sn_g_sn"));
    EXPECT_TRUE(
        plan("update jxc_yhzh set yh_zje=1 where yh_name=?").contains("ix_jxc_yhzh_yh_name"));
    EXPECT_TRUE(plan("select g_sn from jxc_goods where g_sptm=?").contains("ix_jxc_goods_g_sptm"));
    // For these any index will do, also one SQLite made by itself for a unique column. A plain
    // scan of the table has no index in its plan and fails.
    for (const char* sql : {
             "select 1 from jxc_jhsp where j_sn=?",
             "update jxc_goods set g_kc=1 where g_sn=?",
             "update jxc_ghsxx set ghs_pl=1 where ghs_sn=?",
             "update jxc_user set u_cgpl=1 where u_sn=?",
             "update jxc_tempyyfx set yy_cgsl=1 where yy_rq=?",
             "update jxc_kcjs set js_sl=1 where js_rq=? and ck_sn=?",
             "select 1 from jxc_jhd where j_sn=?",
             "select 1 from jxc_shdj where gl_djh=?",
             "select 1 from jxc_shsp where gl_djh=?",
             "select 1 from jxc_ckxx where ck_sn=?",
         }) {
        const QString p = plan(QString::fromLatin1(sql));
        EXPECT_TRUE(p.contains("USING") && p.contains("INDEX")) << sql << " : " << p.toStdString();
    }
}

}  // namespace
