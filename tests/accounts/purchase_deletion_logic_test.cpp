/*
 * Posts receipts, returns and payments for one supplier, deletes one of them and compares the
 * books with expected figures. The fixture's small readers fetch stock, purchase figures and the
 * newest journal row as text, so expectations are plain strings. Two tables of cases drive most of
 * the work: one for deletions that go through, one for deletions that may be refused. Each case
 * runs on a fresh account set, where it first builds its documents, then names the one to delete,
 * asks for a refusal and calls the deletion. The last two tests cover texts, a blank reason and
 * amounts with four decimals.
 */
#include <QStringList>
#include <functional>

#include "deletion_logic.h"
#include "globals.h"
#include "payables_fixture.h"
#include "thxs_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// The default reason of remove(). The deletions table expects this same text at the end of the log
// note, so both must use the one constant.
const QString kReason = QStringLiteral("开错单");

class PurchaseDeletionTest : public PayablesTest {
protected:
    // A refused deletion surfaces here as a DbError carrying the refusal text, which the guard
    // tests catch.
    static void remove(const QString& number, const QString& reason = kReason) {
        DeleteDocument(SupplierSide(), number, reason);
    }
    // What the receipt counts as paid so far, including the part paid when it was posted.
    static QString sfje(const QString& no) {
        return GetFirstValue("select j_sfje from jxc_jhd where j_sn=?", {no});
    }
    // The purchase figures of the receipt day and month.
    static QStringList figures() {
        // Six values in a fixed order: quantity and amount of the day, then js_sl, js_zje, js_cgsl
        // and js_cgje of the month. The month is written out as 2024-03, so kReceiptDate has to
        // stay inside it for both halves to describe the same posting.
        return rowOf("select yy_cgsl,yy_cgje from jxc_tempyyfx where yy_rq=?", {kReceiptDate}) +
               rowOf(
                   "select js_sl,js_zje,js_cgsl,js_cgje from jxc_kcjs where js_rq='2024-03' and "
                   "ck_sn=?",
                   {seed::kWarehouse});
    }
    static QStringList stock(const QString& goods) {
        // Callers pick values by position: 0 is g_kc, 1 is the purchase counter g_cgpl, 2 is
        // kc_sl. A new column must go at the end or those indexes shift.
        return rowOf("select g_kc,g_cgpl from jxc_goods where g_sn=?", {goods}) +
               rowOf("select kc_sl,kc_xssl from jxc_kcsp where g_sn=?", {goods});
    }
    // The log's verb of the document's kind.
    static QString verb(const QString& number) {
        // Chosen by the number's prefix; whatever is neither CJ nor CT counts as a payment, which
        // covers the GF numbers, the opening payable row included.
        return number.startsWith("CJ")   ? QStringLiteral("删除进货单")
               : number.startsWith("CT") ? QStringLiteral("删除退货单")
                                         : QStringLiteral("删除付款单");
    }
    static QString lastJournal() {
        // The row with the highest id, joined by slashes: a deleted receipt of 10 pieces reads
        // -10/0/0/0/admin/ and the date.
        return rowOf(
                   "select t_cg,t_ct,t_xs,t_xt,a_name,t_rq from jxc_tempspbd order by id desc "
                   "limit 1")
            .join(QLatin1Char('/'));
    }
};

// One deletion and the state it must leave. The amounts are texts as the database gives them back,
// so "-2.5" and "-2.50" would differ.
struct DeleteCase {
    const char* name;
    // Runs on the fresh set and posts the documents the case needs.
    std::function<void()> before;
    // A function, not a plain text, because some numbers are known only once before() has run, as
    // with the prepayment-use row that is looked up in the table.
    std::function<QString()> number;  // what is deleted
    // The supplier's balance: below zero we owe him, above zero he owes us. Paying 30 in advance
    // gives 30, an unpaid receipt of 100 gives -100.
    const char* lwje;                 // afterwards
    const char* cash;
    std::function<void()> check;  // further assertions
};

// What figures() gives once the only receipt of the day and month is taken back, in the same order
// of six.
const QStringList kNoFigures = {"0", "0", "0", "0", "0", "0"};

TEST_F(PurchaseDeletionTest, DeletionsTable) {
    // Only t_cg is filled for a deleted receipt; %1 takes the quantity with its minus sign. The
    // date is the day of the deletion, not that of the receipt.
    const QString cg = QStringLiteral("%1/0/0/0/admin/") +
                       QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const DeleteCase cases[] = {
        {"receipt on credit: stock, counter, journal and figures back",
         [] { postReceipt(kR1, seed::kGoodsA, 10, 10, 30); }, [] { return kR1; }, "0", "0",
         [&] {
             EXPECT_EQ(figures(), kNoFigures);
             // Positions 0 and 2 are the goods item's total and its stock row; both must drop by
             // the 10 received.
             EXPECT_EQ(stock(seed::kGoodsA)[0], "0");
             EXPECT_EQ(stock(seed::kGoodsA)[2], "0");
             EXPECT_EQ(lastJournal(), cg.arg("-10"));
             // The counts carry no condition, so they hold only because the fresh set starts with
             // these tables empty.
             for (const char* t : {"jxc_jhd", "jxc_jhsp", "jxc_goodslist", "jxc_xjyh"})
                 EXPECT_EQ(
                     GetFirstValue(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))),
                     "0")
                     << t;
         }},
        {"receipt of a fraction: the journal takes back exactly 2.5",
         [] { postReceipt(kR1, seed::kGoodsA, 10, 2.5, 0); }, [] { return kR1; }, "0", "0",
         [&] {
             // A quantity cut to a whole number on its way to the journal would show here as -2 or
             // -3.
             EXPECT_EQ(lastJournal(), cg.arg("-2.5"));
             EXPECT_EQ(figures(), kNoFigures);
         }},
        {"receipt with a prepayment-use row",
         [] {
             pay({}, 30, {}, 9);  // paid in advance: the supplier owes us 30
             // The receipt comes to 100: 70 is paid now and the other 30 is drawn from the
             // advance. Deleting it must free that 30 again, hence a balance of 30 and cash of
             // -30.
             postReceipt(kR1, seed::kGoodsA, 10, 10, 70, "yfk");
         },
         [] { return kR1; }, "30", "-30",
         [] {
             // The advance itself was paid without a receipt number, so it does not count here and
             // stays on the books.
             EXPECT_EQ(GetFirstValue("select count(*) from jxc_ghsfk where gl_djh=?", {kR1}), "0");
         }},
        {"receipt with a discount line: the month's stock value back by the discount too",
         [] { postReceipt(kR1, seed::kGoodsA, 10, 10, 80, "yh"); }, [] { return kR1; }, "0", "0",
         [] {
             // Goods of 100 settled with 80 leave a discount of 20. The figures reach zero only if
             // both the 100 and the 20 are reversed.
             EXPECT_EQ(figures(), kNoFigures);
             // The discount line is stored under goods number 00000000, which must get neither a
             // journal row nor a stock row.
             EXPECT_EQ(GetFirstValue("select count(*) from jxc_tempspbd where g_sn='00000000'"),
                       "0");
             EXPECT_EQ(GetFirstValue("select count(*) from jxc_kcsp where g_sn='00000000'"), "0");
         }},
        {"purchase return: what its posting took comes back",
         [] {
             postReceipt(kR1, seed::kGoodsA, 10, 10, 100);
             // Takes 4 of the 10 pieces back to the supplier, so stock stands at 6 until the
             // deletion restores it to 10.
             postReturn(seed::kGoodsA, 10, 4, 25);
         },
         [] { return kCt1; }, "0", "-100",
         [&] {
             // The receipt's own 10 pieces and 100 in all three pairs: nothing of the return may
             // be left in them.
             EXPECT_EQ(figures(), QStringList({"10", "100", "10", "100", "10", "100"}));
             EXPECT_EQ(stock(seed::kGoodsA)[0], "10");
             EXPECT_EQ(stock(seed::kGoodsA)[2], "10");
             // The reversal stands in the second column, t_ct, with t_cg at 0.
             EXPECT_EQ(lastJournal(), QStringLiteral("0/-4/0/0/admin/") + today());
             for (const char* t : {"jxc_thd", "jxc_thsp"})
                 EXPECT_EQ(
                     GetFirstValue(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))),
                     "0")
                     << t;
         }},
        {"one-bill payment with leftover",
         [] {
             postReceipt(kR1, seed::kGoodsA, 10, 10, 0);
             // Of the 150 paid, 100 settles the receipt and 50 is left over. Deleting the payment
             // gives back both parts, so the balance is -100 and cash is 0.
             pay(kR1, 150);
         },
         [] { return kG1; }, "-100", "0",
         [] {
             EXPECT_EQ(sfje(kR1), "0");
             // The note is added to, not rewritten: the payment's fragment stays and the deletion
             // is appended with today's date. It names the 100 allocated to this receipt, not the
             // 150 paid.
             EXPECT_EQ(GetFirstValue("select j_note from jxc_jhd where j_sn=?", {kR1}),
                       "到货2024-03-20:" + kG1 + "付款100元" + today() + "删除付款单共计100元");
             EXPECT_EQ(GetFirstValue("select count(*) from jxc_fkmx"), "0");
         }},
        {"one of two payments: the typed note and the other's fragment stay",
         [] {
             postReceipt(kR1, seed::kGoodsA, 10, 10, 0);
             // Overwrites the note before the payments append to it, so that the typed text comes
             // first.
             ExecSql("update jxc_jhd set j_note='送货上门' where j_sn=?", {kR1});
             // The last argument numbers the payment: 1 and 2 give GF240320010001 and
             // GF240320010002.
             pay(kR1, 30, "qk", 1);
             pay(kR1, 20, "qk", 2);
         },
         [] { return QStringLiteral("GF240320010002"); }, "-70", "-30",
         [] {
             // 30 and 20 were paid; without the second payment 30 remains, and 70 of the 100 is
             // owed.
             EXPECT_EQ(sfje(kR1), "30");
             EXPECT_EQ(GetFirstValue("select j_note from jxc_jhd where j_sn=?", {kR1}),
                       "送货上门2024-03-20:GF240320010001付款30元2024-03-20:GF240320010002付款"
                       "20元" +
                           today() + "删除付款单共计20元");
             EXPECT_EQ(GetFirstValue("select count(*) from jxc_fkmx"), "1");
         }},
        {"spread payment with leftover: every allocation undone",
         [] {
             postReceipt(kR1, seed::kGoodsA, 10, 10, 0);
             postReceipt(kR2, seed::kGoodsB, 10, 5, 0);
             // Receipts of 100 and 50 take 150 of the 200. Undoing it brings back the full debt of
             // 150 and cash of 0.
             pay({}, 200);
         },
         [] { return kG1; }, "-150", "0",
         [] {
             EXPECT_EQ(sfje(kR1), "0");
             EXPECT_EQ(sfje(kR2), "0");
             EXPECT_EQ(GetFirstValue("select count(*) from jxc_fkmx"), "0");
             EXPECT_EQ(GetFirstValue("select count(*) from jxc_ghsfk"), "0");
             EXPECT_EQ(GetFirstValue("select count(*) from jxc_xjyh where gl_djh=?", {kG1}), "0");
         }},
        {"prepayment-use row: the receipt owes again, the balance stays",
         [] {
             pay({}, 30, {}, 9);
             postReceipt(kR1, seed::kGoodsA, 10, 10, 0);
             // Adds 60 in cash and a use row for the 30 paid ahead, so the receipt counts 90 as
             // paid. Deleting the use row leaves 60 paid and 40 open; less the free advance of 30
             // that is the same -10 as before.
             pay(kR1, 60, "yfk");
         },
         [] {
             return GetFirstValue("select gf_sn from jxc_ghsfk where gf_je=0 and gl_djh=?", {kR1});
         },
         "-10", "-90", [] { EXPECT_EQ(sfje(kR1), "60"); }},
        {"opening payable row",
         [] {
             // Written straight into the table, which does not move the supplier's balance, so the
             // next statement sets it to the matching -80. With gf_je at 0 the deletion must leave
             // cash alone.
             ExecSql(
                 "insert into jxc_ghsfk (gf_sn,gf_fkrq,gf_fkfs,gf_fkje,gf_je,ghs_sn) "
                 "values ('GF240101010001','2024-01-01','期初应付',-80,0,?)",
                 {seed::kSupplier});
             ExecSql("update jxc_ghsxx set ghs_lwje=-80 where ghs_sn=?", {seed::kSupplier});
         },
         [] { return QStringLiteral("GF240101010001"); }, "0", "0", [] {}},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        onFreshSet([&] {
            // Taken before the case posts anything, as the base for the purchase counter below.
            const QStringList goodsBefore = stock(seed::kGoodsA);
            c.before();
            // Must be read between before() and remove(): a lookup needs the row to exist, and the
            // deletion takes it away.
            const QString number = c.number();
            // A failure here leaves the lambda, so the rest of this case is skipped and the next
            // one still runs.
            ASSERT_EQ(DeletionRefusal(SupplierSide(), number), QString());
            remove(number);
            EXPECT_EQ(lwje(), QString::fromLatin1(c.lwje));
            EXPECT_EQ(cash(), QString::fromLatin1(c.cash));
            // The sign is turned because a debt is negative in the balance but positive among the
            // open items.
            EXPECT_EQ(MoneyText(-lwje().toDouble()), MoneyText(openItems()));
            EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
                      verb(number) + number + ",删除原因为：" + kReason);
            // A receipt deleted whole gives back its purchase counter.
            if (number == kR1) {
                EXPECT_EQ(stock(seed::kGoodsA).value(1), goodsBefore.value(1));
            }
            // A return deleted gives back the count its posting added: the receipt's stays.
            if (number == kCt1) {
                // Receipt and return each added 1 when posted; the return's goes, the receipt's
                // stays, so the result is one above the start.
                EXPECT_EQ(stock(seed::kGoodsA).value(1).toInt(), goodsBefore.value(1).toInt() + 1);
            }
            c.check();
            EXPECT_BOOKS_BALANCED();
        });
    }
}

TEST_F(PurchaseDeletionTest, GuardTable) {
    struct Guard {
        const char* name;
        std::function<void()> before;
        std::function<QString()> number;
        // An empty text means the deletion is allowed; such a case stops after the question and
        // deletes nothing.
        const char* refusal;
    };
    const Guard cases[] = {
        {"paid for the receipt",
         [] {
             postReceipt(kR1, seed::kGoodsA, 10, 10, 0);
             pay(kR1, 40, "qk");
         },
         [] { return kR1; }, "不允许删除！该单据已经包含付款单据！"},
        {"allocated by a spread payment",
         [] {
             postReceipt(kR1, seed::kGoodsA, 10, 10, 0);
             // Paid without naming a receipt, yet part of it lands on this one, and that must
             // block the deletion just like a direct payment.
             pay({}, 40, "qk");
         },
         [] { return kR1; }, "不允许删除！该单据已经包含付款单据！"},
        {"untouched", [] { postReceipt(kR1, seed::kGoodsA, 10, 10, 0); }, [] { return kR1; }, ""},
        {"generated by a transfer sale",
         [] {
             const QString sale = QStringLiteral("XS240315010001");
             TransferLine line;
             line.goodsSn = seed::kGoodsA;
             line.price = 10;
             line.qty = 10;
             line.amount = 100;
             line.transferPrice = 8;
             line.ghsSn = seed::kSupplier;
             // The line goes in before the bill is filled, since SalesReceivable() below is given
             // nothing but the bill number.
             AddTransferLine(sale, line);
             SalesBill b;
             b.billNo = sale;
             b.khSn = seed::kCustomer;
             b.khName = seed::kCustomerName;
             b.ckSn = seed::kWarehouse;
             b.ckName = seed::kWarehouseName;
             b.date = kReceiptDate;
             b.receivable = SalesReceivable(sale);
             b.received = 0;
             b.userSn = seed::kHandler;
             b.userName = seed::kSalesHandlerName;
             b.account = seed::kAccount;
             b.choice = QStringLiteral("qk");
             // Posting the sale also creates a purchase receipt, marked j_dhbz=1; the case finds
             // its number by that mark.
             PostTransferSale(b);
         },
         [] { return GetFirstValue("select j_sn from jxc_jhd where j_dhbz=1"); },
         "该单据是调货销售生成的进货单，请在“调货销售”窗口中删除！"},
        {"already deleted",
         [] {
             postReceipt(kR1, seed::kGoodsA, 10, 10, 0);
             remove(kR1);
         },
         [] { return kR1; }, "该单据已经被删除！"},
        {"return already deleted", [] {}, [] { return kCt1; }, "该单据已经被删除！"},
        {"payment already deleted", [] {}, [] { return kG1; }, "该单据已经被删除！"},
    };
    for (const Guard& g : cases) {
        SCOPED_TRACE(g.name);
        onFreshSet([&] {
            g.before();
            const QString number = g.number();
            // Catches a setup that produced no document, which would otherwise test the refusal of
            // an empty number.
            ASSERT_FALSE(number.isEmpty());
            EXPECT_EQ(DeletionRefusal(SupplierSide(), number), QString::fromUtf8(g.refusal));
            if (*g.refusal) {
                // The whole database is compared, so a refused deletion may not leave even a log
                // row behind.
                const QMap<QString, QStringList> before = dumpDatabase();
                try {
                    remove(number);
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

TEST_F(PurchaseDeletionTest, TextsAndBlankReason) {
    postReceipt(kR1, seed::kGoodsA, 10, 10, 0);
    const QMap<QString, QStringList> before = dumpDatabase();
    try {
        // Two spaces instead of an empty text: a reason made of blanks must count as missing.
        remove(kR1, "  ");
        ADD_FAILURE() << "not refused";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "删除原因不能为空！");
    }
    EXPECT_EQ(dumpDatabase(), before);
    EXPECT_EQ(DeletionTextsOf(SupplierSide(), kR1).title, "即将删除采购进货单：");
    // No return or payment has been posted in this test, so the texts must follow from the number
    // alone.
    EXPECT_EQ(DeletionTextsOf(SupplierSide(), kCt1).hint,
              "(说明：删除该单后库存将增加，原退货操作将撤销！)");
    EXPECT_EQ(DeletionTextsOf(SupplierSide(), kG1).title, "即将删除采购付款单：");
}

TEST_F(PurchaseDeletionTest, ReceiptPaymentDeletionAtExactDecimals) {
    // 3 pieces at 12.3456 make 37.0368; less the 10.1234 paid at once, 26.9134 is owed.
    postReceipt(kR1, seed::kGoodsA, 12.3456, 3, 10.1234);
    EXPECT_EQ(lwje(), "-26.9134");
    pay(kR1, OwedAmount(SupplierSide(), seed::kSupplier, kR1));
    EXPECT_EQ(lwje(), "0");
    EXPECT_EQ(sfje(kR1), "37.0368");
    EXPECT_BOOKS_BALANCED();
    // The payment has to go first, because a receipt that carries a payment is refused.
    remove(kG1);
    EXPECT_EQ(lwje(), "-26.9134");
    // Back to the part paid at posting, not to 0.
    EXPECT_EQ(sfje(kR1), "10.1234");
    EXPECT_EQ(cash(), "-10.1234");
    EXPECT_BOOKS_BALANCED();
    remove(kR1);
    EXPECT_EQ(lwje(), "0");
    EXPECT_EQ(cash(), "0");
    EXPECT_EQ(figures(), kNoFigures);
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
