#!/bin/sh
# Builds Kestrovane for the web, into build-web/site/ (a static site that any
# web server can serve), and serves it on http://localhost:8070/.
#   ./web.sh          build and serve
#   ./web.sh build    build only
set -eu
cd "$(dirname "$0")"
. ./scripts/require-packages.sh
require_packages $BUILD_PACKAGES $WEB_PACKAGES
# The optimiser of Debian's emscripten finds its parser there.
export NODE_PATH=/usr/share/nodejs

log=build-web-log.txt
build() {
    echo "Building Kestrovane for the web..."
    # The data generator runs natively, as in the desktop build.
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
        cmake --build build --target game_data -j"${KESTROVANE_JOBS:-8}" &&
        emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
            -DKESTROVANE_NATIVE_DATA="$(pwd)/build/data" &&
        cmake --build build-web --target kestrovane -j"${KESTROVANE_JOBS:-8}"
}
mkdir -p build
if ! build >"build/$log" 2>&1; then
    cat "build/$log"
    echo "The build failed; the log above is also in build/$log."
    exit 1
fi
echo "The site is in build-web/site/."

[ "${1:-}" = build ] && exit 0
echo "Serving it on http://localhost:8070/ (Ctrl+C stops)."
exec python3 -m http.server 8070 --bind 127.0.0.1 --directory build-web/site
