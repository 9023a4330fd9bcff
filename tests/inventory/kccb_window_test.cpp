// The monthly stock cost window: the opening range, the table and the chart tab each on
// its own query.

#include <QChart>
#include <QComboBox>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QTabWidget>

#include "chart_bars.h"
#include "charts.h"
#include "datagrid.h"
#include "kccb.h"
#include "modal.h"
#include "stock_fixture.h"
#include "stock_window_support.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kWarehouse;

class KccbWindowTest : public StockBillTest {
protected:
    void SetUp() override {
        StockBillTest::SetUp();
        const QString y = QString::number(QDate::currentDate().year());
        const QString sql = QStringLiteral(
            "insert into jxc_kcjs (js_rq,ck_sn,js_sl,js_zje,js_xssl,js_xsje,js_cgsl,js_cgje,"
            "js_xslr,js_xscb) values (?,?,?,?,0,0,0,0,0,0)");
        ExecSql(sql, {QString(y + "-01"), kWarehouse, 10, 40});
        ExecSql(sql, {QString(y + "-01"), kSecondWarehouse, 5, 25});
        ExecSql(sql, {QString(y + "-02"), kWarehouse, 12, 48});
        ExecSql(sql, {QString(QString::number(QDate::currentDate().year() - 1) + "-12"), kWarehouse,
                      1, 1});
        w_ = new TF_Kccb;
        w_->runActivate();
    }
    void TearDown() override {
        delete w_;
        StockBillTest::TearDown();
    }
    TF_Kccb* w_ = nullptr;
};

TEST_F(KccbWindowTest, TableAndChartEachOnItsOwnQuery) {
    const QString y = QString::number(QDate::currentDate().year());
    auto* grid = child<DataGrid>(w_, "gridKcjs");
    // On opening: this year, all warehouses summed, newest month first.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(ValueText(grid->value(0, "js_rq")), y + "-02");
    EXPECT_EQ(ValueText(grid->value(1, "zje")), "65");
    EXPECT_EQ(ValueText(grid->value(1, "ckname")), "所有仓库");

    // The chart tab for one warehouse queries its own model; the table keeps its rows.
    auto* box = child<QComboBox>(w_, "comCk");
    box->setCurrentIndex(box->findText(kSecondWarehouseName));
    child<QTabWidget>(w_, "pageControl")->setCurrentIndex(1);
    QSqlQueryModel* chartModel = StockQueryModel("Q_Kccbtj");
    ASSERT_EQ(chartModel->rowCount(), 1);
    EXPECT_EQ(grid->rowCount(), 2);
    QChart* chart = child<ChartView>(w_, "chartKccb")->chart();
    EXPECT_EQ(chart->title(), "库存成本统计");
    ASSERT_EQ(chart->series().size(), 1);
    const QList<test::ChartBar> bars = test::ChartBars(chart);
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars.first().value, 25);
    EXPECT_EQ(chart->axes(Qt::Vertical).first()->titleText(), "副仓库库存成本");

    // Back on the table: the query runs there for the chosen warehouse and month range.
    child<QSpinBox>(w_, "sMonth2")->setValue(1);
    child<QTabWidget>(w_, "pageControl")->setCurrentIndex(0);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(ValueText(grid->value(0, "ckname")), "副仓库");
    EXPECT_EQ(chartModel->rowCount(), 1);

    // The print shows the table's rows.
    QStringList previews;
    SetModalHandler([&previews](QDialog* d) {
        previews << d->objectName() + ":" + d->windowTitle();
        return int(QDialog::Rejected);
    });
    click(w_, "btnPrint");
    SetModalHandler({});
    EXPECT_EQ(previews, QStringList{"reportPreview:库存成本统计"});
}

}  // namespace
