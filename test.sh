#!/bin/sh
# Builds Kestrovane and runs every test.
set -eu
cd "$(dirname "$0")"
. ./scripts/require-packages.sh
. ./scripts/build-progress.sh
require_packages $BUILD_PACKAGES $TEST_PACKAGES

mkdir -p build
log="$(pwd)/build/test-build.log"
: >"$log"
run_build "$log" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo || exit 1
run_build "$log" cmake --build build -j"$(nproc)" || exit 1
ctest --test-dir build --output-on-failure -j"$(nproc)"
