#!/bin/sh
# Builds every fuzzer (fuzz/NAME_fuzz.cpp, with clang and the sanitizers)
# and runs each in turn for the given number of seconds from the seeds that
# write_seeds makes. Stops at the first fuzzer that finds a fault, and shows
# what it found: the fuzzer, the input in hex and the head of its report.
#   scripts/fuzz-long.sh SECONDS
# JOBS sets the build's parallelism (all processors unless given). Each
# fuzzer draws from a fixed seed, FUZZ_SEED if given, so that a run can be
# repeated; its log and any input it found stay in build-fuzz/found/NAME.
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

# The fuzzers run in scratch directories of their own: every path they are
# given is absolute.
found_root="$(pwd)/build-fuzz/found"

# The input a failed fuzzer left, in hex, and the head of its report.
show_fault() {
    fuzzer="$1"
    found="$2"
    echo "== ${fuzzer}_fuzz found a fault"
    for input in "$found"/*; do
        [ "$input" != "$found/log" ] || continue
        echo "-- input $(basename "$input"), $(wc -c <"$input") bytes:"
        od -An -tx1 -v "$input" | head -n 256
    done
    echo "-- report:"
    sed -n '/ERROR\|runtime error\|ALARM\|deadly signal/,$p' "$found/log" | head -n 40
}

for fuzzer in $fuzzers; do
    seed="${FUZZ_SEED:-$(printf %s "$fuzzer" | cksum | cut -d ' ' -f 1)}"
    found="$found_root/$fuzzer"
    rm -rf "$found"
    mkdir -p "$found"
    echo "== ${fuzzer}_fuzz for ${seconds} s, seed ${seed}"
    status=0
    "build-fuzz/fuzz/${fuzzer}_fuzz" -seed="$seed" -max_total_time="$seconds" -timeout=10 \
        -artifact_prefix="$found/" "$seeds/$fuzzer" >"$found/log" 2>&1 || status=$?
    if [ "$status" = 0 ]; then
        grep '^Done' "$found/log"
    else
        show_fault "$fuzzer" "$found"
        echo "${fuzzer}_fuzz ended with status ${status}; to run the input again:"
        echo "  build-fuzz/fuzz/${fuzzer}_fuzz build-fuzz/found/${fuzzer}/INPUT"
        exit 1
    fi
done
