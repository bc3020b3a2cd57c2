#!/bin/sh
# Builds every fuzzer (fuzz/NAME_fuzz.cpp, with clang and the sanitizers)
# and runs each in turn for the given number of seconds from the seeds that
# write_seeds makes. Stops at the first fuzzer that finds a fault.
#   scripts/fuzz-long.sh SECONDS
# JOBS sets the build's parallelism (all processors unless given).
set -eu
seconds="${1:?usage: scripts/fuzz-long.sh SECONDS}"
cd "$(dirname "$0")/.."

. ./scripts/require-packages.sh
require_packages clang libclang-rt-14-dev
fuzzers="$(cd fuzz && ls -- *_fuzz.cpp | sed 's/_fuzz\.cpp$//')"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DKESTROVANE_SANITIZE=ON -DKESTROVANE_FUZZ=ON >/dev/null
# shellcheck disable=SC2046 # one target a word
cmake --build build-fuzz --parallel "${JOBS:-$(nproc)}" \
    --target write_seeds $(printf '%s_fuzz ' $fuzzers)
seeds="$(mktemp -d)"
trap 'rm -rf "$seeds"' EXIT
build-fuzz/fuzz/write_seeds "$seeds"
for fuzzer in $fuzzers; do
    echo "== ${fuzzer}_fuzz for ${seconds} s"
    "build-fuzz/fuzz/${fuzzer}_fuzz" -max_total_time="$seconds" -timeout=10 "$seeds/$fuzzer"
done
