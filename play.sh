#!/bin/sh
# Builds Kestrovane and starts the game. Options after the command go to the
# game (for example --no-sound).
set -eu
cd "$(dirname "$0")"
. ./scripts/require-packages.sh
require_packages $BUILD_PACKAGES

echo "Building Kestrovane..."
mkdir -p build
if ! { cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
       cmake --build build --target kestrovane game_data -j"$(nproc)"; } >build/play-build.log 2>&1; then
    cat build/play-build.log
    echo "The build failed; the log above is also in build/play-build.log."
    exit 1
fi

# The game reads its data and keeps its score files in its own directory;
# the data is put there fresh each time, the score files are left alone.
game_dir="${XDG_DATA_HOME:-$HOME/.local/share}/kestrovane"
mkdir -p "$game_dir"
cp build/data/* "$game_dir/"
binary="$(pwd)/build/src/kestrovane"
cd "$game_dir"
exec "$binary" "$@"
