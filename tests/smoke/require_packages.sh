#!/bin/sh
# The build's check for what it needs, off Debian and on it: with every
# tool and library there it passes without a package manager; what is
# missing is named, and on Debian as root only that is installed.
#   require_packages.sh SOURCE_DIR
set -eu
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
. "$source_dir/scripts/require-packages.sh"

# A system with the build's tools and libraries, but no dpkg and no apt.
mkdir "$work/bin"
for tool in sh cmake g++ make pkg-config grep id; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
check() {
    PATH="$work/bin" sh -c '. "$0/scripts/require-packages.sh" && require_packages "$@"' \
        "$source_dir" "$@" >"$work/said" 2>&1
}
fail() {
    echo "$1:"
    cat "$work/said"
    exit 1
}

check $BUILD_PACKAGES || fail "everything there, yet refused"
test ! -s "$work/said" || fail "everything there, yet something said"

status=0
check $BUILD_PACKAGES xdotool || status=$?
test "$status" = 1 || fail "xdotool missing, yet status $status"
grep -q "(Debian's names for them): xdotool$" "$work/said" || fail "xdotool not named alone"

# Debian, as root: apt-get is asked for what is missing and nothing else.
rm "$work/bin/id"
printf '#!/bin/sh\necho 0\n' >"$work/bin/id"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\necho "$*" >>"%s/apt.log"\n' "$work" >"$work/bin/apt-get"
chmod +x "$work/bin/id" "$work/bin/dpkg-query" "$work/bin/apt-get"
check $BUILD_PACKAGES xdotool || fail "the install failed"
grep -q "^install -y -qq  *xdotool$" "$work/apt.log" || fail "not only xdotool installed: $(cat "$work/apt.log")"
echo "found what is there without a package manager; named and installed only what is missing"
