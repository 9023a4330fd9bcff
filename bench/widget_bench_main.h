#pragma once
// main() of a benchmark that lays out and paints widgets: a widget application, on the
// offscreen platform unless another is set, then the benchmarks the command line picks.

#include <QApplication>

#include "bench_main.h"

namespace jxc::bench {

inline int RunWidgetBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunBenchmarksIn<QApplication>(argc, argv);
}

}  // namespace jxc::bench
