#!/bin/sh
# The autopilot's whole game, headless, natively and as WebAssembly under
# node (built as the page is, with Asyncify), one after the other: time per
# frame of play in each and the ratio.
#   bench/web_bench.sh [NATIVE_BUILD [WEB_BUILD]]   (default build, build-web)
set -eu
native="${1:-build}/bench/round_bench"
web="${2:-build-web}/bench/round_bench.js"
frame_ns() { sed -n 's/^a frame of play: *\([0-9]*\) ns.*/\1/p'; }

echo "native:"
native_out="$("$native" "$(cd "$(dirname "$native")/../data" && pwd)")"
echo "$native_out"
# Under node every game runs in one process: only the first, plain one
# starts fresh, so only its figure is read.
web_ns="$(node --no-experimental-fetch "$web" --runs 1 | frame_ns)"
echo "WebAssembly under node: a frame of play $web_ns ns"
native_ns="$(echo "$native_out" | frame_ns)"
awk -v n="$native_ns" -v w="$web_ns" \
    'BEGIN { printf "a frame of play: native %d ns, WebAssembly %d ns: %.2f times native\n", n, w, w / n }'
