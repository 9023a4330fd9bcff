// The account summary of all partners: its open amount against the open items over a
// table of partners, its filters, the quick goods reminder and the reminder dialogs' rows.

#include "zmhz_logic.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "bill_kind_logic.h"
#include "bill_lines_logic.h"
#include "cgjh_logic.h"
#include "cgth_logic.h"
#include "collection_logic.h"
#include "globals.h"
#include "partner_kind.h"
#include "partner_logic.h"
#include "posting_fixture.h"
#include "sjtxgl_logic.h"
#include "spxs_logic.h"
#include "xsth_logic.h"

namespace jxc::test {
namespace {

// Bills are dated before the collections and payments, which money() dates 2024-03-20.
const QString kDate = QStringLiteral("2024-03-15");

// One partner's line of the summary. dsort is 1 for a supplier and 2 for a customer. In the cases
// below the amounts satisfy wfje = yfje - sfje - yhje: what is due, less what was paid, less what
// was written off.
struct SummaryRow {
    QString code, name, type, region;
    int forbid = 0;
    double yfje = 0, sfje = 0, yhje = 0, wfje = 0;
    int dsort = 0;
};

// Every row of a statement as its cells joined by "|".
QStringList rows(const QString& sql, const Params& params = {}) {
    QStringList out;
    QSqlQuery& q = OpenSelect(sql, params);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) cells << ValueText(q.value(i));
        out << cells.join(QLatin1Char('|'));
    }
    // The cells have been copied to text by now, so the query can give up its result before
    // another statement runs.
    q.finish();
    return out;
}

// The helpers post bills, returns and money through the program's own posting functions instead of
// inserting totals, so the summary is tested against data shaped as in use. Goods are sold at 10
// and bought at 5, which lets a test choose an amount through the quantity.
class ZmhzLogicTest : public PostingSeedTest {
protected:
    ZmhzLogicTest()
        : PostingSeedTest(seed::kSalesHandlerName,
                          {"jxc_lsxsd", "jxc_khfk", "jxc_jhd", "jxc_ghsfk", "jxc_tx"}) {}

    // ZmhzSql builds the statement from the filter and receives p for the values to bind. Columns
    // are read by name, so their order in the statement does not matter, but a renamed column has
    // to be renamed here too.
    static QList<SummaryRow> summary(const ZmhzFilter& f) {
        Params p;
        QList<SummaryRow> out;
        QSqlQuery& q = OpenSelect(ZmhzSql(f, &p), p);
        while (q.next()) {
            SummaryRow r;
            r.code = q.value(QStringLiteral("gksn")).toString();
            r.name = q.value(QStringLiteral("ghskh")).toString();
            r.type = q.value(QStringLiteral("lxname")).toString();
            r.region = q.value(QStringLiteral("zname")).toString();
            r.forbid = q.value(QStringLiteral("dforbid")).toInt();
            r.yfje = q.value(QStringLiteral("yfje")).toDouble();
            r.sfje = q.value(QStringLiteral("sfje")).toDouble();
            r.yhje = q.value(QStringLiteral("yhje")).toDouble();
            r.wfje = q.value(QStringLiteral("wfje")).toDouble();
            r.dsort = q.value(QStringLiteral("dsort")).toInt();
            out << r;
        }
        q.finish();
        return out;
    }
    // Puts the kind's digit before the code, because both kinds use the same codes: 100001 gives
    // 1100001 as a supplier and 2100001 as a customer. The order of the summary is kept, so
    // comparisons check the sorting as well.
    static QStringList codes(const ZmhzFilter& f) {
        QStringList out;
        for (const SummaryRow& r : summary(f)) out << QString::number(r.dsort) + r.code;
        return out;
    }
    // Barred partners are included, so a missing row means the summary really lacks it. Kind and
    // code are both compared since a code alone can belong to a customer and a supplier. When
    // nothing matches, the failure is recorded and a row of zeros is returned, which lets the test
    // go on.
    static SummaryRow rowOf(int dsort, const QString& code) {
        ZmhzFilter all;
        all.showBarred = true;
        for (const SummaryRow& r : summary(all))
            if (r.dsort == dsort && r.code == code) return r;
        ADD_FAILURE() << "no summary row " << dsort << " " << code.toStdString();
        return {};
    }
    // The reference figure for wfje, reached by a different route: it adds up the partner's
    // individual open items. With no items the sum is null and coalesce turns it into 0; rounding
    // removes the residue of adding doubles.
    static double openItems(const AccountSide& side, const QString& code) {
        Params p;
        const QString sql = OpenItemsSql(side, &p, code);
        return RoundMoney(
            GetFirstValue(
                QStringLiteral("select coalesce(sum(wfje),0) from (") + sql + QLatin1Char(')'), p)
                .toDouble());
    }

    // Returns the code assigned by AddPartner. The opening balance is entered as a positive amount
    // for both kinds: for a customer it is owed to us, for a supplier we owe it.
    static QString addPartner(const PartnerKind& kind, const QString& name, const QString& type,
                              const QString& region, double opening = 0, bool forbid = false) {
        PartnerInput in;
        in.name = name;
        in.type = type;
        in.region = region;
        in.balance = opening;
        in.forbid = forbid;
        QString code;
        EXPECT_EQ(AddPartner(kind, in, &code), PartnerSaveResult::Saved);
        return code;
    }

    static void sale(const QString& kh, const QString& no, double qty, double received,
                     const QString& choice = QStringLiteral("qk")) {
        // The line has to be stored before SalesReceivable is called, since that takes just the
        // bill number to work out the amount. A quantity of 10 at price 10 makes 100 receivable.
        AddBillLine(SalesBillKind(), no, seed::kGoodsA, 10, 1, qty);
        SalesBill b;
        b.billNo = no;
        b.khSn = kh;
        b.ckSn = seed::kWarehouse;
        b.ckName = seed::kWarehouseName;
        b.date = kDate;
        b.receivable = SalesReceivable(no);
        b.received = received;
        b.userSn = seed::kHandler;
        b.userName = seed::kSalesHandlerName;
        b.account = seed::kAccount;
        // A choice is passed only when a difference remains, compared after rounding. With 60
        // received of 100, "qk" leaves 40 open while "yh" writes the 40 off; with 70 of 70 the
        // choice is empty.
        b.choice = RoundMoney(received) == RoundMoney(b.receivable) ? QString() : choice;
        PostSale(b);
    }
    // The refund is the part paid back at once, and the rest reduces what the customer owes. A
    // quantity of 2 with no refund takes 20 off the debt.
    static void customerReturn(const QString& kh, const QString& no, double qty, double refund) {
        AddBillLine(CustomerReturnKind(), no, seed::kGoodsA, 10, 1, qty);
        CustomerReturn r;
        r.billNo = no;
        r.khSn = kh;
        r.ckSn = seed::kWarehouse;
        r.ckName = seed::kWarehouseName;
        r.date = kDate;
        r.userSn = seed::kHandler;
        r.userName = seed::kSalesHandlerName;
        r.account = seed::kAccount;
        r.refund = refund;
        PostCustomerReturn(r);
    }
    static void receipt(const QString& ghs, const QString& no, double qty, double paid,
                        const QString& choice = QStringLiteral("qk")) {
        // As with a sale, the line comes before the amount is worked out: a quantity of 20 at
        // price 5 makes 100 payable.
        AddBillLine(PurchaseBillKind(), no, seed::kGoodsA, 5, 1, qty);
        PurchaseReceipt b;
        b.billNo = no;
        b.ghsSn = ghs;
        b.ckSn = seed::kWarehouse;
        b.ckName = seed::kWarehouseName;
        b.date = kDate;
        b.payable = ReceiptPayable(no);
        b.paid = paid;
        b.userSn = seed::kHandler;
        b.userName = seed::kPurchaseHandlerName;
        b.account = seed::kAccount;
        b.choice = RoundMoney(paid) == RoundMoney(b.payable) ? QString() : choice;
        PostPurchaseReceipt(b);
    }
    // Mirrors the customer's return at the purchase price: a quantity of 2 is worth 10, and with 4
    // refunded the remaining 6 lowers what we owe.
    static void purchaseReturn(const QString& ghs, const QString& no, double qty, double refund) {
        AddBillLine(PurchaseReturnKind(), no, seed::kGoodsA, 5, 1, qty);
        PurchaseReturn b;
        b.billNo = no;
        b.ghsSn = ghs;
        b.ckSn = seed::kWarehouse;
        b.ckName = seed::kWarehouseName;
        b.date = kDate;
        b.userSn = seed::kHandler;
        b.userName = seed::kPurchaseHandlerName;
        b.account = seed::kAccount;
        b.refund = refund;
        PostPurchaseReturn(b);
    }
    // Posts a collection from a customer or a payment to a supplier, depending on side. An empty
    // billNo ties the money to no particular bill; with a number it is meant for that bill.
    static void money(const AccountSide& side, const QString& partner, const QString& number,
                      const QString& billNo, double amount, const QString& choice = {}) {
        CollectionInput in;
        in.partnerSn = partner;
        in.billNo = billNo;
        in.amount = amount;
        in.number = number;
        in.date = QStringLiteral("2024-03-20");
        in.userSn = seed::kHandler;
        in.userName = seed::kSalesHandlerName;
        in.method = QStringLiteral("现金");
        in.account = seed::kAccount;
        in.choice = choice;
        in.warehouseName = seed::kWarehouseName;
        PostCollection(side, in);
    }
};

// Each partner of the table: the summary's open amount is its open items (what a customer
// owes, what we owe a supplier), and its due, paid and discount columns are as posted.
TEST_F(ZmhzLogicTest, OpenAmountIsTheOpenItemsOfEveryPartner) {
    ExecSql(QStringLiteral("insert into jxc_zone (z_sn,z_name) values ('01','北区')"));
    const PartnerKind& kh = PartnerKind::Customer();
    const PartnerKind& ghs = PartnerKind::Supplier();
    // Sale 100 received 60, return 20 not refunded, a collection of 30 over the open bills.
    const QString c1 = seed::kCustomer;
    // Due is 100 - 20 = 80 and paid is 60 + 30 = 90, so the open amount is -10: the collection
    // exceeds the 20 still owed and leaves a credit.
    sale(c1, QStringLiteral("XS240315010001"), 10, 60);
    customerReturn(c1, QStringLiteral("XT240315010001"), 2, 0);
    money(CustomerSide(), c1, QStringLiteral("KF240320010001"), {}, 30);
    // Opening receivable 50, and a sale paid in full.
    const QString c2 = addPartner(kh, QStringLiteral("乙客户"), {}, QStringLiteral("北区"), 50);
    // The opening 50 belongs to no bill, so the summary takes it off the paid column: 70 - 50 = 20
    // paid against 70 due leaves 50 open.
    sale(c2, QStringLiteral("XS240315010002"), 7, 70);
    // A sale closed by a write-off: due 100, received 60, 40 written off.
    const QString c3 = addPartner(kh, QStringLiteral("丙客户"), {}, {});
    // The write-off shows up in yhje and not in sfje: 100 - 60 - 40 = 0.
    sale(c3, QStringLiteral("XS240315010003"), 10, 60, QStringLiteral("yh"));
    // A collection paid in advance, nothing owed: its whole amount is a credit.
    const QString c4 = addPartner(kh, QStringLiteral("丁客户"), {}, {});
    money(CustomerSide(), c4, QStringLiteral("KF240320010002"), {}, 25);
    // Receipt 100 paid 30, a return of 10 refunded 4, a payment of 20 for the receipt.
    const QString s1 = seed::kSupplier;
    // Due is 100 - 10 = 90. Paid is 30 + 20 less the 4 refunded to us, 46, which leaves 44 open.
    receipt(s1, QStringLiteral("CJ240315010001"), 20, 30);
    purchaseReturn(s1, QStringLiteral("CT240315010001"), 2, 4);
    money(SupplierSide(), s1, QStringLiteral("GF240320010001"), QStringLiteral("CJ240315010001"),
          20, QStringLiteral("qk"));
    // An opening payable of 80 and a receipt of 50 with 10 written off.
    const QString s2 = addPartner(ghs, QStringLiteral("乙供货商"), {}, {}, 80);
    // The opening 80 again lowers the paid column, here below zero: 40 - 80 = -40. The open amount
    // is 50 + 40 - 10 = 80, exactly the opening payable, as the receipt itself is settled.
    receipt(s2, QStringLiteral("CJ240315010002"), 10, 40, QStringLiteral("yh"));

    // Columns are kind, code, due, paid, discount and open amount. The cases cover a credit, a
    // settled account and an open debt, so a wrong sign in any column shows.
    const struct {
        int dsort;
        QString code;
        double yfje, sfje, yhje, wfje;
    } cases[] = {
        {2, c1, 80, 90, 0, -10}, {2, c2, 70, 20, 0, 50}, {2, c3, 100, 60, 40, 0},
        {2, c4, 0, 25, 0, -25},  {1, s1, 90, 46, 0, 44}, {1, s2, 50, -40, 10, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(QString::number(c.dsort) + c.code).toStdString());
        const SummaryRow r = rowOf(c.dsort, c.code);
        EXPECT_DOUBLE_EQ(r.yfje, c.yfje);
        EXPECT_DOUBLE_EQ(r.sfje, c.sfje);
        EXPECT_DOUBLE_EQ(r.yhje, c.yhje);
        EXPECT_DOUBLE_EQ(r.wfje, c.wfje);
        const AccountSide& side = c.dsort == 1 ? SupplierSide() : CustomerSide();
        // Checks the total against the sum of single items; the fixed numbers alone would not show
        // that the two statements agree.
        EXPECT_DOUBLE_EQ(r.wfje, openItems(side, c.code));
        const QString balance =
            c.dsort == 1
                ? GetFirstValue(QStringLiteral("select ghs_lwje from jxc_ghsxx where ghs_sn=?"),
                                {c.code})
                : GetFirstValue(QStringLiteral("select kh_lwje from jxc_khxx where kh_sn=?"),
                                {c.code});
        // The stored balance has the opposite sign for suppliers: the 44 we owe is kept as -44 in
        // ghs_lwje, whereas a customer's kh_lwje has the sign of wfje.
        EXPECT_DOUBLE_EQ(r.wfje, (c.dsort == 1 ? -1 : 1) * balance.toDouble());
        // Narrowed to the partner's name, the sums are read for it alone: the same row.
        ZmhzFilter named;
        named.showBarred = true;
        // The text is a search, so this relies on no partner's name being contained in another's;
        // a second match would fail the size check below.
        named.text = r.name;
        const QList<SummaryRow> alone = summary(named);
        // Has to be an ASSERT: the lines after it index element 0, which an empty result does not
        // have.
        ASSERT_EQ(alone.size(), 1);
        EXPECT_EQ(alone[0].code, c.code);
        EXPECT_DOUBLE_EQ(alone[0].sfje, c.sfje);
        EXPECT_DOUBLE_EQ(alone[0].wfje, c.wfje);
    }
    // Partners without any row are listed with zeros.
    const SummaryRow builtIn = rowOf(2, QStringLiteral("100001"));
    EXPECT_EQ(builtIn.name, QStringLiteral("普通客户"));
    EXPECT_EQ(builtIn.yfje + builtIn.sfje + builtIn.yhje + builtIn.wfje, 0);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(ZmhzLogicTest, TreeRegionBarredAndSearchFilters) {
    ExecSql(
        QStringLiteral("insert into jxc_zone (z_sn,z_name) values ('01','北区'),('02','南区')"));
    ExecSql(QStringLiteral(
        "insert into jxc_khtype (kt_sn,kt_name) values ('01','批发'),('02','零售')"));
    ExecSql(QStringLiteral("insert into jxc_ghstype (gt_sn,gt_name) values ('01','批发')"));
    const PartnerKind& kh = PartnerKind::Customer();
    const PartnerKind& ghs = PartnerKind::Supplier();
    const QString k1 =
        addPartner(kh, QStringLiteral("北批发"), QStringLiteral("批发"), QStringLiteral("北区"));
    const QString k2 =
        addPartner(kh, QStringLiteral("南零售"), QStringLiteral("零售"), QStringLiteral("南区"));
    // Has the same type and region as k1, so the barred flag alone decides whether it appears
    // beside k1 in the cases below.
    const QString k3 = addPartner(kh, QStringLiteral("停用户"), QStringLiteral("批发"),
                                  QStringLiteral("北区"), 0, true);
    const QString g1 =
        addPartner(ghs, QStringLiteral("北供"), QStringLiteral("批发"), QStringLiteral("北区"));
    // The short code is set directly so that the search case can rely on a known text that occurs
    // in no name used here.
    ExecSql(QStringLiteral("update jxc_ghsxx set ghs_jm='XYZJM' where ghs_sn=?"), {g1});
    // Already carries the supplier digit, unlike g1, which gets its digit in the table below.
    const QString sk = QStringLiteral("1") + seed::kSupplier;

    // Builds a filter whose unused parts stay empty, so each case spells out only what it narrows
    // by.
    auto f = [](ZmhzNode node, const QString& type = {}, const QString& region = {},
                bool barred = false, const QString& text = {}) {
        ZmhzFilter x;
        x.node = node;
        x.typeName = type;
        x.region = region;
        x.showBarred = barred;
        x.text = text;
        return x;
    };
    const QString c = QStringLiteral("2");
    const QString s = QStringLiteral("1");
    // The type 批发 exists for customers and suppliers alike, so one type node returns both kinds.
    // The search for " xyzj " shows that blanks around the text are dropped, that case is ignored
    // and that part of the short code XYZJM is enough. A lone quote must give an empty list and
    // not a broken statement.
    const struct {
        const char* what;
        ZmhzFilter filter;
        QStringList expected;
    } cases[] = {
        {"all, barred hidden, suppliers first by code",
         f(ZmhzNode::All),
         {s + QStringLiteral("100001"), sk, s + g1, c + QStringLiteral("100001"),
          c + seed::kCustomer, c + k1, c + k2}},
        {"customers only",
         f(ZmhzNode::Customers),
         {c + QStringLiteral("100001"), c + seed::kCustomer, c + k1, c + k2}},
        {"customers with the barred",
         f(ZmhzNode::Customers, {}, {}, true),
         {c + QStringLiteral("100001"), c + seed::kCustomer, c + k1, c + k2, c + k3}},
        {"suppliers only", f(ZmhzNode::Suppliers), {s + QStringLiteral("100001"), sk, s + g1}},
        {"a type name of both kinds", f(ZmhzNode::Type, QStringLiteral("批发")), {s + g1, c + k1}},
        {"type and region with the barred",
         f(ZmhzNode::Type, QStringLiteral("批发"), QStringLiteral("北区"), true),
         {s + g1, c + k1, c + k3}},
        {"region", f(ZmhzNode::All, {}, QStringLiteral("南区")), {c + k2}},
        {"short code", f(ZmhzNode::All, {}, {}, false, QStringLiteral(" xyzj ")), {s + g1}},
        {"name", f(ZmhzNode::All, {}, {}, false, QStringLiteral("零售")), {c + k2}},
        {"a quote in the text is only text",
         f(ZmhzNode::All, {}, {}, false, QStringLiteral("'")),
         {}},
    };
    // EXPECT and not ASSERT, so that one failing filter does not hide the others; the label names
    // the case. The lists are compared in order.
    for (const auto& tc : cases) EXPECT_EQ(codes(tc.filter), tc.expected) << tc.what;
    // The tree lists the types by id: the built-in ones, then those added here.
    const QStringList types = ZmhzCustomerTypes();
    // Only the last two entries are compared, which keeps the test independent of how many types
    // are built in.
    EXPECT_EQ(types.mid(types.size() - 2),
              (QStringList{QStringLiteral("批发"), QStringLiteral("零售")}));
}

// The quick reminder: once, for everyone, for the goods item the box names.
TEST_F(ZmhzLogicTest, QuickReminderIsForEveryoneAndTheNamedItem) {
    // The operator's name is taken from this global and ends up in a_name of the saved row.
    curAdminName = QStringLiteral("admin");
    const QString nameA =
        GetFirstValue(QStringLiteral("select g_name from jxc_goods where g_sn=?"), {seed::kGoodsA});
    const QString nameB =
        GetFirstValue(QStringLiteral("select g_name from jxc_goods where g_sn=?"), {seed::kGoodsB});
    // A fixed day is passed in, so the expected rows do not depend on when the test runs.
    const QDate today(2024, 5, 2);
    // In each case the text of the box decides. The second one holds the code of A under the name
    // of B and must save B; the empty one is refused although a code is present.
    const struct {
        const char* what;
        QuickReminder r;
        QString refusal;
        QString goods;
    } cases[] = {
        {"chosen from the list",
         {nameA, seed::kGoodsA, QDate(2024, 6, 1), QStringLiteral(" 补货 ")},
         {},
         seed::kGoodsA},
        {"typed over after choosing: the typed item",
         {nameB, seed::kGoodsA, QDate(2024, 6, 1), QStringLiteral("补货")},
         {},
         seed::kGoodsB},
        {"typed, nothing chosen",
         {nameB, {}, QDate(2024, 6, 1), QStringLiteral("补货")},
         {},
         seed::kGoodsB},
        {"empty goods",
         {QStringLiteral("  "), seed::kGoodsA, today, QStringLiteral("x")},
         QStringLiteral("请填写商品信息！"),
         {}},
        {"no such goods",
         {QStringLiteral("不存在"), {}, today, QStringLiteral("x")},
         QStringLiteral("商品信息不存在，请重新填写！"),
         {}},
        {"empty note",
         {nameA, {}, today, QStringLiteral("  ")},
         QStringLiteral("请填写提醒内容！"),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty table, because the checks below expect exactly one row,
        // or none after a refusal.
        ExecSql(QStringLiteral("delete from jxc_tx"));
        // Another window left its goods item behind: it plays no part.
        currentGoodsCode = QStringLiteral("99999999");
        EXPECT_EQ(QuickReminderRefusal(c.r), c.refusal);
        if (!c.refusal.isEmpty()) {
            // Saving makes the same check itself and throws, so a caller that skips
            // QuickReminderRefusal still writes nothing.
            EXPECT_THROW(SaveQuickReminder(c.r, today), DbError);
            EXPECT_EQ(GetFirstValue(QStringLiteral("select count(*) from jxc_tx")), "0");
            continue;
        }
        SaveQuickReminder(c.r, today);
        // The note is stored without its surrounding blanks: " 补货 " becomes 补货. tx_sj holds the
        // day to remind and tx_tjsj the day passed as today.
        EXPECT_EQ(
            rows(QStringLiteral("select g_sn,tx_dx,tx_fs,tx_sj,a_name,tx_note,tx_lb,tx_tjsj "
                                "from jxc_tx")),
            QStringList{c.goods + QStringLiteral("|-1|1|2024-06-01|admin|补货|0|2024-05-02")});
    }
    // A global outlives the test, so the leftover code is removed for the tests that follow.
    currentGoodsCode.clear();
}

// The reminder dialogs' rows: a stored reminder read back for modification, changed by
// another operator, and the collection reminder date of a sale.
TEST_F(ZmhzLogicTest, ReminderRowsReadBackAndChange) {
    curAdminName = QStringLiteral("admin");
    // Pairs a reminder with the text its schedule is stored as. Kind 3 lists the weekdays, and
    // without any the text is empty; kind 4 pads the day to two digits, so 5 becomes 05; kind 1
    // stores the date itself; kind 2 has a fixed wording.
    const struct {
        GoodsReminder r;
        QString schedule;
    } cases[] = {
        {{seed::kGoodsA, kRemindEveryone, 3, {}, {1, 3, 7}, 1, QStringLiteral("周")},
         QStringLiteral("每周1,3,7")},
        {{seed::kGoodsA, QStringLiteral("100001"), 3, {}, {}, 1, QStringLiteral("空")}, QString()},
        {{seed::kGoodsB, kRemindEveryone, 4, {}, {}, 5, QStringLiteral("月")},
         QStringLiteral("每月05日")},
        {{seed::kGoodsB, kRemindEveryone, 1, QDate(2024, 7, 9), {}, 1, QStringLiteral("一次")},
         QStringLiteral("2024-07-09")},
        {{seed::kGoodsB, kRemindEveryone, 2, {}, {}, 1, QStringLiteral("每日")},
         QStringLiteral("程序启动时")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.schedule.toStdString());
        AddGoodsReminder(c.r, QDate(2024, 5, 2));
        // The highest id is the row just added, as rows of earlier cases stay in the table.
        const qint64 id = GetFirstValue(QStringLiteral("select max(id) from jxc_tx")).toLongLong();
        const GoodsReminderRow row = LoadGoodsReminder(id);
        EXPECT_EQ(row.schedule, c.schedule);
        // The reverse direction: kind, weekdays, day and date have to be recovered from the stored
        // row, so a change to the schedule's wording must be made in the writing and the parsing
        // together.
        const GoodsReminder back = ReminderOfRow(row);
        EXPECT_EQ(back.kind, c.r.kind);
        EXPECT_EQ(back.weekdays, c.r.weekdays);
        EXPECT_EQ(back.target, c.r.target);
        // The day of the month is compared for kind 4 alone, because no other kind's schedule text
        // contains one. The same goes for the date and kind 1.
        if (c.r.kind == 4) {
            EXPECT_EQ(back.monthDay, c.r.monthDay);
        }
        if (c.r.kind == 1) {
            EXPECT_EQ(back.date, c.r.date);
        }
    }
    // Weekly 2 read right after weekly 1,3: only Tuesday.
    GoodsReminderRow w;
    // Built by hand, without a database row: the kind and the schedule text are all that is set.
    // Any weekday left over from an earlier reading would appear beside the 2.
    w.kind = 3;
    w.schedule = QStringLiteral("每周2");
    EXPECT_EQ(ReminderOfRow(w).weekdays, QList<int>{2});

    // Changed by another operator: the operator is recorded, the day added kept.
    const qint64 first = GetFirstValue(QStringLiteral("select min(id) from jxc_tx")).toLongLong();
    curAdminName = QStringLiteral("王五");
    GoodsReminder changed = ReminderOfRow(LoadGoodsReminder(first));
    // The new list replaces the old one as a whole, so the schedule becomes 每周2 and keeps none of
    // 1, 3 and 7.
    changed.weekdays = {2};
    changed.note = QStringLiteral("改");
    ModifyGoodsReminder(first, changed);
    EXPECT_EQ(
        rows(QStringLiteral("select tx_sj,a_name,tx_note,tx_tjsj,tx_lb from jxc_tx where id=?"),
             {first}),
        QStringList{QStringLiteral("每周2|王五|改|2024-05-02|0")});
    GoodsReminder none = changed;
    none.goodsSn.clear();
    EXPECT_EQ(GoodsReminderRefusal(none), QStringLiteral("提醒商品必须填写！"));
    // Modifying repeats the refusal check and throws, just as saving a quick reminder does, so the
    // stored row cannot lose its goods item.
    EXPECT_THROW(ModifyGoodsReminder(first, none), DbError);
    none = changed;
    // A note of blanks alone counts as missing.
    none.note = QStringLiteral(" ");
    EXPECT_EQ(GoodsReminderRefusal(none), QStringLiteral("提醒内容必须填写！"));

    sale(seed::kCustomer, QStringLiteral("XS240315010001"), 10, 60);
    SetCollectionReminder(QStringLiteral("XS240315010001"), QDate(2024, 8, 1));
    const CollectionReminderRow bill = LoadCollectionReminder(QStringLiteral("XS240315010001"));
    EXPECT_EQ(bill.reminder, QStringLiteral("2024-08-01"));
    // The open amount comes from the bill: 100 receivable less 60 received.
    EXPECT_DOUBLE_EQ(bill.open(), 40);
    EXPECT_BOOKS_BALANCED();
    // Cleared for the same reason as the goods code above: the next test must not inherit this
    // operator.
    curAdminName.clear();
}

}  // namespace
}  // namespace jxc::test
