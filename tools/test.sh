#!/bin/sh
# Sets up, builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs them all through CTest.
set -e
cd "$(dirname "$0")/.."
sh tools/setup.sh
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Paths below the checkout are hashed relative to it, so a fresh clone elsewhere reuses
# the compiler cache of an earlier one.
export CCACHE_BASEDIR="$(pwd)"
export CCACHE_NOHASHDIR=1
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DJXC_BUILD_TESTS=ON -DJXC_SANITIZE=ON
cmake --build build-test
cd build-test
ctest --output-on-failure -j "$(nproc)"
