#!/bin/sh
# Builds Kestrovane and starts the game. Options after the command go to the
# game (for example --no-sound); files they name are taken from the
# directory this was run from.
set -eu
caller="$(pwd)"
cd "$(dirname "$0")"
source_dir="$(pwd)"
. ./scripts/require-packages.sh
. ./scripts/build-progress.sh
require_packages $BUILD_PACKAGES

mkdir -p build
log="$source_dir/build/play-build.log"
: >"$log"
run_build "$log" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo || exit 1
run_build "$log" cmake --build build --target kestrovane game_data -j"$(nproc)" || exit 1

# The game plays with the data just built, as it is, and keeps its score
# files in its own directory; nothing is copied there.
cd "$caller"
exec "$source_dir/build/src/kestrovane" --data "$source_dir/build/data" "$@"
