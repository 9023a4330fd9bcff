/*
 * Checks that deleting a sale, customer return, collection or opening row takes back what its
 * posting did to balance, cash, stock, figures and bills, and that a deletion which is not allowed
 * changes nothing. The table tests build their books with the fixture's postings, ask
 * DeletionRefusal, and then delete through remove. Notes, log and movement journal are added to
 * instead of being rolled back. A sale with collections on it is refused, so the collections have
 * to be deleted first.
 */
#include "deletion_logic.h"

#include <QStringList>
#include <functional>

#include "accounts_fixture.h"
#include "globals.h"
#include "thxs_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QString kReturn = QStringLiteral("XT240315010001");
const QString kReason = QStringLiteral("开错单");

class DeletionTest : public AccountsTest {
protected:
    // Deletes through the customer side, with a valid reason unless the test is about the reason.
    static void remove(const QString& number, const QString& reason = kReason) {
        DeleteDocument(CustomerSide(), number, reason);
    }
    static QString sfje(const QString& no) {
        return GetFirstValue("select ls_sfje from jxc_lsxsd where gl_djh=?", {no});
    }
    // The figures of the sale day and month, which every deletion here brings back to 0.
    static QStringList figures() {
        // Ten values, four of the day and six of the month. A list of ten zeros therefore also
        // demands that both rows still exist after the deletion.
        return rowOf("select yy_xssl,yy_xsje,yy_xscb,yy_xslr from jxc_tempyyfx where yy_rq=?",
                     {kSaleDate}) +
               rowOf(
                   "select js_sl,js_zje,js_xssl,js_xsje,js_xslr,js_xscb from jxc_kcjs where "
                   "js_rq='2024-03' and ck_sn=?",
                   {seed::kWarehouse});
    }
    static QStringList stock(const QString& goods) {
        // Order: the item's stock and sales counter, then the stock row's quantity and quantity
        // sold. A sale of 10 from nothing gives -10, 1, -10, 10.
        return rowOf("select g_kc,g_xspl from jxc_goods where g_sn=?", {goods}) +
               rowOf("select kc_sl,kc_xssl from jxc_kcsp where g_sn=?", {goods});
    }
    // A customer return of qty x price of goods A with the refund given, written as the
    // return posting writes it: header, journal and account, balance, day and month
    // figures at the preset purchase price, movement row and journal, stock and counters.
    static void postReturn(double qty, double price, double refund) {
        // For 4 at 10 with 25 refunded: value 40, cost 4 x 5 = 20, lost profit 20. The amounts
        // must agree across all the tables written below, or the balance check after the deletion
        // fails.
        const double value = RoundMoney(qty * price);
        const double cost = RoundMoney(qty * 5);
        ExecSql(
            "insert into jxc_xsthsp (gl_djh,g_sn,th_dj,th_sl,th_zje,a_name) values "
            "(?,?,?,?,?,'admin')",
            {kReturn, seed::kGoodsA, price, qty, value});
        // Due and paid are stored negative on a return, here -40 and -25.
        ExecSql(
            "insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,th_xsrq,th_yfje,th_sfje,u_sn,th_note,"
            "a_name,th_qk) values (?,?,?,?,?,?,?,'退货','admin',0)",
            {kReturn, seed::kCustomer, seed::kWarehouse, kSaleDate, -value, -refund,
             seed::kHandler});
        MoneyJournalEntry j;
        j.date = kSaleDate;
        j.billNo = kReturn;
        j.kind = "顾客退货";
        j.amount = -refund;
        j.account = seed::kAccount;
        j.partnerSn = seed::kCustomer;
        PostMoneyJournal(j);
        // Only the part not refunded in money lowers the balance: 40 - 25 = 15.
        ExecSql("update jxc_khxx set kh_lwje=kh_lwje-? where kh_sn=?",
                {value - refund, seed::kCustomer});
        DailyFigures d;
        d.salesQty = -qty;
        d.salesCost = -cost;
        d.salesAmount = -value;
        d.salesProfit = -(value - cost);
        AddDailyFigures(kSaleDate, d);
        // Stock rises while the sales figures fall, so the quantity appears once with each sign.
        MonthFigures m;
        m.stockQty = qty;
        m.stockValue = cost;
        m.salesQty = -qty;
        m.salesAmount = -value;
        m.salesProfit = -(value - cost);
        m.salesCost = -cost;
        AddMonthFigures("2024-03", seed::kWarehouse, m);
        // The movement row carries quantity, value and profit as negatives; cost - value is 20 -
        // 40 = -20, the same profit as in the day and month figures.
        ExecSql(
            "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,gl_dj,gl_sl,gl_zje,gl_lr,"
            "ck_sn,ghs_sn) values ('xt',?,?,?,?,?,?,?,?,?)",
            {kReturn, kSaleDate, seed::kGoodsA, price, -qty, -value, cost - value, seed::kWarehouse,
             seed::kCustomer});
        WriteMovementJournal(kSaleDate, seed::kGoodsA, "尿素", MovementJournalKind::CustomerReturn,
                             qty, "admin");
        ExecSql("update jxc_kcsp set kc_sl=kc_sl+?,kc_xssl=kc_xssl-? where g_sn=? and ck_sn=?",
                {qty, qty, seed::kGoodsA, seed::kWarehouse});
        // g_xspl goes up by one per posting, whatever the quantity: the sale makes it 1, this
        // return 2, and deleting the return must bring it back to 1.
        ExecSql("update jxc_goods set g_kc=g_kc+?,g_xspl=g_xspl+1 where g_sn=?",
                {qty, seed::kGoodsA});
    }
};

struct DeleteCase {
    const char* name;
    std::function<void()> before;
    // A function, not a value, because the number of a prepayment-use row is known only once
    // before has run.
    std::function<QString()> number;  // what is deleted
    const char* lwje;                 // afterwards
    const char* cash;
    std::function<void()> check;  // further assertions
};

TEST_F(DeletionTest, DeletionsTable) {
    const QString zeroFigures = "0";
    const DeleteCase cases[] = {
        {"sale on credit: the cost booked comes back, not today's preset price",
         [] {
             postSale(kS1, seed::kGoodsA, 10, 10, 60);
             // Changes the preset purchase price after the sale was booked at 5. Taking back 10 x
             // 9 = 90 in place of the booked 50 would leave the day's cost at -40, and the zero
             // figures below would not hold.
             ExecSql("update jxc_goods set g_jj=9 where g_sn=?", {seed::kGoodsA});
         },
         [] { return kS1; }, "0", "0",
         [] {
             EXPECT_EQ(figures(), QStringList({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
             EXPECT_EQ(stock(seed::kGoodsA), QStringList({"0", "0", "0", "0"}));
             // The movement journal keeps its history: the deletion adds a row of -10 under the
             // current date.
             EXPECT_EQ(rowOf("select t_xs,a_name,t_rq from jxc_tempspbd order by id desc limit 1"),
                       QStringList({"-10", "admin", today()}));
             for (const char* t : {"jxc_lsxsd", "jxc_lsxssp", "jxc_goodslist", "jxc_xjyh"})
                 EXPECT_EQ(
                     GetFirstValue(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))),
                     "0")
                     << t;
         }},
        {"sale with a prepayment-use row",
         [] {
             collect({}, 30, {}, 9);  // a credit of 30
             // 70 in money and 30 from the credit cover the 100. After the deletion the credit of
             // 30 stands again and the cash is back at the 30 collected before the sale.
             postSale(kS1, seed::kGoodsA, 10, 10, 70, "yfk");
         },
         [] { return kS1; }, "-30", "30",
         [] {
             EXPECT_EQ(GetFirstValue("select count(*) from jxc_khfk where gl_djh=?", {kS1}), "0");
         }},
        {"sale with a discount line", [] { postSale(kS1, seed::kGoodsA, 10, 10, 80, "yh"); },
         [] { return kS1; }, "0", "0",
         [] {
             // 80 received with "yh" leaves 20 as a discount, and that too must be gone from the
             // figures.
             EXPECT_EQ(figures(), QStringList({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
             EXPECT_EQ(GetFirstValue("select count(*) from jxc_tempspbd where g_sn='00000000'"),
                       "0");
             EXPECT_EQ(GetFirstValue("select count(*) from jxc_kcsp where g_sn='00000000'"), "0");
         }},
        {"customer return",
         [] {
             postSale(kS1, seed::kGoodsA, 10, 10, 100);
             // The balance is -15 after this return and 0 after its deletion; the cash goes from
             // 75 back to 100.
             postReturn(4, 10, 25);
         },
         [] { return kReturn; }, "0", "100",
         [] {
             EXPECT_EQ(stock(seed::kGoodsA), QStringList({"-10", "1", "-10", "10"}));
             EXPECT_EQ(rowOf("select t_xt from jxc_tempspbd order by id desc limit 1"),
                       QStringList({"-4"}));
             // The sale's own figures must remain: 10 sold for 100 at a cost of 50, profit 50.
             EXPECT_EQ(
                 rowOf("select yy_xssl,yy_xsje,yy_xscb,yy_xslr from jxc_tempyyfx where yy_rq=?",
                       {kSaleDate}),
                 QStringList({"10", "100", "50", "50"}));
         }},
        {"one-bill collection with leftover",
         [] {
             postSale(kS1, seed::kGoodsA, 10, 10, 0);
             // 100 goes to the bill and 50 becomes a credit, so the balance is -50. The deletion
             // takes back both parts, which gives 100 owed and no cash.
             collect(kS1, 150);
         },
         [] { return QStringLiteral("KF240320010001"); }, "100", "0",
         [] {
             EXPECT_EQ(sfje(kS1), "0");
             // The collection's fragment stays in the note and the deletion appends its own,
             // naming the 100 credited to the bill and not the 150 received.
             EXPECT_EQ(GetFirstValue("select ls_note from jxc_lsxsd where gl_djh=?", {kS1}),
                       "送货2024-03-20:KF240320010001收款100元" + today() + "删除付款单共计100元");
             EXPECT_EQ(GetFirstValue("select count(*) from jxc_fkmx"), "0");
         }},
        {"one of two collections: the typed note and the other's fragment stay",
         [] {
             postSale(kS1, seed::kGoodsA, 10, 10, 0);
             ExecSql("update jxc_lsxsd set ls_note='送货上门' where gl_djh=?", {kS1});
             collect(kS1, 30, "qk", 1);
             // The second collection is the one deleted: 100 - 30 leaves 70 owed and 30 in cash,
             // with the first allocation untouched.
             collect(kS1, 20, "qk", 2);
         },
         [] { return QStringLiteral("KF240320010002"); }, "70", "30",
         [] {
             EXPECT_EQ(sfje(kS1), "30");
             EXPECT_EQ(GetFirstValue("select ls_note from jxc_lsxsd where gl_djh=?", {kS1}),
                       "送货上门2024-03-20:KF240320010001收款30元2024-03-20:KF240320010002收款"
                       "20元" +
                           today() + "删除付款单共计20元");
             EXPECT_EQ(GetFirstValue("select count(*) from jxc_fkmx"), "1");
         }},
        {"spread collection with leftover",
         [] {
             postSale(kS1, seed::kGoodsA, 10, 10, 0);
             postSale(kS2, seed::kGoodsB, 10, 5, 0);
             // 200 covers 100 and 50 and leaves a credit of 50; deleting it reopens both bills and
             // brings the balance from -50 to 150.
             collect({}, 200);
         },
         [] { return QStringLiteral("KF240320010001"); }, "150", "0",
         [] {
             EXPECT_EQ(sfje(kS1), "0");
             EXPECT_EQ(sfje(kS2), "0");
             EXPECT_EQ(GetFirstValue("select count(*) from jxc_fkmx"), "0");
             EXPECT_EQ(GetFirstValue("select count(*) from jxc_khfk"), "0");
         }},
        {"prepayment-use row: the bill owes again, the balance stays",
         [] {
             collect({}, 30, {}, 9);
             postSale(kS1, seed::kGoodsA, 10, 10, 0);
             // The balance runs -30, then 70 after the sale, then 10 after the 60 received. The
             // use row adds 40 to the bill's paid amount without moving money, so deleting it
             // lowers the paid amount from 100 to 60 and leaves balance and cash alone.
             collect(kS1, 60, "yfk");
         },
         [] {
             // Of the two rows this collection writes for the bill, the use row is the one with
             // kf_je 0.
             return GetFirstValue("select kf_sn from jxc_khfk where kf_je=0 and gl_djh=?", {kS1});
         },
         "10", "90", [] { EXPECT_EQ(sfje(kS1), "60"); }},
        {"opening row",
         [] {
             // An opening debt of 80 is stored as kf_fkje -80 with no money received. Deleting it
             // clears the balance and leaves the cash at 0.
             ExecSql(
                 "insert into jxc_khfk (kf_sn,kf_fkrq,kf_fkfs,kf_fkje,kf_je,kh_sn) "
                 "values ('KF240101010001','2024-01-01','期初应收',-80,0,?)",
                 {seed::kCustomer});
             ExecSql("update jxc_khxx set kh_lwje=80 where kh_sn=?", {seed::kCustomer});
         },
         [] { return QStringLiteral("KF240101010001"); }, "0", "0", [] {}},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        onFreshSet([&] {
            c.before();
            // Must come after before(), since the number may be read from rows posted there.
            const QString number = c.number();
            // Stops this case if the deletion is refused, so the later checks don't report the
            // consequences as errors of their own.
            ASSERT_EQ(DeletionRefusal(CustomerSide(), number), QString());
            remove(number);
            EXPECT_EQ(lwje(), QString::fromLatin1(c.lwje));
            EXPECT_EQ(cash(), QString::fromLatin1(c.cash));
            // Takes everything after the marker in the newest log line, which must be exactly the
            // reason given.
            EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1")
                          .section(QStringLiteral(",删除原因为："), 1),
                      kReason);
            c.check();
            EXPECT_BOOKS_BALANCED();
        });
    }
}

TEST_F(DeletionTest, GuardTable) {
    struct Guard {
        const char* name;
        std::function<void()> before;
        // The document to delete; an empty refusal text means that it may be deleted.
        QString number;
        const char* refusal;
    };
    const Guard cases[] = {
        {"collected for the bill",
         [] {
             postSale(kS1, seed::kGoodsA, 10, 10, 0);
             collect(kS1, 40, "qk");
         },
         kS1, "不允许删除！该单据已经包含收款单据！"},
        {"allocated by a spread collection",
         [] {
             postSale(kS1, seed::kGoodsA, 10, 10, 0);
             // A spread collection's payment row names no bill, so the link to this sale is found
             // in the allocation rows.
             collect({}, 40, "qk");
         },
         kS1, "不允许删除！该单据已经包含收款单据！"},
        {"untouched", [] { postSale(kS1, seed::kGoodsA, 10, 10, 0); }, kS1, ""},
        {"transfer sale",
         [] {
             // Sold straight from the supplier: its receipt is generated with the sale.
             TransferLine line;
             line.goodsSn = seed::kGoodsA;
             line.price = 10;
             line.qty = 10;
             line.amount = 100;
             line.transferPrice = 8;
             line.ghsSn = seed::kSupplier;
             // The transfer line is stored before the bill is filled, as SalesReceivable below
             // gets only the bill number.
             AddTransferLine(kS1, line);
             SalesBill b;
             b.billNo = kS1;
             b.khSn = seed::kCustomer;
             b.khName = seed::kCustomerName;
             b.ckSn = seed::kWarehouse;
             b.ckName = seed::kWarehouseName;
             b.date = kSaleDate;
             b.receivable = SalesReceivable(kS1);
             b.received = 0;
             b.userSn = seed::kHandler;
             b.userName = seed::kSalesHandlerName;
             b.account = seed::kAccount;
             b.choice = QStringLiteral("qk");
             PostTransferSale(b);
         },
         kS1, "该单据是调货销售单，请在“调货销售”窗口中删除！"},
        {"already deleted",
         [] {
             postSale(kS1, seed::kGoodsA, 10, 10, 0);
             // The first deletion succeeds, and the guard is then asked about the same number
             // again.
             remove(kS1);
         },
         kS1, "该单据已经被删除！"},
        {"collection already deleted", [] {}, "KF240320010001", "该单据已经被删除！"},
    };
    for (const Guard& g : cases) {
        SCOPED_TRACE(g.name);
        onFreshSet([&] {
            g.before();
            EXPECT_EQ(DeletionRefusal(CustomerSide(), g.number), QString::fromUtf8(g.refusal));
            if (*g.refusal) {
                // Taken after the case's own postings, so that the comparison covers the refused
                // deletion alone.
                const QMap<QString, QStringList> before = dumpDatabase();
                try {
                    remove(g.number);
                    ADD_FAILURE() << "not refused";
                } catch (const DbError& e) {
                    EXPECT_EQ(e.message(), QString::fromUtf8(g.refusal));
                }
                EXPECT_EQ(dumpDatabase(), before);
            }
            EXPECT_BOOKS_BALANCED();
        });
    }
}

TEST_F(DeletionTest, BlankReasonIsRefusedWithNothingWritten) {
    postSale(kS1, seed::kGoodsA, 10, 10, 0);
    const QMap<QString, QStringList> before = dumpDatabase();
    // A reason of blanks alone counts as empty, just like a missing one.
    for (const QString& reason : {QString(), QStringLiteral("   ")}) {
        try {
            remove(kS1, reason);
            ADD_FAILURE() << "not refused";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), "删除原因不能为空！");
        }
    }
    EXPECT_EQ(dumpDatabase(), before);
    EXPECT_EQ(DeletionTextsOf(CustomerSide(), kS1).title, "即将删除零售销售单：");
    // No collection was posted in this test, so the title follows from the number itself.
    EXPECT_EQ(DeletionTextsOf(CustomerSide(), "KF240320010001").title, "即将删除销售收款单：");
}

TEST_F(DeletionTest, PostingCollectionDeletionAtExactDecimals) {
    // 3 x 12.3456 is 37.0368, less 10.1234 received leaves 26.9134 owed. All four decimals must
    // survive each step, there and back.
    postSale(kS1, seed::kGoodsA, 12.3456, 3, 10.1234);
    EXPECT_EQ(lwje(), "26.9134");
    // Collects exactly what OwedAmount reports, so no choice is needed and the bill closes.
    collect(kS1, OwedAmount(CustomerSide(), seed::kCustomer, kS1));
    EXPECT_EQ(lwje(), "0");
    EXPECT_EQ(sfje(kS1), "37.0368");
    EXPECT_BOOKS_BALANCED();
    // The collection goes first, as the sale can't be deleted while one stands on it. Bill and
    // cash return to the 10.1234 paid at the sale.
    remove("KF240320010001");
    EXPECT_EQ(lwje(), "26.9134");
    EXPECT_EQ(sfje(kS1), "10.1234");
    EXPECT_EQ(cash(), "10.1234");
    EXPECT_BOOKS_BALANCED();
    remove(kS1);
    EXPECT_EQ(lwje(), "0");
    EXPECT_EQ(cash(), "0");
    EXPECT_EQ(figures(), QStringList({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
