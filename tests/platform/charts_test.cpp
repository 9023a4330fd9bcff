#include "charts.h"

#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QLineSeries>
#include <QPieSeries>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QValueAxis>
#include <memory>

#include "chart_bars.h"
#include "qt_print.h"

using namespace jxc;
using jxc::test::ChartBar;

namespace {

// Daily sales as a statistics query gives them: date, quantity, amount.
class ChartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kConn);
            db.setDatabaseName(":memory:");
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec("create table s (rq text, xssl real, xsje real)"));
            ASSERT_TRUE(
                q.exec("insert into s values ('2024-05-01', 3, 150.5), "
                       "('2024-05-02', 0, 0), ('2024-05-03', 7, 420)"));
        }
        model = std::make_unique<QSqlQueryModel>();
        model->setQuery("select rq, xssl, xsje from s order by rq", QSqlDatabase::database(kConn));
        // The grid shows captions; the chart still finds the columns by field name.
        model->setHeaderData(1, Qt::Horizontal, "销售总数量");
        model->setHeaderData(2, Qt::Horizontal, "销售总金额");
    }
    void TearDown() override {
        model.reset();
        QSqlDatabase::removeDatabase(kConn);
    }
    static inline const QString kConn = "charts_test";
    std::unique_ptr<QSqlQueryModel> model;
};

QList<double> BarValues(QBarSet* set) {
    QList<double> v;
    for (int i = 0; i < set->count(); ++i) v << set->at(i);
    return v;
}

// The heights of the chart's bars, one per category.
QList<double> Heights(const QChart* chart) {
    QList<double> v;
    for (const test::ChartBar& bar : test::ChartBars(chart)) v << bar.value;
    return v;
}

}  // namespace

TEST_F(ChartsTest, ColumnsByFieldNameOrCaption) {
    EXPECT_EQ(ChartColumn(model.get(), "xsje"), 2);
    EXPECT_EQ(ChartColumn(model.get(), "XSSL"), 1);
    EXPECT_EQ(ChartColumn(model.get(), "销售总金额"), 2);
    EXPECT_EQ(ChartColumn(model.get(), "nope"), -1);
}

TEST_F(ChartsTest, BarChartFollowsTheQuery) {
    std::unique_ptr<ChartView> view(
        MakeBarChart(model.get(), "rq", {"xssl", "xsje"}, "日销售统计图"));
    QChart* chart = view->chart();
    EXPECT_EQ(chart->title(), "日销售统计图");
    ASSERT_EQ(chart->series().size(), 1);
    auto* bars = qobject_cast<QBarSeries*>(chart->series().first());
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->count(), 2);
    EXPECT_EQ(bars->barSets()[0]->label(), "销售总数量");
    EXPECT_EQ(BarValues(bars->barSets()[0]), (QList<double>{3, 0, 7}));
    EXPECT_EQ(BarValues(bars->barSets()[1]), (QList<double>{150.5, 0, 420}));
    auto* axis = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).first());
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->categories(), (QStringList{"2024-05-01", "2024-05-02", "2024-05-03"}));
    auto* values = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).first());
    ASSERT_TRUE(values);
    EXPECT_GE(values->max(), 420);
    // Each bar shows its value above it, in a colour that stands out from the chart's.
    EXPECT_TRUE(bars->isLabelsVisible());
    EXPECT_EQ(bars->labelsPosition(), QAbstractBarSeries::LabelsOutsideEnd);
    for (QBarSet* set : bars->barSets())
        EXPECT_NE(set->labelColor(), chart->backgroundBrush().color())
            << set->label().toStdString();

    // Reopening the query redraws the chart with the new rows.
    model->setQuery("select rq, xssl, xsje from s where xssl > 0 order by rq",
                    QSqlDatabase::database(kConn));
    ASSERT_EQ(chart->series().size(), 1);
    bars = qobject_cast<QBarSeries*>(chart->series().first());
    EXPECT_EQ(BarValues(bars->barSets()[0]), (QList<double>{3, 7}));
    axis = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).first());
    EXPECT_EQ(axis->categories(), (QStringList{"2024-05-01", "2024-05-03"}));
    EXPECT_EQ(chart->axes().size(), 2);  // old axes do not pile up
}

TEST_F(ChartsTest, SwitchingContentAndKindRedrawsWithoutQuerying) {
    std::unique_ptr<ChartView> view(MakeBarChart(model.get(), "rq", {"xssl"}, "日销售统计图"));
    view->setValueColumns({"xsje"});
    ASSERT_EQ(view->chart()->series().size(), 1);
    EXPECT_EQ(Heights(view->chart()), (QList<double>{150.5, 0, 420}));
    view->setKind(ChartKind::Line);
    ASSERT_EQ(view->chart()->series().size(), 1);
    auto* line = qobject_cast<QLineSeries*>(view->chart()->series().first());
    ASSERT_TRUE(line);
    ASSERT_EQ(line->count(), 3);
    EXPECT_EQ(line->at(2), QPointF(2, 420));
    EXPECT_FALSE(view->chart()->legend()->isVisible());
}

// A chart of one figure draws each bar in a colour of its own, with its value above it;
// neighbouring bars differ however many rows there are, and a reopened query keeps them.
TEST(Charts, EachBarOfAFigureHasItsOwnColour) {
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({"js_rq", "xslr"});
    const QList<double> profits = {120, 80, -15, 0, 45.5};
    for (int r = 0; r < profits.size(); ++r)
        model.appendRow({new QStandardItem(QString("2024-0%1").arg(r + 1)),
                         new QStandardItem(QString::number(profits[r]))});
    std::unique_ptr<ChartView> view(MakeBarChart(&model, "js_rq", {"xslr"}, "按月的利润图"));
    QChart* chart = view->chart();
    ASSERT_EQ(chart->series().size(), 1);
    auto* series = qobject_cast<QAbstractBarSeries*>(chart->series().first());
    ASSERT_TRUE(series);
    EXPECT_EQ(Heights(chart), profits);
    const QList<ChartBar> bars = test::ChartBars(chart);
    QSet<QRgb> colours;
    for (int r = 0; r < bars.size(); ++r) {
        if (profits[r] == 0) continue;  // a bar of height 0 shows no colour
        ASSERT_TRUE(bars[r].colour.isValid()) << r;
        colours.insert(bars[r].colour.rgb());
    }
    EXPECT_EQ(colours.size(), 4);
    EXPECT_FALSE(chart->legend()->isVisible());
    EXPECT_TRUE(series->isLabelsVisible());
    EXPECT_EQ(series->labelsPosition(), QAbstractBarSeries::LabelsOutsideEnd);
    for (QBarSet* set : series->barSets())
        EXPECT_NE(set->labelColor(), chart->backgroundBrush().color());
    auto* values = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).first());
    ASSERT_TRUE(values);
    EXPECT_LE(values->min(), -15);
    EXPECT_GE(values->max(), 120);

    // Forty rows: every bar coloured, never like its neighbour; the model reset redraws.
    model.removeRows(0, model.rowCount());
    for (int r = 0; r < 40; ++r)
        model.appendRow({new QStandardItem(QString::number(r)), new QStandardItem("10")});
    ASSERT_EQ(chart->series().size(), 1);
    const QList<ChartBar> many = test::ChartBars(chart);
    ASSERT_EQ(many.size(), 40);
    for (int r = 0; r < many.size(); ++r) {
        EXPECT_EQ(many[r].value, 10);
        ASSERT_TRUE(many[r].colour.isValid()) << r;
        if (r > 0) {
            EXPECT_NE(many[r].colour, many[r - 1].colour) << r;
        }
    }
    EXPECT_EQ(chart->axes().size(), 2);
}

TEST_F(ChartsTest, LineChartHasOneSeriesPerValueColumn) {
    std::unique_ptr<ChartView> view(
        MakeLineChart(model.get(), "rq", {"xssl", "xsje", "missing"}, ""));
    const auto series = view->chart()->series();
    ASSERT_EQ(series.size(), 2);
    auto* qty = qobject_cast<QLineSeries*>(series[0]);
    ASSERT_TRUE(qty);
    EXPECT_EQ(qty->points(), (QList<QPointF>{{0, 3}, {1, 0}, {2, 7}}));
}

TEST(Charts, PieChartHasASlicePerRowAndFollowsEdits) {
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({"khtype", "xsje"});
    model.appendRow({new QStandardItem("零售客户"), new QStandardItem("300")});
    model.appendRow({new QStandardItem("批发客户"), new QStandardItem("700")});
    std::unique_ptr<ChartView> view(MakePieChart(&model, "khtype", "xsje", "客户类型"));
    auto pie = [&] { return qobject_cast<QPieSeries*>(view->chart()->series().first()); };
    ASSERT_TRUE(pie());
    ASSERT_EQ(pie()->count(), 2);
    EXPECT_DOUBLE_EQ(pie()->slices()[1]->value(), 700);
    EXPECT_TRUE(pie()->slices()[1]->label().startsWith("批发客户"));
    EXPECT_DOUBLE_EQ(pie()->sum(), 1000);

    model.appendRow({new QStandardItem("无类型"), new QStandardItem("50")});
    ASSERT_EQ(pie()->count(), 3);
    model.item(0, 1)->setText("100");
    EXPECT_DOUBLE_EQ(pie()->sum(), 850);
    model.removeRows(0, 3);
    EXPECT_EQ(pie()->count(), 0);
}

// Only positive values take room in a pie: a zero or negative row keeps its place in the
// legend with its value; a pie without a positive value is empty under its title.
TEST(Charts, PieLeavesOutSlicesThatAreNotPositive) {
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({"ts_note", "ts_zje"});
    model.appendRow({new QStandardItem("销售收入"), new QStandardItem("120")});
    model.appendRow({new QStandardItem("利息"), new QStandardItem("0")});
    model.appendRow({new QStandardItem("返利"), new QStandardItem("-7.5")});
    model.appendRow({new QStandardItem("租金"), new QStandardItem("30")});
    std::unique_ptr<ChartView> view(MakePieChart(&model, "ts_note", "ts_zje", "收入类饼图"));
    auto pie = [&] { return qobject_cast<QPieSeries*>(view->chart()->series().first()); };
    ASSERT_EQ(view->chart()->series().size(), 1);
    ASSERT_TRUE(pie());
    ASSERT_EQ(pie()->count(), 4);
    QStringList labels;
    QList<double> values;
    for (QPieSlice* s : pie()->slices()) {
        labels << s->label();
        values << s->value();
    }
    EXPECT_EQ(labels, (QStringList{"销售收入 120.00", "利息 0.00", "返利 -7.50", "租金 30.00"}));
    EXPECT_EQ(values, (QList<double>{120, 0, 0, 30}));
    EXPECT_FALSE(pie()->slices()[2]->isLabelVisible());
    EXPECT_DOUBLE_EQ(pie()->sum(), 150);

    for (int r = 0; r < model.rowCount(); ++r) model.item(r, 1)->setText(r == 2 ? "-1" : "0");
    EXPECT_EQ(view->chart()->title(), "收入类饼图");
    ASSERT_TRUE(pie());
    EXPECT_EQ(pie()->count(), 0);
}
