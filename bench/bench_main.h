#pragma once
// main() of a benchmark: the application object (QCoreApplication, or QApplication for one
// that lays out and paints widgets), then the benchmarks the command line picks.

#include <benchmark/benchmark.h>

namespace jxc::bench {

template <class Application>
int RunBenchmarksIn(int argc, char** argv) {
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace jxc::bench
