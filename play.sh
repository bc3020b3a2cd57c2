#!/bin/sh
# Builds Kestrovane and starts the game. Options after the command go to the
# game (for example --no-sound).
set -eu
cd "$(dirname "$0")"
. ./scripts/require-packages.sh
require_packages $BUILD_PACKAGES

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target kestrovane game_data -j"$(nproc)"

# The game reads its data and keeps its score files in its own directory;
# the data is put there fresh each time, the score files are left alone.
game_dir="${XDG_DATA_HOME:-$HOME/.local/share}/kestrovane"
mkdir -p "$game_dir"
cp build/data/* "$game_dir/"
binary="$(pwd)/build/src/kestrovane"
cd "$game_dir"
exec "$binary" "$@"
