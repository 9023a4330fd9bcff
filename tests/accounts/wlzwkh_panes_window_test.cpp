// The customer account window keeps each pane and print to the query that filled its list:
// the bill pane of tab 1, the goods lines of tabs 2 and 3 and the members and histories of
// tab 6 follow their list's current row moved by keys, over the customer and period the
// list was queried for; each tab's print heads its rows with that customer and period,
// whatever the boxes were changed to afterwards.

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

#include "datagrid.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "pdf_text.h"
#include "wlzwkh.h"
#include "wlzwkh_tabs_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using W = TF_WlzwKh;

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

QString current(DataGrid* g, const char* field) {
    const int row = g->currentRow();
    return row < 0 ? QString() : g->value(row, QLatin1String(field)).toString();
}

class WlzwKhPanesTest : public WlzwKhTabsTest {
protected:
    void SetUp() override {
        WlzwKhTabsTest::SetUp();
        addDocuments();
        addOpeningRow();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_WlzwKh, F_WlzwKh = nullptr;
        WlzwKhTabsTest::TearDown();
    }
    // The window shown on the tab with the tab's dates set to March 2024 and its customer
    // text as given, then its query button clicked.
    W* openTab(QWidget* W::*tab, QDateEdit* W::*from, QDateEdit* W::*to, QLineEdit* W::*box,
               const QString& text, const char* query) {
        if (!F_WlzwKh) F_WlzwKh = new W();
        F_WlzwKh->show();
        if (tab) F_WlzwKh->cxPage->setCurrentWidget(F_WlzwKh->*tab);
        (F_WlzwKh->*from)->setDate(QDate(2024, 3, 1));
        (F_WlzwKh->*to)->setDate(QDate(2024, 3, 31));
        (F_WlzwKh->*box)->setText(text);
        click(F_WlzwKh, query);
        return F_WlzwKh;
    }
    // 甲 returns 1 of goods B in March: the return totals list two goods.
    static void addReturnOfB() {
        const QString no = QStringLiteral("XT240319010001");
        ExecSql(QStringLiteral("insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,th_xsrq,th_yfje,"
                               "th_sfje,u_sn,a_name,th_note,th_qk) values "
                               "(?,?,?,'2024-03-19',-5,-5,?,'admin','退货',0)"),
                {no, seed::kCustomer, seed::kWarehouse, seed::kHandler});
        ExecSql(QStringLiteral("insert into jxc_xsthsp (gl_djh,g_sn,th_dj,th_sl,th_zje,th_dzl,"
                               "th_zhje,a_name) values (?,?,5,1,5,1,5,'admin')"),
                {no, seed::kGoodsB});
        ExecSql(QStringLiteral(
                    "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,"
                    "gl_dj,gl_sl,gl_zje,gl_lr,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name) "
                    "select 'xt',?,'2024-03-19',g_sn,g_name,g_jm,dw_name,5,-1,-5,-1,?,'admin',"
                    "?,?,?,? from jxc_goods where g_sn=?"),
                {no, seed::kSalesHandlerName, seed::kWarehouse, seed::kWarehouseName,
                 seed::kCustomer, seed::kCustomerName, seed::kGoodsB});
    }
};

// Tab 1's bill pane follows the list's current row moved by the arrow keys: the goods of
// the bill now current, by hand from the fixture.
TEST_F(WlzwKhPanesTest, TheBillPaneFollowsTheRowMovedByKeys) {
    W* w = openTab(nullptr, &W::tdate1, &W::tdate2, &W::tKhName1, QString(), "btnSearch1");
    ASSERT_EQ(column(w->grid, "djh"),
              QStringList({kCollectionA, kReturnA, kSaleB, kS2, kS1, "KF240301010009"}));
    ASSERT_TRUE(w->grid->locate("djh", kSaleB));
    ASSERT_EQ(column(w->goodsGrid, "sl"), QStringList({"3"}));
    struct Step {
        int key;
        QString number, goods, quantity;
    };
    const Step steps[] = {
        {Qt::Key_Down, kS2, seed::kGoodsB, "4"},    {Qt::Key_Down, kS1, seed::kGoodsA, "10"},
        {Qt::Key_Down, "KF240301010009", {}, {}},   {Qt::Key_Up, kS1, seed::kGoodsA, "10"},
        {Qt::Key_Up, kS2, seed::kGoodsB, "4"},      {Qt::Key_Up, kSaleB, seed::kGoodsA, "3"},
        {Qt::Key_Up, kReturnA, seed::kGoodsA, "2"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.number.toStdString());
        press(w->grid->view(), s.key);
        ASSERT_EQ(current(w->grid, "djh"), s.number);
        EXPECT_TRUE(w->khmsg->text().startsWith(s.number)) << w->khmsg->text().toStdString();
        EXPECT_EQ(column(w->goodsGrid, "g_sn"),
                  s.goods.isEmpty() ? QStringList() : QStringList({s.goods}));
        EXPECT_EQ(column(w->goodsGrid, "sl"),
                  s.quantity.isEmpty() ? QStringList() : QStringList({s.quantity}));
    }
}

// The goods lines under the totals of tabs 2 and 3 follow the totals' current row moved by
// keys, over the customer and period the totals were queried for: the dates and the box
// changed afterwards (February on, 乙客户) change nothing. By hand: 甲 bought goods A in
// March on one bill and returned it once, and bought and returned goods B once each (its
// February sale and 乙's sale of A left out); tab 2 lists sales and returns, tab 3 returns.
TEST_F(WlzwKhPanesTest, TheGoodsLinesKeepTheTotalsQuery) {
    addReturnOfB();
    struct Case {
        const char* name;
        QWidget* W::*tab;
        QDateEdit *W::*from, *W::*to;
        QLineEdit* W::*box;
        const char* query;
        DataGrid *W::*totals, *W::*lines;
        QStringList linesOfA, linesOfB;
    };
    const Case cases[] = {
        {"tab 2",
         &W::cxTab2,
         &W::tdate21,
         &W::tdate22,
         &W::tKhName2,
         "btnSearch2",
         &W::grid21,
         &W::grid22,
         {kS1, kReturnA},
         {kS2, "XT240319010001"}},
        {"tab 3",
         &W::cxTab3,
         &W::tdate31,
         &W::tdate32,
         &W::tKhName3,
         "btnSearch3",
         &W::grid31,
         &W::grid32,
         {kReturnA},
         {"XT240319010001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        W* w = openTab(c.tab, c.from, c.to, c.box, seed::kCustomerName, c.query);
        DataGrid* totals = w->*c.totals;
        DataGrid* lines = w->*c.lines;
        ASSERT_EQ(column(totals, "g_sn"), QStringList({seed::kGoodsA, seed::kGoodsB}));
        ASSERT_EQ(current(totals, "g_sn"), seed::kGoodsA);
        EXPECT_EQ(column(lines, "gl_djh"), c.linesOfA);
        (w->*c.from)->setDate(QDate(2024, 2, 1));
        (w->*c.box)->setText(kCustomerBName);
        press(totals->view(), Qt::Key_Down);
        ASSERT_EQ(current(totals, "g_sn"), seed::kGoodsB);
        EXPECT_EQ(column(lines, "gl_djh"), c.linesOfB);
        press(totals->view(), Qt::Key_Up);
        ASSERT_EQ(current(totals, "g_sn"), seed::kGoodsA);
        EXPECT_EQ(column(lines, "gl_djh"), c.linesOfA);
    }
}

// Each print heads its rows with the customer and period they were queried for: the dates
// and the customer box changed after the query change nothing on paper.
TEST_F(WlzwKhPanesTest, EachPrintNamesTheQueryOfItsRows) {
    if (!PdfTextAvailable()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    struct Case {
        const char* name;
        QWidget* W::*tab;
        QDateEdit *W::*from, *W::*to;
        QLineEdit* W::*box;
        const char* query;
        QRadioButton* W::*view;  // a view chosen after the query (it queries again)
        const char* print;
        QStringList heading;  // on paper, in PaperForm
    };
    const QString march = QStringLiteral("2024-03-01至2024-03-31");
    const QString J = seed::kCustomerName;
    const Case cases[] = {
        {"tab 1",
         nullptr,
         &W::tdate1,
         &W::tdate2,
         &W::tKhName1,
         "btnSearch1",
         nullptr,
         "btn_Prin",
         {J + "往来账务", "统计日期:" + march}},
        {"tab 2, lines",
         &W::cxTab2,
         &W::tdate21,
         &W::tdate22,
         &W::tKhName2,
         "btnSearch2",
         &W::rLs2,
         "btn_Prin2",
         {J + "商品销售流水表", "查询日期:" + march}},
        {"tab 3",
         &W::cxTab3,
         &W::tdate31,
         &W::tdate32,
         &W::tKhName3,
         "btnSearch3",
         nullptr,
         "btn_Prin3",
         {J + "商品退货情况", "查询日期:" + march}},
        {"tab 4",
         &W::cxTab4,
         &W::tdate41,
         &W::tdate42,
         &W::tKhName4,
         "btnSearch4",
         nullptr,
         "btn_Prin4",
         {"客户财务表", "查询日期:" + march}},
        {"tab 5",
         &W::cxTab5,
         &W::tdate51,
         &W::tdate52,
         &W::tKhName5,
         "btnSearch5",
         nullptr,
         "btn_Prin5",
         {"查询日期:" + march + "客户名称:" + J}},
        {"tab 7",
         &W::cxTab7,
         &W::tdate71,
         &W::tdate72,
         &W::tKhName7,
         "btnSearch7",
         nullptr,
         "btn_Prin7",
         {"(" + J + ")事件跟踪", "查询日期:" + march}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        W* w = openTab(c.tab, c.from, c.to, c.box, J, c.query);
        if (c.view) (w->*c.view)->click();
        // Changed after the query, not queried again.
        (w->*c.from)->setDate(QDate(2024, 2, 1));
        (w->*c.to)->setDate(QDate(2024, 4, 30));
        (w->*c.box)->setText(kCustomerBName);
        int previews = 0;
        const QString text = PrintedText([w, &c] { click(w, c.print); }, &previews);
        ASSERT_EQ(previews, 1);
        for (const QString& h : c.heading)
            EXPECT_TRUE(text.contains(PaperForm(h))) << h.toStdString() << "\n"
                                                     << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("2024-02-01"))) << text.toStdString();
        EXPECT_FALSE(text.contains(kCustomerBName)) << text.toStdString();
    }
}

// Tab 6: the members of a customer type follow the groups' current row moved by keys over
// the period the groups were counted for, and the print heads them with it; the lost
// customers' history and print keep the days they were counted with.
TEST_F(WlzwKhPanesTest, TheAnalysisKeepsItsCountsPeriodAndDays) {
    if (!F_WlzwKh) F_WlzwKh = new W();
    W* w = F_WlzwKh;
    w->show();
    w->cxPage->setCurrentWidget(w->cxTab6);
    KhGroupPage& p = w->typePage;
    p.from->setDate(QDate(2024, 3, 1));
    p.to->setDate(QDate(2024, 3, 31));
    click(w, "btnSearch61");
    const QStringList groups = column(p.groups, "khtype");
    const int a = int(groups.indexOf(QStringLiteral("A级客户")));
    ASSERT_GE(a, 0) << groups.join(' ').toStdString();
    ASSERT_EQ(groups.size(), 2) << groups.join(' ').toStdString();
    // Nobody bought in April.
    p.from->setDate(QDate(2024, 4, 1));
    p.to->setDate(QDate(2024, 4, 30));
    press(p.groups->view(), a == 0 ? Qt::Key_Down : Qt::Key_Up);
    press(p.groups->view(), a == 0 ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_EQ(current(p.groups, "khtype"), QStringLiteral("A级客户"));
    EXPECT_EQ(column(p.members, "kh_name"), QStringList({seed::kCustomerName}));
    if (PdfTextAvailable()) {
        int previews = 0;
        const QString text = PrintedText([w] { click(w, "btn_Prin6"); }, &previews);
        EXPECT_EQ(previews, 1);
        EXPECT_TRUE(text.contains(PaperForm("统计日期:2024-03-01至2024-03-31")))
            << text.toStdString();
    }

    // The lost customers of 60 days (every customer with business: it lies long ago).
    w->cxPage6->setCurrentIndex(2);
    ASSERT_EQ(column(w->grid631, "kh_name"), QStringList({seed::kCustomerName, kCustomerBName}));
    const QStringList historyB = [&] {
        w->grid631->setCurrentRow(w->grid631->visibleRows().at(1));
        return column(w->grid632, "gl_djh");
    }();
    ASSERT_EQ(historyB, QStringList({kSaleB}));
    press(w->grid631->view(), Qt::Key_Up);
    ASSERT_EQ(current(w->grid631, "kh_name"), seed::kCustomerName);
    // More days than any business: counted again, nobody would be lost.
    w->tlsts->setValue(9999);
    press(w->grid631->view(), Qt::Key_Down);
    ASSERT_EQ(current(w->grid631, "kh_name"), kCustomerBName);
    EXPECT_EQ(column(w->grid632, "gl_djh"), historyB);
    EXPECT_EQ(w->lMsg->text(), "客户：乙客户 历史消费清单");
    if (PdfTextAvailable()) {
        int previews = 0;
        const QString text = PrintedText([w] { click(w, "btn_Prin6"); }, &previews);
        EXPECT_EQ(previews, 1);
        EXPECT_TRUE(text.contains(PaperForm("最近60天没有发生业务往来的客户信息清单")))
            << text.toStdString();
    }
}

}  // namespace
