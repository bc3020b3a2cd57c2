#!/bin/sh
# Builds Kestrovane and runs every test.
set -eu
cd "$(dirname "$0")"
. ./scripts/require-packages.sh
require_packages $BUILD_PACKAGES $TEST_PACKAGES

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
