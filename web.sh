#!/bin/sh
# Builds Kestrovane for the web, into build-web/site/ (a static site that any
# web server can serve), and serves it.
#   ./web.sh [--host ADDRESS] [--port N]   build and serve, on
#                                          http://localhost:8070/ unless told
#   ./web.sh build                         build only
# --host 0.0.0.0 serves it to the whole network, so that a phone on the same
# network can try it at http://THIS-MACHINE'S-ADDRESS:8070/.
set -eu
cd "$(dirname "$0")"
source_dir="$(pwd)"

usage() {
    sed -n '2,9s/^# \{0,1\}//p' "$0"
    exit "$1"
}
build_only=false
host=127.0.0.1
port=8070
while [ $# -gt 0 ]; do
    case "$1" in
    build) build_only=true ;;
    --host) [ $# -ge 2 ] || usage 2; host="$2"; shift ;;
    --port)
        [ $# -ge 2 ] || usage 2
        port="$2"
        case "$port" in '' | *[!0-9]*) port=0 ;; esac
        [ "$port" -ge 1 ] && [ "$port" -le 65535 ] ||
            { echo "web.sh: --port wants a number from 1 to 65535, not '$2'"; exit 2; }
        shift
        ;;
    -h | --help) usage 0 ;;
    *) echo "web.sh: unknown argument '$1'"; usage 2 ;;
    esac
    shift
done

. ./scripts/require-packages.sh
. ./scripts/build-progress.sh
require_packages $BUILD_PACKAGES $WEB_PACKAGES
# The optimiser of Debian's emscripten finds its parser there.
export NODE_PATH=/usr/share/nodejs

jobs="${KESTROVANE_JOBS:-8}"
mkdir -p build
log="$source_dir/build/web-build.log"
: >"$log"
# The data generator, the icons' and the preview's programs run natively, as
# in the desktop build.
run_build "$log" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo || exit 1
run_build "$log" cmake --build build --target game_data round1_screenshot -j"$jobs" || exit 1
run_build "$log" emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
    -DKESTROVANE_NATIVE_DATA="$source_dir/build/data" \
    -DKESTROVANE_NATIVE_BUILD="$source_dir/build" || exit 1
run_build "$log" cmake --build build-web --target site -j"$jobs" || exit 1
echo "The site is in build-web/site/."

"$build_only" && exit 0
exec python3 scripts/serve-site.py "$host" "$port" build-web/site
