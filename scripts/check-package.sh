#!/bin/sh
# Builds the Debian package, checks it with lintian (no errors), its desktop
# entry and AppStream metainfo with their validators, then installs it with
# dpkg, plays a headless autopilot game from the installed files in an
# empty directory, and removes it again. Run as root, as CI does.
set -eu
cd "$(dirname "$0")/.."
. ./scripts/require-packages.sh
require_packages lintian desktop-file-utils appstream
deb="$(./scripts/build-package.sh)"
echo "package: $(basename "$deb")"
lintian --fail-on error "$deb"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/unpacked"
desktop-file-validate "$work/unpacked/usr/share/applications/kestrovane.desktop"
appstreamcli validate --no-net "$work"/unpacked/usr/share/metainfo/*.metainfo.xml

dpkg -i "$deb"
installed=0
remove() {
    [ "$installed" = 1 ] && dpkg -r kestrovane >/dev/null
    rm -rf "$work"
}
installed=1
trap remove EXIT
PATH="$PATH:/usr/games" kestrovane --version
mkdir "$work/play" "$work/data-home"
(cd "$work/play" && XDG_DATA_HOME="$work/data-home" \
    PATH="$PATH:/usr/games" kestrovane --headless --autopilot --no-sound --console console.txt)
grep -q "K E S T R O V A N E !" "$work/play/console.txt"
test -s "$work/data-home/kestrovane/morva.afg" || { echo "the installed data was not used"; exit 1; }
dpkg -r kestrovane
installed=0
test ! -e /usr/games/kestrovane || { echo "dpkg -r left the program"; exit 1; }
echo "the package installs, plays a game from its files, and removes"
