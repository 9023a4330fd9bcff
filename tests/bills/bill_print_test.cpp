// The bill prints of every kind print their quantities in one form, in the lines and in
// the total under them: lines of 30 and 20.5 add up to "50.5", never "50.50", while the
// amounts keep two decimals.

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

TEST_F(BillPrintTest, QuantitiesPrintAlikeInTheLinesAndTheirTotal) {
    struct Case {
        const char* what;
        Report (*make)(const BillHeader&, const QString&);
        const char* prefix;
    };
    const Case cases[] = {
        {"purchase receipt", &PurchaseBillReport, "jh"},
        {"purchase return", &PurchaseReturnReport, "th"},
        {"sale", &SalesBillReport, "ls"},
        {"customer return", &CustomerReturnReport, "th"},
        {"exchange", &ExchangeBillReport, "ls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BillHeader bill;
        bill.billNo = test::seed::kGoodsA;
        bill.partnerName = QStringLiteral("甲");
        bill.due = bill.paid = 101;
        const QStringList cells =
            Cells(c.make(bill, LinesSql(QString::fromLatin1(c.prefix))).html());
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

}  // namespace
