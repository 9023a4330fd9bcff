// The bill prints of every kind print their quantities in one form, in the lines and in
// the total under them: lines of 30 and 20.5 add up to "50.5", never "50.50", while the
// amounts keep two decimals; and they leave the blanks a paper bill is signed and annotated in.

#include <QRegularExpression>

#include "cgjh_print.h"
#include "cgth.h"
#include "fixture.h"
#include "report.h"
#include "seeds.h"
#include "spxs_print.h"
#include "xshh.h"
#include "xsth.h"

using namespace jxc;

namespace {

class BillPrintTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedPostingMasterData(test::seed::kPurchaseHandlerName);
    }
};

// Two lines of one goods item under the column names of a kind's lines (prefix "jh",
// "th" or "ls"), with the extra columns of the sales prints; the parameter is the goods
// code the report passes as its bill number.
QString LinesSql(const QString& p) {
    return QStringLiteral(
               "with v(q) as (values (30),(20.5)) select g.g_name,g.g_sn,g.dw_name,g.gg_name,"
               "g.color_name,'出库' as lstype,2 as %1_dj,2 as sj,1 as %1_dzl,v.q as %1_sl,"
               "2*v.q as %1_zje,'admin' as a_name from v,jxc_goods g where g.g_sn=? "
               "order by v.q desc")
        .arg(p);
}

// The texts of the table cells of the report's HTML, in order.
QStringList Cells(const QString& html) {
    static const QRegularExpression cell(QStringLiteral("<td[^>]*>([^<]*)</td>"));
    QStringList out;
    for (auto it = cell.globalMatch(html); it.hasNext();) out << it.next().captured(1).trimmed();
    return out;
}

// The bill prints of every kind, with the prefix of their line columns.
struct BillKind {
    const char* what;
    Report (*make)(const BillHeader&, const QString&);
    const char* prefix;
    bool exchange;
};
const BillKind kBillKinds[] = {
    {"purchase receipt", &PurchaseBillReport, "jh", false},
    {"purchase return", &PurchaseReturnReport, "th", false},
    {"sale", &SalesBillReport, "ls", false},
    {"customer return", &CustomerReturnReport, "th", false},
    {"exchange", &ExchangeBillReport, "ls", true},
};

// The kind's report of two lines of goods A, for a partner 甲 with the note and amount given.
QString BillHtml(const BillKind& kind, const QString& note = {}, double amount = 0) {
    BillHeader bill;
    bill.billNo = test::seed::kGoodsA;
    bill.partnerName = QStringLiteral("甲");
    bill.note = note;
    bill.due = bill.paid = amount;
    return kind.make(bill, LinesSql(QString::fromLatin1(kind.prefix))).html();
}

TEST_F(BillPrintTest, QuantitiesPrintAlikeInTheLinesAndTheirTotal) {
    for (const BillKind& c : kBillKinds) {
        SCOPED_TRACE(c.what);
        const QStringList cells = Cells(BillHtml(c, {}, 101));
        // The lines' quantities and amounts, then the total line.
        const qsizetype first = cells.indexOf(QStringLiteral("30"));
        ASSERT_GE(first, 0) << cells.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(cells.value(first + 1), "60.00");
        EXPECT_TRUE(cells.contains(QStringLiteral("20.5")));
        const qsizetype total = cells.indexOf(QStringLiteral("50.5"));
        ASSERT_GT(total, first) << cells.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(cells.value(total + 1), "101.00");
        EXPECT_FALSE(cells.contains(QStringLiteral("50.50")));
        EXPECT_FALSE(cells.contains(QStringLiteral("30.00")));
    }
}

// Every bill print leaves the company's "单据说明" blank to be written in, and its last
// line, after the note and the amounts, room for the receiver's signature.
TEST_F(BillPrintTest, EveryBillLeavesItsNoteCellAndTheReceiversSignatureOnTheLastLine) {
    for (const BillKind& c : kBillKinds) {
        if (c.exchange) continue;  // the exchange bill has its own form
        SCOPED_TRACE(c.what);
        const QString html = BillHtml(c, QStringLiteral("送货上门"));
        EXPECT_TRUE(html.contains(QStringLiteral("单据说明："))) << html.toStdString();
        const qsizetype receiver = html.indexOf(QStringLiteral("收货人："));
        ASSERT_GE(receiver, 0) << html.toStdString();
        // Nothing but the operator and the print time shares the last line.
        EXPECT_GT(receiver, html.lastIndexOf(QStringLiteral("送货上门")));
        EXPECT_GT(receiver, html.lastIndexOf(QStringLiteral("大写：")));
        EXPECT_EQ(html.mid(receiver).count(QStringLiteral("<tr")), 0);
    }
}

}  // namespace
