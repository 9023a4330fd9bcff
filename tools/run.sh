#!/bin/sh
# Sets up, builds and starts the program.
set -e
cd "$(dirname "$0")/.."
sh tools/setup.sh
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
exec ./build/bin/tarvex
