// The supplier account window keeps each pane and print to the query that filled its list:
// the bill pane under tab 1 follows the list's current row moved by keys and shows its own
// bill's lines after tab 2's movement list was queried; each tab's print heads
// its rows with the period and supplier they were queried for, whatever the boxes were
// changed to afterwards.

#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include "datagrid.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "pdf_text.h"
#include "wlzwghs.h"
#include "wlzwghs_tabs_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using W = TF_WlzwGhs;

QStringList column(DataGrid* g, const QString& field) {
    QStringList out;
    for (int r : g->visibleRows()) out << g->value(r, field).toString();
    return out;
}

// A key pressed and released in the widget, as the keyboard sends it.
void press(QWidget* w, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &up);
}

class WlzwGhsPanesTest : public WlzwGhsTabsTest {
protected:
    void SetUp() override {
        WlzwGhsTabsTest::SetUp();
        postPurchases();
        addSales();
        addOpeningPayable();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_WlzwGhs, F_WlzwGhs = nullptr;
        WlzwGhsTabsTest::TearDown();
    }
    // The window shown on the tab with the tab's dates set to March 2024 and its supplier
    // text as given, then its query button clicked.
    W* openTab(int index, QDateEdit* W::*from, QDateEdit* W::*to, QLineEdit* W::*box,
               const QString& text, const char* query) {
        if (!F_WlzwGhs) F_WlzwGhs = new W();
        F_WlzwGhs->show();
        F_WlzwGhs->cxPage->setCurrentIndex(index);
        (F_WlzwGhs->*from)->setDate(QDate(2024, 3, 1));
        (F_WlzwGhs->*to)->setDate(QDate(2024, 3, 31));
        if (box) (F_WlzwGhs->*box)->setText(text);
        click(F_WlzwGhs, query);
        return F_WlzwGhs;
    }
    W* openBills() {
        return openTab(0, &W::tdate1, &W::tdate2, &W::tGhsName, QString(), "btnSearch2");
    }
};

// The bill pane follows the list's current row moved by the arrow keys: the goods and the
// money of the bill now current, by hand from the fixture (R2: 5 of goods B, 20 paid at
// the receipt; R1: 10 of goods A, nothing at the receipt and 30 paid later; the return: 2
// of goods A shown positive, no payment rows; the opening payable: no lines).
TEST_F(WlzwGhsPanesTest, TheBillPaneFollowsTheRowMovedByKeys) {
    W* w = openBills();
    // The payment went wholly to R1: it has no row of its own.
    ASSERT_EQ(column(w->grid, "djh"), QStringList({kR2, kR1, kCt1, kOpeningNo}));
    ASSERT_TRUE(w->grid->locate("djh", kR2));
    ASSERT_EQ(column(w->goodsGrid, "g_sn"), QStringList({seed::kGoodsB}));
    struct Step {
        int key;
        QString number, goods, quantity;
        QStringList paid;
    };
    const Step steps[] = {
        {Qt::Key_Down, kR1, seed::kGoodsA, "10", {"0", "30"}},
        {Qt::Key_Down, kCt1, seed::kGoodsA, "2", {}},
        {Qt::Key_Down, kOpeningNo, {}, {}, {}},
        {Qt::Key_Up, kCt1, seed::kGoodsA, "2", {}},
        {Qt::Key_Up, kR1, seed::kGoodsA, "10", {"0", "30"}},
        {Qt::Key_Up, kR2, seed::kGoodsB, "5", {"20"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.number.toStdString());
        press(w->grid->view(), s.key);
        ASSERT_EQ(w->grid->value(w->grid->currentRow(), "djh").toString(), s.number);
        EXPECT_TRUE(w->ghsmsg->text().startsWith(s.number)) << w->ghsmsg->text().toStdString();
        EXPECT_EQ(column(w->goodsGrid, "g_sn"),
                  s.goods.isEmpty() ? QStringList() : QStringList({s.goods}));
        EXPECT_EQ(column(w->goodsGrid, "sl"),
                  s.quantity.isEmpty() ? QStringList() : QStringList({s.quantity}));
        EXPECT_EQ(column(w->moneyGrid, "sfje"), s.paid);
    }
}

// Tab 1's pane and tab 2's movement list each have their own query. After a query of tab
// 2's list the pane still holds its bill's lines, and shows them under the bill's caption
// back on tab 1; back on tab 2 the list shows its movements again.
TEST_F(WlzwGhsPanesTest, TheBillPaneShowsItsBillAfterTheSupplyListWasQueried) {
    W* w = openBills();
    // R1 clicked.
    ASSERT_TRUE(w->grid->locate("djh", kR1));
    emit w->grid->view()->clicked(w->grid->view()->currentIndex());
    ASSERT_EQ(column(w->goodsGrid, "g_sn"), QStringList({seed::kGoodsA}));

    w->cxPage->setCurrentIndex(1);
    w->rLs2->click();
    w->tdate11->setDate(QDate(2024, 3, 1));
    w->tdate12->setDate(QDate(2024, 3, 31));
    w->tghsname1->setText(seed::kSupplierName);
    click(w, "btnSearch11");
    // 甲's movements of March: R1, R2 and the return, in entry order.
    const QStringList supply = column(w->grid2Ls, "gl_djh");
    ASSERT_EQ(supply.size(), 3);
    EXPECT_TRUE(supply.contains(kR1) && supply.contains(kR2) && supply.contains(kCt1));
    EXPECT_EQ(column(w->goodsGrid, "gl_djh"), QStringList({kR1}));

    w->cxPage->setCurrentIndex(0);
    EXPECT_TRUE(w->ghsmsg->text().startsWith(kR1));
    EXPECT_EQ(column(w->goodsGrid, "gl_djh"), QStringList({kR1}));
    EXPECT_EQ(column(w->goodsGrid, "sl"), QStringList({"10"}));
    EXPECT_EQ(w->goodsGrid->footerText(1), "1");

    w->cxPage->setCurrentIndex(1);
    EXPECT_TRUE(w->rLs2->isChecked());
    EXPECT_EQ(column(w->grid2Ls, "gl_djh").size(), 3);
}

// Each print heads its rows with the period (and supplier) they were queried for: the
// dates and the supplier box changed after the query change nothing on paper.
TEST_F(WlzwGhsPanesTest, EachPrintNamesTheQueryOfItsRows) {
    if (!PdfTextAvailable()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    struct Case {
        const char* name;
        int tab;
        QDateEdit *W::*from, *W::*to;
        QLineEdit* W::*box;
        const char *query, *print;
        QStringList heading;  // on paper, in PaperForm
    };
    const QString march = QStringLiteral("2024-03-01至2024-03-31");
    const QString J = seed::kSupplierName;
    const Case cases[] = {
        {"tab 1",
         0,
         &W::tdate1,
         &W::tdate2,
         &W::tGhsName,
         "btnSearch2",
         "btn_Prin",
         {"统计日期:" + march}},
        {"tab 2",
         1,
         &W::tdate11,
         &W::tdate12,
         &W::tghsname1,
         "btnSearch11",
         "btn_Prin2",
         {"查询日期:" + march}},
        {"tab 3",
         2,
         &W::tdate31,
         &W::tdate32,
         &W::tGhsName3,
         "btnSearch3",
         "btn_Prin3",
         {J + "商品销售情况", "查询日期:" + march}},
        {"tab 4",
         3,
         &W::tdate43,
         &W::tdate44,
         &W::tGhsName42,
         "btnSearch4",
         "btn_Prin4",
         {"查询日期:" + march}},
        {"tab 5",
         4,
         &W::tdate41,
         &W::tdate42,
         &W::tGhsName4,
         "btnCx4",
         "btn_Prin5",
         {"查询时间:" + march + "供货商名称:" + J}},
        {"tab 6",
         5,
         &W::tdate61,
         &W::tdate62,
         &W::tGhsName6,
         "btnCx6",
         "btn_Prin6",
         {"(" + J + ")事件跟踪", "统计日期:" + march}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        W* w = openTab(c.tab, c.from, c.to, c.box, J, c.query);
        // Changed after the query, not queried again.
        (w->*c.from)->setDate(QDate(2024, 2, 1));
        (w->*c.to)->setDate(QDate(2024, 4, 30));
        (w->*c.box)->setText(kSupplierBName);
        int previews = 0;
        const QString text = PrintedText([w, &c] { click(w, c.print); }, &previews);
        ASSERT_EQ(previews, 1);
        for (const QString& h : c.heading)
            EXPECT_TRUE(text.contains(PaperForm(h))) << h.toStdString() << "\n"
                                                     << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("2024-02-01"))) << text.toStdString();
        if (c.tab == 2 || c.tab >= 4) {
            EXPECT_FALSE(text.contains(kSupplierBName)) << text.toStdString();
        }
    }
}

}  // namespace
