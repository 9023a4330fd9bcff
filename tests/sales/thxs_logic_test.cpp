/*
 * Tests posting and deleting a transfer sale, where goods bought from suppliers go straight to a
 * customer: one call books a purchase receipt per supplier and the sale itself. The helpers store
 * lines under a bill number and then build the bill header, whose receivable is looked up from
 * those lines, so lines must come first. The tests compare table dumps and chosen columns with
 * amounts worked out by hand, or with a snapshot taken before the operation. Deletion must bring
 * the figures back, a refused call must leave the database as it was, and a failure in either half
 * must undo both.
 */
#include "thxs_logic.h"

#include <QDate>
#include <QDateTime>
#include <QMap>

#include "bill_logic.h"
#include "globals.h"
#include "jbgl_logic.h"
#include "posting_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QString kBill = QStringLiteral("XS240315010001");
const QString kDate = QStringLiteral("2024-03-15");
// Must stay the month of kDate: the month figures are looked up by this key and the day figures by
// kDate, and both are expected to hold the same posting.
const QString kMonth = QStringLiteral("2024-03");
using test::seed::kCustomer;                          // 甲客户
using test::seed::kGoodsA;                            // 尿素, preset purchase price 5
using test::seed::kGoodsB;                            // 磷肥, preset purchase price 8
using test::seed::kHandler;                           // 李四
using test::seed::kSupplier;                          // 100002 甲供货商
using test::seed::kWarehouse;                         // 主仓库
const QString kSupplier2 = QStringLiteral("100003");  // 乙供货商, added by the fixture

const QStringList kPostedTables = {
    "jxc_lsxsd", "jxc_lsxssp", "jxc_jhd",  "jxc_jhsp", "jxc_xjyh",  "jxc_yhzh",     "jxc_khxx",
    "jxc_ghsxx", "jxc_khfk",   "jxc_kcjs", "jxc_kcsp", "jxc_goods", "jxc_tempyyfx", "jxc_goodslist",
};

// Today's n-th "CJ" or "KF" number.
QString todayNo(const char* prefix, int n) {
    // Receipt numbers follow the clock, not the bill's date. Run on 15 March 2024, todayNo("CJ",
    // 2) gives CJ240315010002; the counter is padded with zeros to four digits.
    return QLatin1String(prefix) + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
           QStringLiteral("01") + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// Stores one line under the bill number. price is what the customer pays and transferPrice what
// the supplier in ghsSn is paid, so a single line feeds both the sale and a receipt.
void addLine(const QString& goodsSn, double price, double qty, double transferPrice,
             const QString& ghsSn, const QString& billNo = kBill) {
    TransferLine l;
    l.goodsSn = goodsSn;
    l.price = price;
    l.qty = qty;
    // Only the sale side gets an amount here. The purchase amounts that the tests expect, such as
    // 4.5 x 10 = 45, come out of the posting.
    l.amount = RoundMoney(price * qty);
    l.transferPrice = transferPrice;
    l.ghsSn = ghsSn;
    AddTransferLine(billNo, l);
}

// Two suppliers, the second one first in line order: receivable 70 + 44 + 12 = 126,
// purchase 45 + 36 + 9 = 90 (甲 36, 乙 54), cost at preset prices 12*5 + 4*8 = 92.
void addUsualLines(const QString& billNo = kBill) {
    // Goods A appears on two lines with the same supplier but different sale prices. This shows
    // that lines are grouped by supplier into one receipt yet stay separate lines on it, while the
    // goods' sales counter rises once.
    addLine(kGoodsA, 7, 10, 4.5, kSupplier2, billNo);
    addLine(kGoodsB, 11, 4, 9, kSupplier, billNo);
    addLine(kGoodsA, 6, 2, 4.5, kSupplier2, billNo);
}

// Builds the header for lines already stored under billNo. Call it after the lines are added,
// because the receivable is fetched at that moment and later lines would not be in it. choice says
// how a difference between receivable and received is settled.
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
    b.note = QStringLiteral("直发");
    b.account = seed::kAccount;
    b.choice = choice;
    return b;
}

// An ordinary sale on the same day and warehouse before the transfer sale, so that the
// figures it moves start from values other than 0.
void postEarlierSale() {
    const QString no = QStringLiteral("XS240315019999");
    // These lines are written with plain SQL and name no supplier, as this is an ordinary sale
    // without receipts. They add up to 18 + 10 = 28, of which 20 is received, so the customer's
    // balance and the account have both moved before the transfer sale.
    ExecSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,"
                           "a_name) values (?,?,6,3,18,1,18,'admin')"),
            {no, kGoodsA});
    ExecSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,"
                           "a_name) values (?,?,10,1,10,1,10,'admin')"),
            {no, kGoodsB});
    SalesBill b = sale(20, QStringLiteral("qk"), no);
    PostSale(b);
}

// Every figure a transfer sale moves, the partners' counters aside (a deletion leaves
// them, as the account windows' deletions do): balances, accounts, stock and quantity sold,
// the goods' counters, day and month figures, and the rows of bills and journals.
QMap<QString, QStringList> figures() {
    QMap<QString, QStringList> out;
    for (const char* t :
         {"jxc_lsxsd", "jxc_lsxssp", "jxc_jhd", "jxc_jhsp", "jxc_xjyh", "jxc_yhzh", "jxc_khfk",
          "jxc_kcjs", "jxc_kcsp", "jxc_tempyyfx", "jxc_goodslist", "jxc_goods"})
        out.insert(t, dumpTable(t));
    // The second argument of dumpTable lists columns to leave out. Only the partners' counters are
    // dropped here, so balances and the other columns still have to match.
    out.insert("jxc_khxx", dumpTable("jxc_khxx", {"kh_pl"}));
    out.insert("jxc_ghsxx", dumpTable("jxc_ghsxx", {"ghs_pl"}));
    return out;
}

// Returns the last n log notes joined by "|", oldest first: the query reads newest first and
// prepend turns the order round.
QString lastLogs(int n) {
    QStringList logs;
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select log_note from jxc_log order by id desc limit ?"), {n});
    while (q.next()) logs.prepend(q.value(0).toString());
    // OpenSelect hands out its query by reference, so the select is ended here rather than left
    // active for the statements that follow.
    q.finish();
    return logs.join(QLatin1Char('|'));
}

class ThxsLogicTest : public test::PostingSeedTest {
protected:
    ThxsLogicTest() : PostingSeedTest(test::seed::kSalesHandlerName, kPostedTables) {}
    void SetUp() override {
        // The base set-up runs first, since the insert needs the tables to exist.
        PostingSeedTest::SetUp();
        addSecondSupplier();
    }
    // Static and separate from SetUp because the bodies run by onFreshSet call it again; they do
    // not count on the row that SetUp inserted.
    static void addSecondSupplier() {
        ExecSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_pl,"
                               "ghs_forbid) values (?,'乙供货商','YGHS',0,0,0)"),
                {kSupplier2});
    }
};

// --- posting: a two-supplier sale, settled two ways ----------------------------------------

struct PostCase {
    const char* name;
    double received;
    // The same code settles differently depending on the sign of the difference: "yh" with 120 of
    // 126 received grants a discount of 6, with 130 it keeps the extra 4 as a deposit.
    const char* choice;
    double yfje, sfje, yhje;  // the sale's header
    double lwje;              // kh_lwje afterwards (0 before)
    // Whether the sale gains an extra line for the discount, with goods code 00000000, a negative
    // amount and no supplier.
    bool discountLine;
};

// Posts the same three lines under two settlements. The purchase side must come out identical in
// both; only the sale's header, the money received, the profit, the customer's balance and the
// discount line depend on the case.
TEST_F(ThxsLogicTest, TwoSupplierSaleBooksReceiptsAndSale) {
    const PostCase cases[] = {
        // A discount granted for 6 left unpaid: the header holds what was paid.
        {"discount line", 120, "yh", 120, 120, 6, 0, true},
        // 4 paid too much and kept as the customer's deposit.
        {"overpayment kept as deposit", 130, "yh", 126, 130, 0, -4, false},
    };
    for (const PostCase& c : cases) {
        SCOPED_TRACE(c.name);
        onFreshSet([&] {
            addSecondSupplier();
            addUsualLines();
            const QStringList receipts =
                PostTransferSale(sale(c.received, QString::fromLatin1(c.choice)));
            // The numbers are worked out after posting, from today's date. Counting starts at 1
            // because each case runs on its own fresh set.
            const QString cj1 = todayNo("CJ", 1), cj2 = todayNo("CJ", 2);
            // One receipt per supplier, ascending supplier code, consecutive numbers.
            EXPECT_EQ(receipts, QStringList({cj1, cj2}));
            // Expected receipt row with the id left out. Only number, supplier and amount vary.
            // Payable and paid are the same amount because a receipt is settled at once, and
            // j_dhdid carries the sale's bill number, which ties the receipt to the sale.
            const auto receipt = [](const QString& no, const char* ghs,
                                    const char* amount) -> QString {
                return "j_sn=" + no + "|ghs_sn=" + ghs +
                       "|ck_sn=100001|j_jhrq=2024-03-15|j_yfje=" + amount + "|j_sfje=" + amount +
                       "|u_sn=100002|j_note=" + TransferReceiptNote(kBill) +
                       "|a_name=admin|j_sn2=|j_yhje=0|j_th=0|j_qk=0|"
                       "j_dhdid=" +
                       kBill + "|j_dhbz=1";
            };
            EXPECT_EQ(dumpTable("jxc_jhd", {"id"}),
                      QStringList({receipt(cj1, "100002", "36"), receipt(cj2, "100003", "54")}));
            // The inner select fixes the order in which group_concat joins the rows. Supplier
            // 100002 comes first although its line was entered second, and the two lines of 100003
            // keep their entry order. SQLite writes real numbers with a decimal part, hence
            // 9.0x4.0=36.0.
            EXPECT_EQ(rowOf("select group_concat(j_sn||':'||g_sn||':'||jh_dj||'x'||jh_sl||'='||"
                            "jh_zje,' ') from (select * from jxc_jhsp order by id)"),
                      QStringList({cj1 + ":10000002:9.0x4.0=36.0 " + cj2 +
                                   ":10000001:4.5x10.0=45.0 " + cj2 + ":10000001:4.5x2.0=9.0"}));

            // The sale.
            EXPECT_EQ(rowOf("select ls_yfje,ls_sfje,ls_yhje,ls_dhbz,kh_sn from jxc_lsxsd "
                            "where gl_djh=?",
                            {kBill}),
                      QStringList({MoneyText(c.yfje), MoneyText(c.sfje), MoneyText(c.yhje), "1",
                                   kCustomer}));
            // With a discount the header's payable drops to 120, and the -6 line makes the lines
            // agree with it: 126 - 6 = 120. In the deposit case no such line may exist.
            EXPECT_EQ(rowOf("select count(*),coalesce(sum(ls_zje),0) from jxc_lsxssp where "
                            "gl_djh=? and g_sn='00000000' and ghs_sn is null",
                            {kBill}),
                      c.discountLine ? QStringList({"1", "-6"}) : QStringList({"0", "0"}));

            // Journal: each receipt paid in full, the sale's receipt; the account meets both.
            EXPECT_EQ(
                dumpTable("jxc_xjyh",
                          {"id", "xj_note", "a_name", "xj_rq", "u_name", "ck_name", "xj_kmmc"}),
                QStringList({"gl_djh=" + cj1 +
                                 "|xj_dlx=采购进货|xj_je=-36|ghs_name=甲供货商|"
                                 "ghs_sn=100002",
                             "gl_djh=" + cj2 +
                                 "|xj_dlx=采购进货|xj_je=-54|ghs_name=乙供货商|"
                                 "ghs_sn=100003",
                             "gl_djh=" + kBill + "|xj_dlx=商品销售|xj_je=" + MoneyText(c.received) +
                                 "|ghs_name=甲客户|ghs_sn=100002"}));
            // The account starts at 0, takes in what the customer paid and pays out 90 for the
            // receipts: 120 leaves 30, 130 leaves 40.
            EXPECT_EQ(rowOf("select yh_zje from jxc_yhzh where yh_name='现金'"),
                      QStringList({MoneyText(c.received - 90)}));

            // Figures: purchases 16 for 90, sales 16 at cost 92.
            const QString Y = MoneyText(c.yfje), profit = MoneyText(c.yfje - 92);
            EXPECT_EQ(rowOf("select yy_cgsl,yy_cgje,yy_xssl,yy_xsje,yy_xscb,yy_xslr from "
                            "jxc_tempyyfx where yy_rq=?",
                            {kDate}),
                      QStringList({"16", "90", "16", Y, "92", profit}));
            // The first two columns stay 0 since nothing enters or leaves stock, while the month
            // still counts both the purchase and the sale.
            EXPECT_EQ(rowOf("select js_sl,js_zje,js_cgsl,js_cgje,js_xssl,js_xsje,js_xscb,js_xslr "
                            "from jxc_kcjs where js_rq=? and ck_sn=?",
                            {kMonth, kWarehouse}),
                      QStringList({"0", "0", "16", "90", "16", Y, "92", profit}));

            // No stock moves; the warehouse counts the quantity sold.
            EXPECT_EQ(dumpTable("jxc_kcsp", {"id"}),
                      QStringList({"kc_sl=0|kc_cbj=5|kc_xssl=12|g_sn=10000001|ck_sn=100001",
                                   "kc_sl=0|kc_cbj=8|kc_xssl=4|g_sn=10000002|ck_sn=100001"}));
            // Although purchases count in the day and month figures, these columns of the goods
            // themselves must stay 0 after a transfer receipt.
            EXPECT_EQ(rowOf("select sum(coalesce(g_kc,0)),sum(coalesce(g_pjjj,0)),"
                            "sum(coalesce(g_scjj,0)),sum(coalesce(g_cgpl,0)) from jxc_goods"),
                      QStringList({"0", "0", "0", "0"}));
            // Goods A is on two lines of the bill, yet its counter rises by 1, not 2.
            EXPECT_EQ(rowOf("select g_xspl from jxc_goods where g_sn=?", {kGoodsA}),
                      QStringList({"1"}));

            // Balances: suppliers untouched but counted once each; the customer by the
            // settlement.
            EXPECT_EQ(
                rowOf("select group_concat(ghs_sn||':'||round(coalesce(ghs_lwje,0))||':'||ghs_pl,"
                      "' ') from (select * from jxc_ghsxx where ghs_sn in "
                      "('100002','100003') order by ghs_sn)"),
                QStringList({"100002:0.0:1 100003:0.0:1"}));
            // A negative balance is money held for the customer: 126 - 130 = -4. The discount case
            // ends at 0 because the 6 is waived rather than owed.
            EXPECT_EQ(rowOf("select kh_lwje,kh_pl from jxc_khxx where kh_sn=?", {kCustomer}),
                      QStringList({MoneyText(c.lwje), "1"}));

            // One purchase movement for each of the three goods lines, not one per receipt.
            EXPECT_EQ(rowOf("select count(*) from jxc_goodslist where gl_flag='cj'"),
                      QStringList({"3"}));
            // The number in the note counts lines: the second receipt reports 2 although both are
            // goods A. The sale reports 3 in both cases, so the discount line is left out of the
            // count.
            EXPECT_EQ(lastLogs(2), kBill + "调货销售产生采购单" + cj2 +
                                       "，共2种商品|调货销售产生销售单" + kBill + "，共3种商品");
            EXPECT_BOOKS_BALANCED();
        });
    }
}

// --- deletion: every figure back where it was ---------------------------------------------

// Deleted by another operator on a later day, as the account windows' deletions write: the
// reversing rows of the movement journal dated today under the operator deleting, the money
// it gives back counted in his shift (the posting's money stays in the shift of the one who
// posted), and every figure, the goods' sales counters included, back to before the posting.
TEST_F(ThxsLogicTest, DeletionRestoresEveryFigure) {
    const QString deleter = QStringLiteral("收银乙");
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Ids in the movement journal serve as bookmarks. Taken before and after the posting, they
    // separate the rows of the earlier sale, the posting and the deletion.
    const QString maxMovement = QStringLiteral("select coalesce(max(id),0) from jxc_tempspbd");
    // The five cases cover both signs of the difference from 126. A shortfall becomes a discount
    // (6), a used prepayment (26) or arrears (26); 4 too much becomes a deposit with "yh" or our
    // gain with "qk". Each moves different columns, so each needs its own way back.
    struct Case {
        const char* name;
        double received;
        const char* choice;
    };
    // The discount line counts a sale of the discount item too.
    const Case cases[] = {
        {"discount line", 120, "yh"},    {"overpayment kept as deposit", 130, "yh"},
        {"prepayment used", 100, "yfk"}, {"arrears", 100, "qk"},
        {"our gain", 130, "qk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onFreshSet([&] {
            addSecondSupplier();
            postEarlierSale();
            // The snapshot comes after the earlier sale and before the transfer lines are added,
            // because deleting the transfer sale must remove its lines as well.
            const QMap<QString, QStringList> before = figures();
            const QString firstMovement = GetFirstValue(maxMovement);
            addUsualLines();
            PostTransferSale(sale(c.received, QString::fromLatin1(c.choice)));
            EXPECT_BOOKS_BALANCED();
            // The deletion's rows are expected under today's date, which proves something only if
            // the bill's date is different. ISO dates compare as text in calendar order.
            ASSERT_LT(kDate, today);
            // The poster's shift is computed before the deletion, to show later that someone
            // else's deletion leaves it alone.
            const ShiftFigures posted = ComputeShift(seed::kOperator, QDateTime::currentDateTime());
            const QString lastMovement = GetFirstValue(maxMovement);

            EXPECT_EQ(TransferSaleDeletionRefusal(kBill), QString());
            // The acting operator is a global, so it is switched just for the deletion and then
            // put back; otherwise the next case would post under the deleter's name.
            curAdminName = deleter;
            DeleteTransferSale(kBill);
            curAdminName = seed::kOperator;
            const QMap<QString, QStringList> after = figures();
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
            EXPECT_EQ(TransferReceipts(kBill), QStringList());

            // Three receipt lines and three sale lines reversed, today, by the deleter; the
            // transfer sale's movements of each goods item add up to nothing.
            EXPECT_EQ(rowOf("select count(*),min(t_rq),max(t_rq),min(a_name),max(a_name) from "
                            "jxc_tempspbd where id>?",
                            {lastMovement}),
                      QStringList({"6", today, today, deleter, deleter}));
            // Reversal adds rows with negative quantities instead of removing the old ones. Goods
            // A was bought and sold as 10 + 2 = 12, so its new rows total -12 on both sides; goods
            // B totals -4.
            EXPECT_EQ(rowOf("select group_concat(g_sn||':'||cg||':'||xs,' ') from (select g_sn,"
                            "round(sum(t_cg),4) as cg,round(sum(t_xs),4) as xs from jxc_tempspbd "
                            "where id>? group by g_sn order by g_sn)",
                            {lastMovement}),
                      QStringList({"10000001:-12.0:-12.0 10000002:-4.0:-4.0"}));
            // Counted from before the posting, the original and reversing rows must cancel, so no
            // goods item may be left with a sum other than 0.
            EXPECT_EQ(GetFirstValue("select count(*) from (select g_sn from jxc_tempspbd where "
                                    "id>? group by g_sn having round(sum(t_cg),4)<>0 or "
                                    "round(sum(t_xs),4)<>0)",
                                    {firstMovement}),
                      "0");

            // The journal rows taken out are kept as the deleter's; his shift gives their
            // money back, the poster's keeps what his posting moved, and the two shifts
            // together count what the account holds.
            EXPECT_EQ(rowOf("select count(*),min(sc_name),max(sc_name) from jxc_xjyhsc"),
                      QStringList({"3", deleter, deleter}));
            const QDateTime now = QDateTime::currentDateTime();
            const ShiftFigures poster = ComputeShift(seed::kOperator, now);
            const ShiftFigures deleting = ComputeShift(deleter, now);
            // Undoing the sale returns c.received and undoing the receipts brings back 90. For 120
            // received the deleter's shift shows 90 - 120 = -30.
            EXPECT_DOUBLE_EQ(deleting.deletions, 90 - c.received);
            EXPECT_DOUBLE_EQ(deleting.received, 90 - c.received);
            EXPECT_DOUBLE_EQ(poster.deletions, 0);
            EXPECT_DOUBLE_EQ(poster.purchasePaid, posted.purchasePaid);
            EXPECT_DOUBLE_EQ(poster.salesReceived, posted.salesReceived);
            // Worked through for 120 received: the poster has 20 from the earlier sale + 120 - 90
            // = 50, the deleter -30, and together they give the 20 still in the account.
            EXPECT_DOUBLE_EQ(
                poster.received + deleting.received,
                GetFirstValue("select yh_zje from jxc_yhzh where yh_name=?", {seed::kAccount})
                    .toDouble());
            EXPECT_BOOKS_BALANCED();
        });
    }
}

// --- refusals: nothing written --------------------------------------------------------------

TEST_F(ThxsLogicTest, DeletionRefusals) {
    struct Case {
        const char* name;
        // Runs after the posting and puts the bill into the state under test with direct SQL, so
        // no collection or return has to go through its own logic.
        std::function<void()> arrange;
        QString refusal;  // empty: the deletion goes ahead
    };
    const QString paid = QStringLiteral("不允许删除！该单据已经包含收款单据！");
    const Case cases[] = {
        {"allocated by an existing collection",
         [] {
             // Here the collection's own row leaves gl_djh empty and only the allocation in
             // jxc_fkmx names the bill. The next case is the reverse, so both ways of linking a
             // collection have to be checked.
             ExecSql(
                 "insert into jxc_khfk (kf_sn,kf_fkrq,kf_fkfs,kf_fkje,kf_je,kh_sn,gl_djh) "
                 "values ('KF1','2024-03-20','现金',0,30,?,'')",
                 {kCustomer});
             ExecSql("insert into jxc_fkmx (fk_sn,gl_djh,fk_je,fk_lx) values ('KF1',?,30,1)",
                     {kBill});
         },
         paid},
        {"a collection row naming it",
         [] {
             ExecSql(
                 "insert into jxc_khfk (kf_sn,kf_fkrq,kf_fkfs,kf_fkje,kf_je,kh_sn,gl_djh) "
                 "values ('KF1','2024-03-20','现金',0,30,?,?)",
                 {kCustomer, kBill});
         },
         paid},
        {"received raised by a collection",
         [] { ExecSql("update jxc_lsxsd set ls_sfje=ls_sfje+10 where gl_djh=?", {kBill}); }, paid},
        {"returned by the customer",
         [] { ExecSql("update jxc_lsxsd set ls_th=1 where gl_djh=?", {kBill}); },
         QStringLiteral("不允许删除！该单据已经有顾客退货，请先删除退货单据！")},
        {"allocation of a collection deleted since",
         [] {
             // No jxc_khfk row with number KF9 exists, so this allocation belongs to no collection
             // and must not block the deletion.
             ExecSql("insert into jxc_fkmx (fk_sn,gl_djh,fk_je,fk_lx) values ('KF9',?,30,1)",
                     {kBill});
         },
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onFreshSet([&] {
            addSecondSupplier();
            addUsualLines();
            PostTransferSale(sale(100, QStringLiteral("qk")));
            c.arrange();
            EXPECT_EQ(TransferSaleDeletionRefusal(kBill), c.refusal);
            const QMap<QString, QStringList> before = dumpDatabase();
            if (c.refusal.isEmpty()) {
                DeleteTransferSale(kBill);
                EXPECT_EQ(TransferReceipts(kBill), QStringList());
            } else {
                // Written as try and catch rather than EXPECT_THROW because the message matters
                // too: the deletion repeats the check itself and must give the same text as the
                // separate query.
                try {
                    DeleteTransferSale(kBill);
                    ADD_FAILURE() << "deleted";
                } catch (const DbError& e) {
                    EXPECT_EQ(e.message(), c.refusal);
                }
                EXPECT_EQ(dumpDatabase(), before);
            }
        });
    }
    // A bill number that does not exist is refused with a message, not taken as free to delete.
    EXPECT_EQ(TransferSaleDeletionRefusal(QStringLiteral("XS000")),
              QStringLiteral("调货销售单XS000不存在，不能删除！"));
}

TEST_F(ThxsLogicTest, PostingRefusals) {
    struct Case {
        const char* name;
        const char* supplier;  // of the second line
        const char* account;
        QString refusal;
    };
    const Case cases[] = {
        {"empty supplier", "", "现金",
         QStringLiteral("商品“磷肥”（10000002）没有选择供货商，不能保存！")},
        {"unknown supplier", "999999", "现金",
         QStringLiteral("商品“磷肥”（10000002）的供货商不存在，不能保存！")},
        {"unknown account", "100002", "保险柜", QStringLiteral("收款账户不存在：保险柜")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first line is valid and the fault sits in the second, so a check that stopped after
        // one line would miss it.
        addLine(kGoodsA, 7, 10, 4.5, kSupplier2);
        addLine(kGoodsB, 11, 4, 9, QString::fromUtf8(c.supplier));
        SalesBill b = sale(100, QStringLiteral("qk"));
        b.account = QString::fromUtf8(c.account);
        const QMap<QString, QStringList> before = dumpDatabase();
        // Only the beginning is compared, so a refusal may carry further text after the expected
        // part.
        EXPECT_EQ(TransferSalePostRefusal(b).left(c.refusal.size()), c.refusal);
        EXPECT_THROW(PostTransferSale(b), DbError);
        EXPECT_EQ(dumpDatabase(), before);
        // These cases share one database. Without removing the lines, the next case would add to
        // them and still meet the previous case's bad supplier.
        DeleteSalesWorkingLines(kBill);
    }
}

// --- one transaction for both sides ---------------------------------------------------------

TEST_F(ThxsLogicTest, BothSidesRollBackTogether) {
    addUsualLines();
    // The trigger lets the receipts' movements through and stops the first one of the sale. In
    // SQLite raise(abort) undoes only the failing statement, so the receipts disappear only if the
    // posting rolls back its whole transaction.
    ExecSql(
        "create trigger stop_sale before insert on jxc_goodslist when new.gl_flag='xs' "
        "begin select raise(abort,'sale movement refused'); end");
    const QMap<QString, QStringList> before = dumpDatabase();
    EXPECT_THROW(PostTransferSale(sale(126, QString())), DbError);
    EXPECT_EQ(dumpDatabase(), before);
    ExecSql("drop trigger stop_sale");

    // Posted, then a deletion failing on the sale's last statement keeps the receipts.
    PostTransferSale(sale(126, QString()));
    ExecSql(
        "create trigger stop_delete before delete on jxc_lsxsd "
        "begin select raise(abort,'sale deletion refused'); end");
    // Taken once the sale is posted and the trigger is in place, so the comparison covers the
    // receipts, journals and balances that the deletion has already undone by the time it fails.
    const QMap<QString, QStringList> posted = dumpDatabase();
    EXPECT_THROW(DeleteTransferSale(kBill), DbError);
    EXPECT_EQ(dumpDatabase(), posted);
    EXPECT_EQ(TransferReceipts(kBill).size(), 2);
    ExecSql("drop trigger stop_delete");
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
