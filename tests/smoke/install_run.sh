#!/bin/sh
# Installs the build into a scratch prefix, checks that the desktop pieces
# are in their usual places, and plays a whole scripted game with the
# installed binary from an empty directory: it must find its data in the
# prefix and keep its score files in $XDG_DATA_HOME/kestrovane. Then the
# command line's own answers: --help (every option of the table in
# OPTIONS_SOURCE), --version, a bad option.
# usage: install_run.sh BUILD_DIR SCRIPT OPTIONS_SOURCE
set -eu
build="$1"
script="$2"
options_source="$3"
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

# A picture the player put in the game directory survives the next start and
# a newer installation, named in one line; an untouched copy follows the
# installation; nothing but the game's data is copied.
game="$work/data-home/kestrovane"
cp "$prefix/share/kestrovane/srcsht.dat" "$game/bl.dat"
echo 12345 >"$prefix/share/kestrovane/score.dat"
cp "$prefix/share/kestrovane/sty.dat" "$work/sty.dat"
printf 'newer' >>"$prefix/share/kestrovane/sty.dat"
(cd "$work/elsewhere" && XDG_DATA_HOME="$work/data-home" \
    "$prefix/bin/kestrovane" --headless --script "$script" --no-sound 2>"$work/own.txt")
cmp -s "$game/bl.dat" "$prefix/share/kestrovane/srcsht.dat" || { echo "the player's picture was replaced"; exit 1; }
cmp -s "$game/sty.dat" "$prefix/share/kestrovane/sty.dat" || { echo "a new installation was not copied"; exit 1; }
test "$(grep -c "playing your own bl.dat from $game" "$work/own.txt")" = 1 ||
    { echo "the player's own file was not named once:"; cat "$work/own.txt"; exit 1; }
test "$(cat "$game/score.dat")" = 0 || { echo "a score file was copied over the record"; exit 1; }
rm "$prefix/share/kestrovane/score.dat"
mv "$work/sty.dat" "$prefix/share/kestrovane/sty.dat"

# --data plays with the pictures and sounds of a directory as they are and
# keeps the score files in the game directory; a directory without them is
# named and refused before anything is shown.
mkdir "$work/mine" "$work/nowhere"
cp "$prefix/share/kestrovane/"* "$work/mine/"
echo 777 >"$work/mine/score.dat"
chmod -R a-w "$work/mine"
echo 4375 >"$game/score.dat"
(cd "$work/elsewhere" && XDG_DATA_HOME="$work/data-home" "$prefix/bin/kestrovane" --headless \
    --data ../mine --script "$script" --console data.txt --no-sound)
grep -q "K E S T R O V A N E !" "$work/elsewhere/data.txt"
test "$(cat "$game/score.dat")" = 4375 || { echo "--data lost the game directory's record"; exit 1; }
test "$(ls "$work/elsewhere" | tr "\n" " ")" = "console.txt data.txt " || { echo "--data left files behind"; exit 1; }
chmod -R u+w "$work/mine"
status=0
(cd "$work/elsewhere" && XDG_DATA_HOME="$work/data-home" "$prefix/bin/kestrovane" --headless \
    --data ../nowhere --script "$script" 2>"$work/nowhere.txt") || status=$?
test "$status" = 2 && grep -q "looked for them in .*/nowhere$" "$work/nowhere.txt" ||
    { echo "--data without pictures was not refused: $status"; cat "$work/nowhere.txt"; exit 1; }

# A window run is the installed window program's, which the player's command
# starts from libexec: a replayed name, SDL's dummy drivers, and the run ends
# at the logo's wait as the script runs out.
test -x "$prefix/libexec/kestrovane/kestrovane-window" && test ! -e "$prefix/bin/kestrovane-window" ||
    { echo "the window program is not where the player's command looks for it"; exit 1; }
echo "name Tester" >"$work/name.script"
: >"$work/no-input"
status=0
(cd "$work/elsewhere" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data-home" \
    XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" "$prefix/bin/kestrovane" \
    --no-sound --replay "$work/name.script" <"$work/no-input" >/dev/null 2>"$work/window.txt") ||
    status=$?
test "$status" = 3 && grep -q "used up while the program waits for a key" "$work/window.txt" ||
    { echo "the installed window run ended with $status:"; cat "$work/window.txt"; exit 1; }

"$prefix/bin/kestrovane" --help >"$work/help.txt"
# The table's rows each begin with the option's name.
options="$(sed -n 's/^ *{"\(--[a-z-]*\)".*/\1/p' "$options_source")"
echo "$options" | grep -qx -- --help || { echo "no options found in $options_source"; exit 1; }
for option in $options; do
    grep -q -- "^  $option " "$work/help.txt" || { echo "--help does not list $option"; exit 1; }
done
"$prefix/bin/kestrovane" --version | grep -q '^kestrovane [0-9]'
status=0
"$prefix/bin/kestrovane" --fast 2>"$work/bad.txt" || status=$?
test "$status" = 2 || { echo "a bad option ended with $status, not 2"; exit 1; }
head -n 1 "$work/bad.txt" | grep -q "unknown option '--fast'"
grep -q '^usage: ' "$work/bad.txt"
echo "installed, played a game from the prefix, and the command line answers"
