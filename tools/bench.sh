#!/bin/sh
# Sets up, builds the benchmarks optimised (Release, in build-rel/) and runs the one named
# with the options given, e.g.
#   sh tools/bench.sh data_safety_bench --benchmark_repetitions=3
# Without a name it lists the benchmarks built.
set -e
cd "$(dirname "$0")/.."
sh tools/setup.sh
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR="$(pwd)"
export CCACHE_NOHASHDIR=1
cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DJXC_BUILD_TESTS=ON
cmake --build build-rel --target benchmarks
if [ $# -eq 0 ]; then
  ls build-rel/bin | grep '_bench$'
  exit 0
fi
name="$1"
shift
exec "build-rel/bin/$name" "$@"
