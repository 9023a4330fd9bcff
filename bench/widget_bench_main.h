#pragma once
// main() of a benchmark that lays out and paints widgets: a widget application, on the
// offscreen platform unless another is set, then the benchmarks the command line picks.

#include <benchmark/benchmark.h>

#include <QApplication>

namespace jxc::bench {

inline int RunWidgetBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace jxc::bench
