/*
 * Checks what a payment to a supplier leaves in the books. Receipts are posted through the
 * fixture, a payment goes through PostCollection with the supplier side, and the helpers read the
 * receipts, payment rows, allocations, balance and purchase figures back as text to compare. A
 * table covers payments for one receipt and payments spread over the open ones, with each way of
 * treating a difference. The other tests cover notes and log, refusals that must leave the
 * database untouched, and when a spread write-off is allowed.
 */
#include <QStringList>
#include <functional>

#include "collection_logic.h"
#include "globals.h"
#include "payables_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// The readers join columns with slashes or bars, so that a whole row fits into one literal of the
// case table. A row that does not exist reads as an empty text, which the cases without receipts
// rely on.
class PaymentTest : public PayablesTest {
protected:
    // Two receipts on credit: R1 owes 100 (the lower number), R2 owes 50; ghs_lwje -150.
    static void twoOpenReceipts() {
        // Nothing is paid and the default choice "qk" leaves it all owed: 10 x 10 = 100 here and
        // 10 x 5 = 50 for R2.
        postReceipt(kR1, seed::kGoodsA, 10, 10, 0);
        postReceipt(kR2, seed::kGoodsB, 10, 5, 0);
    }
    // Payable, paid and written off, in that order. R1 of 100 paid with 60 and the rest written
    // off reads "60/60/40": the write-off lowers the payable as well.
    static QString bill(const QString& no) {
        return rowOf("select j_yfje,j_sfje,j_yhje from jxc_jhd where j_sn=?", {no})
            .join(QLatin1Char('/'));
    }
    // Sorted by payment number, not by time of posting: in the last table case the payment
    // numbered 1 is listed before number 9, which was posted first.
    static QStringList payRows() {
        QStringList out;
        QSqlQuery& q =
            OpenSelect("select gf_fkje,gf_je,gl_djh,gf_note from jxc_ghsfk order by gf_sn");
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(ValueText(q.value(0)), ValueText(q.value(1)), ValueText(q.value(2)),
                            ValueText(q.value(3)));
        // OpenSelect hands out a reference to a query it keeps, so the statement is finished once
        // its rows are copied.
        q.finish();
        return out;
    }
    // Sorted by id, the order of writing, so that a spread payment shows which receipt was served
    // first.
    static QStringList allocations() {
        QStringList out;
        QSqlQuery& q = OpenSelect("select gl_djh,fk_je from jxc_fkmx order by id");
        while (q.next()) out << ValueText(q.value(0)) + QLatin1Char(':') + ValueText(q.value(1));
        q.finish();
        return out;
    }
    // The receipt day's purchase amount and the month's stock value and purchase amount.
    static QString figures() {
        // The day's row and the month's row are joined into one text: the two receipts give
        // "150/150/150", and a set without purchases gives an empty text.
        return (rowOf("select yy_cgje from jxc_tempyyfx where yy_rq=?", {kReceiptDate}) +
                rowOf("select js_zje,js_cgje from jxc_kcjs where js_rq='2024-03' and ck_sn=?",
                      {seed::kWarehouse}))
            .join(QLatin1Char('/'));
    }
};

struct PayCase {
    const char* name;
    std::function<void()> before;  // the receipts (and earlier payments) of the case
    const char* bill;              // "R1" or "" (spread)
    double amount;
    // What happens to the difference: "yfk" takes it from the prepayment, "yh" writes it off, "qk"
    // leaves it owed, and "" is for payments that need no choice.
    const char* choice;
    const char* r1;  // j_yfje/j_sfje/j_yhje of R1 afterwards ("" when not posted)
    const char* r2;
    // The balance is negative while we owe. From -150, paying 150 on R1 gives 0: the 50 still owed
    // on R2 is offset by 50 paid in advance.
    const char* lwje;
    // gf_fkje is the change in the advance. Paying 150 on R1's 100 gives 50|150. With "yfk", 60 in
    // money plus 40 of prepayment give 0|100 for the receipt and a second row -40|0 for the
    // advance used.
    QStringList pays;  // gf_fkje|gf_je|gl_djh|gf_note, by number
    QStringList allocs;
    const char* figures;  // yy_cgje/js_zje/js_cgje of the receipts' day and month
};

// Runs each case on its own set of books and compares every table a payment touches, then checks
// the balance against the open items and the journal against the money paid.
TEST_F(PaymentTest, PaymentsTable) {
    auto receipts = [] { twoOpenReceipts(); };
    // A spread of 120 closes R1 with 100 and puts 20 on R2. Under "qk" the other 30 stay owed;
    // under "yh" they are written off, so R2 reads "20/20/30" and the balance is 0. The purchase
    // figures stay at 150 in that case, while a write-off of 40 on a single bill brings them down
    // to 110.
    const PayCase cases[] = {
        {"one bill, exact",
         receipts,
         "R1",
         100,
         "",
         "100/100/0",
         "50/0/0",
         "-50",
         {"0|100|" + kR1 + "|为采购单" + kR1 + "付款100元"},
         {kR1 + ":100"},
         "150/150/150"},
        {"one bill, over: the rest is paid in advance",
         receipts,
         "R1",
         150,
         "",
         "100/100/0",
         "50/0/0",
         "0",
         {"50|150|" + kR1 + "|为采购单" + kR1 + "付款100元"},
         {kR1 + ":100"},
         "150/150/150"},
        {"one bill, from the prepayment: the pair of rows",
         receipts,
         "R1",
         60,
         "yfk",
         "100/100/0",
         "50/0/0",
         "-90",
         {"0|100|" + kR1 + "|为采购单" + kR1 + "付款100元",
          "-40|0|" + kR1 + "|" + kR1 + "从预付款中支付40元"},
         {kR1 + ":100"},
         "150/150/150"},
        {"one bill, written off: the receipt's day and month figures fall",
         receipts,
         "R1",
         60,
         "yh",
         "60/60/40",
         "50/0/0",
         "-50",
         {"0|60|" + kR1 + "|为采购单" + kR1 + "付款60元"},
         {kR1 + ":60"},
         "110/110/110"},
        {"one bill, owing",
         receipts,
         "R1",
         60,
         "qk",
         "100/60/0",
         "50/0/0",
         "-90",
         {"0|60|" + kR1 + "|为采购单" + kR1 + "付款60元"},
         {kR1 + ":60"},
         "150/150/150"},
        {"spread, partial owing: lowest number first",
         receipts,
         "",
         120,
         "qk",
         "100/100/0",
         "50/20/0",
         "-30",
         {"0|120||采购单合计付款120元"},
         {kR1 + ":100", kR2 + ":20"},
         "150/150/150"},
        {"spread, written off: every receipt closed, no figure moves",
         receipts,
         "",
         120,
         "yh",
         "100/100/0",
         "20/20/30",
         "0",
         {"0|120||采购单合计付款120元"},
         {kR1 + ":100", kR2 + ":20"},
         "150/150/150"},
        {"spread, over with leftover",
         receipts,
         "",
         200,
         "",
         "100/100/0",
         "50/50/0",
         "50",
         {"50|200||采购单合计付款200元"},
         {kR1 + ":100", kR2 + ":50"},
         "150/150/150"},
        {"spread, nothing owed: the whole amount is left, the note kept",
         [] {},
         "",
         50,
         "",
         "",
         "",
         "50",
         {"50|50||采购单合计付款50元"},
         {},
         ""},
        {"spread, the supplier owes us: the whole amount is left, no note",
         [] { pay({}, 50, {}, 9); },
         "",
         30,
         "",
         "",
         "",
         "80",
         {"30|30||", "50|50||采购单合计付款50元"},
         {},
         ""},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the same receipt and payment numbers, so each needs fresh books, and its
        // receipts have to be posted inside this call.
        onFreshSet([&] {
            c.before();
            // An empty bill number is what makes the payment a spread one.
            const QString billNo = QString::fromLatin1(c.bill) == "R1" ? kR1 : QString();
            // The default sequence 1 gives the number kG1, by which the journal row is looked up
            // below. The earlier payment of the last case uses 9 to stay apart from it.
            pay(billNo, c.amount, QString::fromLatin1(c.choice));
            EXPECT_EQ(bill(kR1), QString::fromUtf8(c.r1));
            EXPECT_EQ(bill(kR2), QString::fromUtf8(c.r2));
            EXPECT_EQ(lwje(), QString::fromLatin1(c.lwje));
            EXPECT_EQ(payRows(), c.pays);
            EXPECT_EQ(allocations(), c.allocs);
            EXPECT_EQ(figures(), QString::fromLatin1(c.figures));
            // The supplier invariant: what we owe is the sum of the open items.
            EXPECT_EQ(MoneyText(-lwje().toDouble()), MoneyText(openItems()));
            // The money journal and the account: the amount paid out; a spread payment
            // names the warehouse of the account window's row as a one-bill payment does.
            EXPECT_EQ(
                rowOf("select xj_rq,xj_dlx,xj_je,ghs_sn,ghs_name,ck_name,xj_kmmc from jxc_xjyh "
                      "where gl_djh=?",
                      {kG1}),
                QStringList({kPayDate, "付款单付款", MoneyText(-c.amount), seed::kSupplier,
                             seed::kSupplierName, seed::kWarehouseName, "现金"}));
            EXPECT_BOOKS_BALANCED();
        });
    }
}

// 33.3333 x 3 = 99.9999: the amount must keep its four decimals from the receipt to the log and
// still close the receipt to exactly 0.
TEST_F(PaymentTest, NotesAppendedLogWrittenAndFourDecimalsCloseTheReceipt) {
    postReceipt(kR1, seed::kGoodsA, 33.3333, 3, 0);
    // A note already on the receipt shows that the payment's text is appended to it and does not
    // replace it.
    ExecSql("update jxc_jhd set j_note='到货，已验收' where j_sn=?", {kR1});
    const double owed = OwedAmount(SupplierSide(), seed::kSupplier, kR1);
    EXPECT_EQ(MoneyText(owed), "99.9999");
    // Paying exactly what is owed leaves no difference, so the payment below can go without a
    // choice.
    EXPECT_FALSE(NeedsDifferenceChoice(owed, owed));
    pay(kR1, owed);
    EXPECT_EQ(bill(kR1), "99.9999/99.9999/0");
    EXPECT_EQ(lwje(), "0");
    EXPECT_EQ(GetFirstValue("select j_note from jxc_jhd where j_sn=?", {kR1}),
              "到货，已验收2024-03-20:" + kG1 + "付款99.9999元");
    EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
              "供货商付款单" + kG1 + "，付款金额：99.9999元");
    // The payment row carries the day of posting, while the receipt's note above carries the
    // payment's own date, 2024-03-20.
    EXPECT_EQ(GetFirstValue("select gf_fkrq from jxc_ghsfk"), today());
    EXPECT_EQ(openItems(), 0);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(PaymentTest, RefusalsWriteNothing) {
    twoOpenReceipts();
    struct Refused {
        const char* name;
        // Spoils a payment that would otherwise be accepted, 100 for R1 which owes 100, so that
        // the refusal comes from this change.
        std::function<void(CollectionInput&)> change;
        const char* text;
    };
    const Refused cases[] = {
        {"no handler", [](CollectionInput& in) { in.userSn.clear(); }, "请选择经办人！"},
        {"zero while owed", [](CollectionInput& in) { in.amount = 0; }, "付款金额不能为负数！"},
        {"negative for one bill", [](CollectionInput& in) { in.amount = -5; },
         "付款金额不能为负数！"},
        {"zero spread while owed",
         [](CollectionInput& in) {
             in.billNo.clear();
             in.amount = 0;
         },
         "付款金额不能为负数！"},
        {"a difference without a choice", [](CollectionInput& in) { in.amount = 60; },
         "请选择差额的处理方式！"},
        {"a receipt gone meanwhile", [](CollectionInput& in) { in.billNo = "CJ240315019999"; },
         "该单据已经被删除！"},
    };
    // One dump serves all cases: as no refusal may write anything, every case must find and leave
    // the same database.
    const QMap<QString, QStringList> before = dumpDatabase();
    for (const Refused& r : cases) {
        SCOPED_TRACE(r.name);
        CollectionInput in = payment(kR1, 100);
        r.change(in);
        // The same text must come from the check made beforehand and from the posting itself,
        // which throws it as a DbError.
        EXPECT_EQ(CollectionRefusal(SupplierSide(), in), QString::fromUtf8(r.text));
        try {
            PostCollection(SupplierSide(), in);
            ADD_FAILURE() << "not refused";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(r.text));
        }
        // Compared after the posting attempt, so that rows written before the refusal would show
        // up here.
        EXPECT_EQ(dumpDatabase(), before);
    }
}

TEST_F(PaymentTest, SpreadWriteOffRefusedOnceTheSupplierHasAReturnOrPayment) {
    twoOpenReceipts();
    EXPECT_TRUE(SpreadWriteOffAllowed(SupplierSide(), seed::kSupplier));
    // A payment of 10 on R1 is enough: 140 is still owed, but the supplier now has a payment, and
    // a spread write-off is no longer offered.
    pay(kR1, 10, "qk");
    EXPECT_FALSE(SpreadWriteOffAllowed(SupplierSide(), seed::kSupplier));
    // The choice "yh" is given, yet the answer is the same as for no choice at all. Sequence 2
    // keeps the number apart from the payment already posted.
    EXPECT_EQ(CollectionRefusal(SupplierSide(), payment({}, 20, "yh", 2)),
              "请选择差额的处理方式！");
    // The captions come in the order prepayment, write-off, owing, and show the amount without
    // trailing zeros.
    EXPECT_EQ(DifferenceCaptions(SupplierSide(), 40.5),
              QStringList({"从我方预付款中扣除40.5元", "该单据对我方欠款40.5元进行核销",
                           "该单据我方欠款40.5元"}));
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
