/*
 * Checks what posting a collection does to the customer's bills, payment rows, allocations,
 * balance, money journal and day profit, and which inputs it refuses. Most tests post two open
 * sales, collect, and compare the tables, read back as short strings, with the expected text. An
 * empty bill number spreads the amount over the open bills; a given one credits that bill alone.
 * The choice code settles a shortfall: "yfk" takes it from the prepayment, "yh" writes it off and
 * "qk" leaves it owed.
 */
#include "collection_logic.h"

#include <QStringList>
#include <functional>

#include "accounts_fixture.h"
#include "globals.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class CollectionTest : public AccountsTest {
protected:
    // Two sales on credit: S1 owes 100 (the lower number), S2 owes 50; kh_lwje 150.
    static void twoOpenSales() {
        postSale(kS1, seed::kGoodsA, 10, 10, 0);
        postSale(kS2, seed::kGoodsB, 10, 5, 0);
    }
    static QString bill(const QString& no) {
        // Gives due/paid/written off, as in "100/60/0". A bill that was not posted gives an empty
        // string, which the cases without sales expect.
        return rowOf("select ls_yfje,ls_sfje,ls_yhje from jxc_lsxsd where gl_djh=?", {no})
            .join(QLatin1Char('/'));
    }
    static QStringList payRows() {
        QStringList out;
        // Sorted by payment number, not by time of posting: in the refund case the earlier credit
        // has seq 9, so its row follows that of the later refund with seq 1. The text takes the
        // first four columns.
        QSqlQuery& q = OpenSelect(
            "select kf_fkje,kf_je,gl_djh,kf_note,kf_fkfs,u_sn,a_name,kh_sn from jxc_khfk order by "
            "kf_sn");
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(ValueText(q.value(0)), ValueText(q.value(1)), ValueText(q.value(2)),
                            ValueText(q.value(3)));
        q.finish();
        return out;
    }
    // "bill:credited", and "+written off" where the allocation wrote a part of the bill off.
    static QStringList allocations() {
        QStringList out;
        // Sorted by id, so that the expected lists also fix the order in which the bills were
        // credited.
        QSqlQuery& q =
            OpenSelect("select fk_sn,gl_djh,fk_je,fk_lx,fk_yhje from jxc_fkmx order by id");
        while (q.next())
            out << ValueText(q.value(1)) + QLatin1Char(':') + ValueText(q.value(2)) +
                       (q.value(4).toDouble() != 0 ? "+" + ValueText(q.value(4)) : QString());
        q.finish();
        return out;
    }
};

struct CollectCase {
    const char* name;
    std::function<void()> before;  // the sales (and earlier collections) of the case
    const char* bill;              // "S1" or "" (spread)
    double amount;
    const char* choice;
    const char* s1;  // ls_yfje/ls_sfje/ls_yhje of S1 afterwards ("" when not posted)
    const char* s2;
    const char* lwje;
    QStringList pays;  // kf_fkje|kf_je|gl_djh|kf_note, by number
    QStringList allocs;
    const char* dayProfit;  // yy_xslr of the collection date ("" when no row)
};

// The number collection() makes with its default seq of 1. The table looks up the money journal by
// it, so an earlier collection within a case needs another seq, such as the 9 of the refund case.
const QString K1 = QStringLiteral("KF240320010001");

TEST_F(CollectionTest, CollectionsTable) {
    auto sales = [] { twoOpenSales(); };
    const QString today = AccountsTest::today();
    const QString usedNo =
        QStringLiteral("KF") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + "010001";
    // The balance falls by the money received plus any write-off. From 150, taking 60 on S1 with
    // "yfk" leaves 90 although the bill is closed, since only 60 came in; with "yh" it leaves 150
    // - 60 - 40 = 50 and the bill's due drops to 60. A spread 90 with "yh" gives S1 90+10 and S2
    // 0+50, so the day's profit is -60. The one-bill write-off expects no profit row on the
    // collection date.
    const CollectCase cases[] = {
        {"one bill, exact",
         sales,
         "S1",
         100,
         "",
         "100/100/0",
         "50/0/0",
         "50",
         {"0|100|" + kS1 + "|为销售单" + kS1 + "收款100元"},
         {kS1 + ":100"},
         ""},
        {"one bill, over: the rest is a credit",
         sales,
         "S1",
         150,
         "",
         "100/100/0",
         "50/0/0",
         "0",
         {"50|150|" + kS1 + "|为销售单" + kS1 + "收款100元"},
         {kS1 + ":100"},
         ""},
        {"one bill, from the prepayment",
         sales,
         "S1",
         60,
         "yfk",
         "100/100/0",
         "50/0/0",
         "90",
         {"0|100|" + kS1 + "|为销售单" + kS1 + "收款100元",
          "-40|0|" + kS1 + "|" + kS1 + "从预付款中支付40元"},
         {kS1 + ":100"},
         ""},
        {"one bill, written off",
         sales,
         "S1",
         60,
         "yh",
         "60/60/40",
         "50/0/0",
         "50",
         {"0|60|" + kS1 + "|为销售单" + kS1 + "收款60元"},
         {kS1 + ":60+40"},
         ""},
        {"one bill, owing",
         sales,
         "S1",
         60,
         "qk",
         "100/60/0",
         "50/0/0",
         "90",
         {"0|60|" + kS1 + "|为销售单" + kS1 + "收款60元"},
         {kS1 + ":60"},
         ""},
        {"spread, partial owing: lowest number first",
         sales,
         "",
         120,
         "qk",
         "100/100/0",
         "50/20/0",
         "30",
         {"0|120||销售单合计收款120元"},
         {kS1 + ":100", kS2 + ":20"},
         ""},
        {"spread, exact",
         sales,
         "",
         150,
         "",
         "100/100/0",
         "50/50/0",
         "0",
         {"0|150||销售单合计收款150元"},
         {kS1 + ":100", kS2 + ":50"},
         ""},
        {"spread, over with leftover",
         sales,
         "",
         200,
         "",
         "100/100/0",
         "50/50/0",
         "-50",
         {"50|200||销售单合计收款200元"},
         {kS1 + ":100", kS2 + ":50"},
         ""},
        {"spread, written off: every bill closed, the day's profit lowered",
         sales,
         "",
         120,
         "yh",
         "100/100/0",
         "20/20/30",
         "0",
         {"0|120||销售单合计收款120元"},
         {kS1 + ":100", kS2 + ":20+30"},
         "-30"},
        {"spread, the write-off alone closes a bill: its link is kept",
         [] { twoOpenSales(); },
         "",
         90,
         "yh",
         "90/90/10",
         "0/0/50",
         "0",
         {"0|90||销售单合计收款90元"},
         {kS1 + ":90+10", kS2 + ":0+50"},
         "-60"},
        {"spread, nothing owed", [] {}, "", 40, "", "", "", "-40", {"40|40||"}, {}, ""},
        {"spread, a refund of credit",
         [] { collect({}, 40, {}, 9); },
         "",
         -40,
         "",
         "",
         "",
         "0",
         {"-40|-40||", "40|40||"},
         {},
         ""},
    };
    for (const CollectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a fresh set, so the same bill and payment numbers can be used again and
        // no balance carries over.
        onFreshSet([&] {
            c.before();
            const BooksBaseline baseline = BooksBaseline::Take();
            (void)baseline;
            // Any text other than "S1" becomes an empty number, which asks for a spread
            // collection.
            const QString billNo = QString::fromLatin1(c.bill) == "S1" ? kS1 : QString();
            collect(billNo, c.amount, QString::fromLatin1(c.choice));
            EXPECT_EQ(bill(kS1), QString::fromUtf8(c.s1));
            EXPECT_EQ(bill(kS2), QString::fromUtf8(c.s2));
            EXPECT_EQ(lwje(), QString::fromLatin1(c.lwje));
            QStringList pays = c.pays;
            for (QString& p : pays) p.replace("USED", usedNo);
            EXPECT_EQ(payRows(), pays);
            EXPECT_EQ(allocations(), c.allocs);
            // With no row for the collection date the result is an empty string, which differs
            // from a row holding 0.
            EXPECT_EQ(
                GetFirstValue("select yy_xslr from jxc_tempyyfx where yy_rq=?", {kCollectDate}),
                QString::fromLatin1(c.dayProfit));
            // The money journal and the account hold the amount received.
            EXPECT_EQ(
                rowOf("select xj_rq,xj_dlx,xj_je,ghs_sn,ghs_name,xj_kmmc,a_name from jxc_xjyh "
                      "where gl_djh=?",
                      {K1}),
                QStringList({kCollectDate, "收款单收款", MoneyText(c.amount), seed::kCustomer,
                             seed::kCustomerName, "现金", "admin"}));
            EXPECT_BOOKS_BALANCED();
        });
    }
}

TEST_F(CollectionTest, NotesAreAppendedToTheStoredNoteAndTheLogLineIsWritten) {
    twoOpenSales();
    // Gives S1 a note of its own, while S2 keeps the one from saleOf; both must survive in front
    // of the appended fragment.
    ExecSql("update jxc_lsxsd set ls_note='送货，已电话联系' where gl_djh=?", {kS1});
    // The 120 splits into 100 for S1 and 20 for S2, and each bill's note names its own share,
    // while the log line names the whole amount.
    collect({}, 120, "qk");
    EXPECT_EQ(GetFirstValue("select ls_note from jxc_lsxsd where gl_djh=?", {kS1}),
              "送货，已电话联系2024-03-20:" + K1 + "收款100元");
    EXPECT_EQ(GetFirstValue("select ls_note from jxc_lsxsd where gl_djh=?", {kS2}),
              "送货2024-03-20:" + K1 + "收款20元");
    EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
              "客户付款单" + K1 + "，付款金额：120元");
    // The payment row is stamped with the real date, whereas the fragments in the notes carry the
    // collection date given in the input.
    EXPECT_EQ(GetFirstValue("select kf_fkrq from jxc_khfk"), today());
    EXPECT_BOOKS_BALANCED();
}

TEST_F(CollectionTest, OwingOneBillKeepsTheReminderDate) {
    twoOpenSales();
    // 30 of 100 leaves the bill open, so the reminder date that collection() fills in is stored in
    // ls_ckrq.
    collect(kS1, 30, "qk");
    EXPECT_EQ(GetFirstValue("select ls_ckrq from jxc_lsxsd where gl_djh=?", {kS1}), "2024-04-30");
    EXPECT_BOOKS_BALANCED();
}

TEST_F(CollectionTest, FourDecimalOwedCollectedExactlyClosesTheBill) {
    // 3 x 33.3333 owes 99.9999: the preset amount closes the bill, no choice asked.
    postSale(kS1, seed::kGoodsA, 33.3333, 3, 0);
    const double owed = OwedAmount(CustomerSide(), seed::kCustomer, kS1);
    // The text has to keep all four decimals; 100 or 99.99 would leave a difference when
    // collected.
    EXPECT_EQ(MoneyText(owed), "99.9999");
    EXPECT_FALSE(NeedsDifferenceChoice(owed, owed));
    collect(kS1, owed);
    EXPECT_EQ(bill(kS1), "99.9999/99.9999/0");
    EXPECT_EQ(lwje(), "0");
    EXPECT_EQ(payRows(), QStringList({"0|99.9999|" + kS1 + "|为销售单" + kS1 + "收款99.9999元"}));
    // Float noise is no open item: the customer now owes nothing and nothing is open.
    Params p;
    // OpenItemsSql fills p with the values its text needs, so the count around it must be run with
    // the same p.
    const QString sql = OpenItemsSql(CustomerSide(), &p, seed::kCustomer);
    EXPECT_EQ(GetFirstValue(QStringLiteral("select count(*) from (") + sql + ")", p), "0");
    EXPECT_BOOKS_BALANCED();
}

TEST_F(CollectionTest, RefusalsWriteNothing) {
    twoOpenSales();
    struct Refused {
        const char* name;
        std::function<void(CollectionInput&)> change;
        const char* text;
    };
    // Each change breaks one rule of an otherwise valid input. NaN needs a check of its own, since
    // each ordered comparison with it is false and a plain "not above 0" test could let it
    // through. "yfk" is accepted for one bill but refused once the bill number is empty.
    const Refused cases[] = {
        {"no handler", [](CollectionInput& in) { in.userSn.clear(); }, "请选择经办人！"},
        {"zero while owed", [](CollectionInput& in) { in.amount = 0; }, "收款金额必须大于0！"},
        {"negative while owed", [](CollectionInput& in) { in.amount = -5; }, "收款金额必须大于0！"},
        {"a difference without a choice", [](CollectionInput& in) { in.amount = 60; },
         "请选择差额的处理方式！"},
        {"prepayment in a spread collection",
         [](CollectionInput& in) {
             in.billNo.clear();
             in.amount = 60;
             in.choice = "yfk";
         },
         "请选择差额的处理方式！"},
        {"a bill gone meanwhile", [](CollectionInput& in) { in.billNo = "XS240315019999"; },
         "该单据已经被删除！"},
        {"not a number", [](CollectionInput& in) { in.amount = qQNaN(); }, "收款金额必须为数字！"},
    };
    // One snapshot serves all cases without a fresh set: as no refusal may write, the database
    // must still equal it after each of them.
    const QMap<QString, QStringList> before = dumpDatabase();
    for (const Refused& r : cases) {
        SCOPED_TRACE(r.name);
        // Starts from 100 on S1, exactly what the bill owes, so the refusal comes from the change
        // alone.
        CollectionInput in = collection(kS1, 100);
        r.change(in);
        // The check asked beforehand and the posting itself must refuse with the same text, so a
        // caller that skips the check is stopped too.
        EXPECT_EQ(CollectionRefusal(CustomerSide(), in), QString::fromUtf8(r.text));
        try {
            PostCollection(CustomerSide(), in);
            ADD_FAILURE() << "not refused";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(r.text));
        }
        EXPECT_EQ(dumpDatabase(), before);
    }
}

TEST_F(CollectionTest, SpreadWriteOffIsRefusedOnceTheCustomerHasACollectionRow) {
    twoOpenSales();
    EXPECT_TRUE(SpreadWriteOffAllowed(CustomerSide(), seed::kCustomer));
    // A one-bill collection of 10 is enough to rule out the spread write-off for this customer,
    // although 140 is still owed.
    collect(kS1, 10, "qk");
    EXPECT_FALSE(SpreadWriteOffAllowed(CustomerSide(), seed::kCustomer));
    // Seq 2 gives an unused number, so the refusal concerns the choice and not a number already
    // taken.
    EXPECT_EQ(CollectionRefusal(CustomerSide(), collection({}, 20, "yh", 2)),
              "请选择差额的处理方式！");
    // The captions come in the order prepayment, write-off, owing, with the difference as plain
    // text: 40.5, not 40.50.
    EXPECT_EQ(DifferenceCaptions(CustomerSide(), 40.5),
              QStringList({"从客户预付款中扣除40.5元", "该单据对用客欠款40.5元进行核销",
                           "该单据客户欠款40.5元"}));
}

}  // namespace
