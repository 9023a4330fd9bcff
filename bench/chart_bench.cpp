// Speed of a bar chart of a year of days: 337 days with sales, one figure each (the sales
// amount), drawn at the size the business analysis window gives its day chart. Measured
// from the rows to the chart on screen: the series built, the chart laid out and painted.
//   BM_OneBarSet   Qt's bar series with one set, its values and category labels: what a
//                  chart of one colour cost.
//   BM_ChartView   the program's chart (charts.h): each bar in its own colour, the labels
//                  and values that fit.
//
// Run by hand (Release build): sh tools/bench.sh chart_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDate>
#include <QStandardItemModel>
#include <QValueAxis>
#include <memory>

#include "charts.h"
#include "widget_bench_main.h"

using namespace jxc;

namespace {

constexpr int kDays = 337;
const QSize kChartSize(940, 520);

// A year of days with sales: dates from January on (a few days without sales left out),
// amounts between 1,000 and 3,000 with their fen.
std::unique_ptr<QStandardItemModel> YearOfDays() {
    auto model = std::make_unique<QStandardItemModel>(0, 2);
    model->setHorizontalHeaderLabels({QStringLiteral("yy_rq"), QStringLiteral("yy_xsje")});
    QDate day(2024, 1, 1);
    for (int r = 0; r < kDays; ++r) {
        if (r % 12 == 11) day = day.addDays(1);
        const double amount = 1000 + (r * 7919 % 200000) / 100.0;
        model->appendRow({new QStandardItem(day.toString(QStringLiteral("yyyy-MM-dd"))),
                          new QStandardItem(QString::number(amount, 'f', 2))});
        day = day.addDays(1);
    }
    return model;
}

// Lays out and paints what was built, as the event loop and the screen would.
void Show(QChartView* view) {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    benchmark::DoNotOptimize(view->grab());
}

void BM_OneBarSet(benchmark::State& state) {
    const auto model = YearOfDays();
    QChartView view;
    view.resize(kChartSize);
    view.show();
    QChart* chart = view.chart();
    for (auto _ : state) {
        chart->removeAllSeries();
        for (QAbstractAxis* axis : chart->axes()) {
            chart->removeAxis(axis);
            delete axis;
        }
        QStringList labels;
        auto* set = new QBarSet(QStringLiteral("yy_xsje"));
        for (int r = 0; r < model->rowCount(); ++r) {
            labels << model->index(r, 0).data().toString();
            set->append(model->index(r, 1).data().toDouble());
        }
        auto* series = new QBarSeries;
        series->append(set);
        series->setLabelsVisible(true);
        series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        auto* categories = new QBarCategoryAxis;
        categories->append(labels);
        auto* values = new QValueAxis;
        chart->addAxis(categories, Qt::AlignBottom);
        chart->addAxis(values, Qt::AlignLeft);
        chart->addSeries(series);
        series->attachAxis(categories);
        series->attachAxis(values);
        values->setRange(0, 3300);
        values->applyNiceNumbers();
        Show(&view);
    }
    state.counters["bars"] = kDays;
}

void BM_ChartView(benchmark::State& state) {
    const auto model = YearOfDays();
    ChartView view(ChartKind::Bar, model.get(), QStringLiteral("yy_rq"),
                   {QStringLiteral("yy_xsje")});
    view.resize(kChartSize);
    view.show();
    Show(&view);
    for (auto _ : state) {
        view.rebuild();
        Show(&view);
    }
    state.counters["bars"] = kDays;
}

BENCHMARK(BM_OneBarSet)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ChartView)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) { return jxc::bench::RunWidgetBenchmarks(argc, argv); }
