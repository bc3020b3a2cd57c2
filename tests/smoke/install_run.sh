#!/bin/sh
# Installs the build into a scratch prefix, checks that the desktop pieces
# are in their usual places, and plays a whole scripted game with the
# installed binary from an empty directory: it must find its data in the
# prefix and keep its score files in $XDG_DATA_HOME/kestrovane. Then the
# command line's own answers: --help, --version, a bad option.
set -eu
build="$1"
script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
prefix="$work/prefix"
for file in bin/kestrovane share/kestrovane/morva.afg share/kestrovane/plne.dwd \
    share/applications/kestrovane.desktop share/man/man6/kestrovane.6.gz share/metainfo/example.kestrovane.Kestrovane.metainfo.xml \
    share/icons/hicolor/16x16/apps/kestrovane.png share/icons/hicolor/256x256/apps/kestrovane.png; do
    test -s "$prefix/$file" || { echo "not installed: $file"; exit 1; }
done
grep -q '^Exec=kestrovane$' "$prefix/share/applications/kestrovane.desktop"
grep -q '^Icon=kestrovane$' "$prefix/share/applications/kestrovane.desktop"

mkdir -p "$work/elsewhere" "$work/data-home"
(cd "$work/elsewhere" && XDG_DATA_HOME="$work/data-home" \
    "$prefix/bin/kestrovane" --headless --script "$script" --console console.txt --no-sound)
grep -q "K E S T R O V A N E !" "$work/elsewhere/console.txt"
test "$(cat "$work/data-home/kestrovane/score.dat")" = 0
test -s "$work/data-home/kestrovane/morva.afg"
test "$(ls "$work/elsewhere")" = console.txt || { echo "files left in the current directory"; exit 1; }

"$prefix/bin/kestrovane" --help >"$work/help.txt"
for option in --no-sound --keep-running --verbose --record --replay --headless --script --shots \
    --console --audio --trace --autopilot --start-time --help --version; do
    grep -q "^  $option" "$work/help.txt" || { echo "--help does not list $option"; exit 1; }
done
"$prefix/bin/kestrovane" --version | grep -q '^kestrovane [0-9]'
status=0
"$prefix/bin/kestrovane" --fast 2>"$work/bad.txt" || status=$?
test "$status" = 2 || { echo "a bad option ended with $status, not 2"; exit 1; }
head -n 1 "$work/bad.txt" | grep -q "unknown option '--fast'"
grep -q '^usage: ' "$work/bad.txt"
echo "installed, played a game from the prefix, and the command line answers"
