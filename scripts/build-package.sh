#!/bin/sh
# Builds the Debian package into build-package/ (the program in /usr/games,
# as Debian keeps games) and prints the package's path.
set -eu
cd "$(dirname "$0")/.."
. ./scripts/require-packages.sh
require_packages $BUILD_PACKAGES dpkg-dev
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_BINDIR=games \
    >/dev/null
cmake --build build-package -j"$(nproc)" >/dev/null
(cd build-package && rm -f kestrovane_*.deb && cpack -G DEB >/dev/null)
ls "$PWD"/build-package/kestrovane_*_amd64.deb
