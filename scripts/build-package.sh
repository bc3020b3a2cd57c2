#!/bin/sh
# Builds the Debian package for this machine's architecture into
# build-package/ (the program in /usr/games, as Debian keeps games), from
# what the package installs and nothing else, and prints the package's
# path. On a terminal one line shows how far the build has got; the whole
# log is build-package/package-build.log.
set -eu
cd "$(dirname "$0")/.."
. ./scripts/require-packages.sh
. ./scripts/build-progress.sh
require_packages $BUILD_PACKAGES dpkg-dev
mkdir -p build-package
log="$(pwd)/build-package/package-build.log"
: >"$log"
# CPack's install step then builds nothing beyond what is installed.
run_build "$log" cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_INSTALL_BINDIR=games -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >&2 || exit 1
run_build "$log" cmake --build build-package --target installed_files -j"$(nproc)" >&2 || exit 1
rm -f build-package/kestrovane_*.deb
run_build "$log" sh -c 'cd build-package && cpack -G DEB' >&2 || exit 1
ls "$PWD"/build-package/kestrovane_*_"$(dpkg --print-architecture)".deb
