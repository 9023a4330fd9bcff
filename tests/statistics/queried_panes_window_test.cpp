// The panes, lower lists and charts of the statistics windows after their boxes changed
// without a query: each shows the rows and the period of the query that filled its list,
// and a chart's title names that query, not the boxes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>

#include "bill_query_panel.h"
#include "charts.h"
#include "datagrid.h"
#include "datamodule.h"
#include "spcgtj.h"
#include "spxstj.h"
#include "stat_window_fixture.h"
#include "ywyxstj.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QDate kMay1(2024, 5, 1), kMay31(2024, 5, 31), kJune1(2024, 6, 1), kJune30(2024, 6, 30);

using QueriedPanesTest = StatisticsWindowTest;

// The rows of a grid as "field=value" texts over the fields given, in the grid's order.
QStringList gridRows(const DataGrid* g, std::initializer_list<const char*> fields) {
    QStringList out;
    for (int row : g->visibleRows()) {
        QStringList cells;
        for (const char* f : fields)
            cells << QString::fromUtf8(f) + QLatin1Char('=') +
                         ValueText(g->value(row, QLatin1String(f)));
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

// Makes the row whose field holds value current, as a click on it does.
void choose(DataGrid* g, const char* field, const QString& value) {
    ASSERT_TRUE(g->locate(QLatin1String(field), value)) << value.toStdString();
    QApplication::processEvents();
}

// 商品销售统计, 客户 tab: queried over May, then the dates set to June without a query; the
// lines, goods and chart of each customer clicked stay May's.
TEST_F(QueriedPanesTest, SalesStatisticsCustomerFiguresStayOnTheQueriedPeriod) {
    auto w = shown<TF_Spxstj>();
    w->tabs()->setCurrentIndex(TF_Spxstj::CustomerTab);
    BillQueryPanel* panel = w->customerPanel();
    DataGrid* customers = panel->grid(0);
    panel->setPeriod(kMay1, kMay31);
    w->runStatistics();
    choose(customers, "khname", QStringLiteral("客户甲"));
    const QStringList mayLines = gridRows(w->customerLines(), {"gl_djh", "gl_zje"});
    ASSERT_TRUE(mayLines.join(' ').contains("XS240502010001"));
    ASSERT_FALSE(mayLines.join(' ').contains("XS240603010001"));
    w->showCustomerView(1);
    const QStringList mayGoods = gridRows(w->customerGoods(), {"g_sn", "xssl", "xsje", "xslr"});
    ASSERT_FALSE(mayGoods.isEmpty());
    w->showCustomerView(0);

    panel->setPeriod(kJune1, kJune30);
    choose(customers, "khname", QStringLiteral("客户乙"));
    choose(customers, "khname", QStringLiteral("客户甲"));
    EXPECT_EQ(gridRows(w->customerLines(), {"gl_djh", "gl_zje"}), mayLines);
    w->showCustomerView(1);
    EXPECT_EQ(gridRows(w->customerGoods(), {"g_sn", "xssl", "xsje", "xslr"}), mayGoods);
    w->showCustomerView(2);
    EXPECT_EQ(gridRows(w->customerGoods(), {"g_sn", "xssl", "xsje", "xslr"}), mayGoods);

    // Queried over June, the customer's figures are June's.
    w->showCustomerView(0);
    w->runStatistics();
    choose(customers, "khname", QStringLiteral("客户甲"));
    EXPECT_TRUE(gridRows(w->customerLines(), {"gl_djh"}).join(' ').contains("XS240603010001"));
}

// The class charts of 商品销售统计 and 商品采购统计 redrawn (bars to pie) after the dates
// changed: titled with the period and warehouse of the query they were drawn from.
TEST_F(QueriedPanesTest, ClassChartsAreTitledWithTheirQuery) {
    auto sales = shown<TF_Spxstj>();
    auto purchases = shown<TF_Spcgtj>();
    struct Case {
        const char* name;
        QWidget* window;
        BillQueryPanel* panel;
        ChartView* chart;
        QString title;
    };
    const Case cases[] = {
        {"sales", sales.get(), sales->goodsPanel(), sales->classChart(),
         QStringLiteral("分类销售额(2024-05-01至2024-05-31) 统计仓库：所有仓库")},
        {"purchases", purchases.get(), purchases->panel(), purchases->chart(),
         QStringLiteral("分类采购额(2024-05-01至2024-05-31)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.panel->setPeriod(kMay1, kMay31);
        c.panel->setView(3);
        EXPECT_EQ(c.chart->options().title, c.title);
        c.panel->setPeriod(kJune1, kJune30);
        auto* pie = c.window->findChild<QRadioButton*>("rbPie");
        ASSERT_NE(pie, nullptr);
        pie->click();
        EXPECT_EQ(c.chart->options().title, c.title);
        c.panel->setView(3);
        EXPECT_EQ(c.chart->options().title,
                  QString(c.title).replace("2024-05-01至2024-05-31", "2024-06-01至2024-06-30"));
    }
}

// 业务员销售统计, 业绩 tab: each salesman's customers over the period the totals were
// queried for, whatever the date boxes show when another salesman is clicked.
TEST_F(QueriedPanesTest, SalesmanCustomersStayOnTheQueriedPeriod) {
    auto w = shown<TF_Ywyxstj>();
    w->pages()->setCurrentIndex(1);
    BillQueryPanel* perf = w->performancePanel();
    perf->setPeriod(kMay1, kMay31);
    w->runStatistics();
    choose(w->totalsGrid(), "u_name", QStringLiteral("张三"));
    const QStringList may = gridRows(w->customersGrid(), {"kh_name", "hjje", "sfje", "wfje"});
    ASSERT_FALSE(may.isEmpty());

    perf->setPeriod(kJune1, kJune30);
    choose(w->totalsGrid(), "u_name", QStringLiteral("李四"));
    choose(w->totalsGrid(), "u_name", QStringLiteral("张三"));
    EXPECT_EQ(gridRows(w->customersGrid(), {"kh_name", "hjje", "sfje", "wfje"}), may);

    w->runStatistics();
    choose(w->totalsGrid(), "u_name", QStringLiteral("张三"));
    EXPECT_NE(gridRows(w->customersGrid(), {"kh_name", "hjje", "sfje", "wfje"}), may);
}

}  // namespace
