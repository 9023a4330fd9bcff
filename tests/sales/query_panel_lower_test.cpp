// The bill-query panel keeps its lower grid and its list's heading to the query that filled
// the list: in 销售单据查询's goods summary, the period and the customer typed after the
// query change neither the movements shown for the goods item moved to by keys nor the
// period the printed list names.

#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include "datagrid.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "pdf_text.h"
#include "sales_query_fixture.h"
#include "xsdjcx.h"

using namespace jxc;
using namespace jxc::test;
using View = TF_Xsdjcx::View;

namespace {

QStringList column(DataGrid* g, const char* field) {
    QStringList values;
    for (int row : g->visibleRows()) values << ValueText(g->value(row, QLatin1String(field)));
    return values;
}

QString current(DataGrid* g, const char* field) {
    const int row = g->currentRow();
    return row < 0 ? QString() : ValueText(g->value(row, QLatin1String(field)));
}

// A key pressed and released in the widget, as the keyboard sends it.
void press(QWidget* w, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &up);
}

class QueryPanelLowerTest : public SalesQueryFixture {
protected:
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_Xsdjcx, F_Xsdjcx = nullptr;
        SalesQueryFixture::TearDown();
    }
};

TEST_F(QueryPanelLowerTest, TheMovementsAndTheListKeepTheSummarysQuery) {
    TF_Xsdjcx* w = EnsureXsdjcx();
    w->show();
    child<QRadioButton>(w, "rbSummary")->click();
    DataGrid* goods = w->grid(View::Summary);
    DataGrid* movements = w->movementsGrid();
    ASSERT_EQ(column(goods, "g_sn"), (QStringList{seed::kGoodsA, seed::kGoodsB}));
    ASSERT_EQ(current(goods, "g_sn"), seed::kGoodsA);
    // Goods A in the opening period: today's sale to 甲 and yesterday's to 乙 (the old sale
    // lies before the period).
    const QStringList movementsOfA{kFirst, kSecond};
    EXPECT_EQ(column(movements, "gl_djh"), movementsOfA);

    // Changed after the query, not queried again: the period back to before the old sale,
    // and 乙's name typed as the key.
    const QDate today = QDate::currentDate();
    const QDate from = QDate(today.year(), today.month(), 1).addMonths(-1);
    child<QDateEdit>(w, "dtpDate1")->setDate(today.addDays(-200));
    child<QLineEdit>(w, "tkey")->setText(kOtherCustomerName);

    press(goods->view(), Qt::Key_Down);
    ASSERT_EQ(current(goods, "g_sn"), seed::kGoodsB);
    EXPECT_EQ(column(movements, "gl_djh"), QStringList{kFirst});
    press(goods->view(), Qt::Key_Up);
    ASSERT_EQ(current(goods, "g_sn"), seed::kGoodsA);
    EXPECT_EQ(column(movements, "gl_djh"), movementsOfA);

    if (!PdfTextAvailable()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    int previews = 0;
    const QString text = PrintedText([w] { click(w, "btnPrint"); }, &previews);
    ASSERT_EQ(previews, 1);
    const QString period = QStringLiteral("统计日期:") + from.toString("yyyy-MM-dd") +
                           QStringLiteral("至") + today.toString("yyyy-MM-dd");
    EXPECT_TRUE(text.contains(PaperForm(period))) << text.toStdString();
}

}  // namespace
