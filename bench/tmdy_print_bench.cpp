// Speed of label printing: 1,000 labels (100 goods, ten labels each, EAN-13) encoded and
// drawn two per row into a PDF file, as the preview and the printer draw them.
//
// Run by hand (Release build): QT_QPA_PLATFORM=offscreen bin/tmdy_print_bench.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "tmdy_print.h"
#include "widget_bench_main.h"

using namespace jxc;

namespace {

// An EAN-13 code: twelve digits and their check digit.
QString Ean13(qint64 body) {
    const QString digits = QStringLiteral("%1").arg(body, 12, 10, QLatin1Char('0'));
    int sum = 0;
    for (int i = 0; i < 12; ++i) sum += digits.at(i).digitValue() * (i % 2 ? 3 : 1);
    return digits + QString::number((10 - sum % 10) % 10);
}

void BM_LabelsToPdf(benchmark::State& state) {
    QList<LabelItem> items;
    for (int g = 0; g < 100; ++g)
        for (int n = 0; n < 10; ++n)
            items.append(
                {QStringLiteral("2%1").arg(g, 7, 10, QLatin1Char('0')), Ean13(690000000000LL + g)});
    LabelLayout layout = DefaultLabelLayout();
    layout.num = 2;
    layout.padding = 20;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("labels.pdf"));
    for (auto _ : state) {
        const PreparedLabels prepared = PrepareLabels(layout, items);
        const int drawn = PrintLabelsToPdf(path, layout, prepared);
        if (drawn != items.size()) {
            state.SkipWithError("not every label was drawn");
            break;
        }
        state.counters["bytes"] = double(QFile(path).size());
    }
}

BENCHMARK(BM_LabelsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return jxc::bench::RunWidgetBenchmarks(argc, argv); }
