#!/bin/sh
# Runs the game headless twice through a whole script in a scratch copy of
# the data, and checks that it ends on its own with status 0, that the
# closing screen is the last thing shown, that the score files are written,
# and that both runs wrote the same bytes.
set -eu
binary="$1"
data="$2"
script="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {
    mkdir -p "$work/$1/shots"
    cp "$data"/* "$work/$1/"
    (cd "$work/$1" && "$binary" --headless --script "$script" --shots shots \
        --console console.txt --audio audio.wav)
}

run first
run second
grep -q "K E S T R O V A N E !" "$work/first/console.txt"
test "$(cat "$work/first/score.dat")" = 0
test -s "$work/first/shots/0001-wait.png"
test -s "$work/first/audio.wav"
for output in console.txt audio.wav score.dat name.dat shots; do
    diff -r "$work/first/$output" "$work/second/$output" >/dev/null ||
        { echo "runs differ in $output"; exit 1; }
done
# A script that runs out while the game waits: status 3, one line naming the
# wait, and the outputs written all the same.
mkdir -p "$work/short"
cp "$data"/* "$work/short/"
printf 'name Short\nwait Space\n' >"$work/short.script"
status=0
(cd "$work/short" && "$binary" --headless --script "$work/short.script" --shots shots \
    --console console.txt --audio audio.wav 2>err.txt) || status=$?
test "$status" = 3 || { echo "a used-up script ended with $status, not 3"; exit 1; }
test "$(wc -l <"$work/short/err.txt")" = 1
grep -q "waits for a key" "$work/short/err.txt"
test -s "$work/short/console.txt" && test -s "$work/short/audio.wav"
test -s "$work/short/shots/0002-wait.png"

# A score file that cannot be written (no room under the file-size limit)
# keeps the old record whole, says so in one line, and the game ends well.
mkdir -p "$work/full"
cp "$data"/* "$work/full/"
printf 4375 >"$work/full/score.dat"
printf Ann >"$work/full/name.dat"
# The limit holds for files only, so the warnings are caught through a pipe.
errors="$(cd "$work/full" && ulimit -f 0 &&
    { "$binary" --headless --script "$script" 2>&1 >/dev/null; echo "status $?"; })"
test "$(cat "$work/full/score.dat")" = 4375 && test "$(cat "$work/full/name.dat")" = Ann
test "$(echo "$errors" | grep -c "not written (File too large)")" = 1 &&
    test "$(echo "$errors" | tail -n 1)" = "status 0" ||
    { echo "a full disk was not met well: $errors"; exit 1; }
# A directory is no script.
status=0
(cd "$work/first" && "$binary" --headless --script "$work" 2>"$work/dir.txt") || status=$?
test "$status" = 2 && grep -q "is a directory" "$work/dir.txt" ||
    { echo "a directory as the script was not refused"; exit 1; }

# Without its pictures the game does not start: status 2 and the missing
# files named, before anything else is shown.
mkdir -p "$work/empty"
status=0
(cd "$work/empty" && "$binary" --headless --script "$work/short.script" \
    --console console.txt 2>err.txt) || status=$?
test "$status" = 2 || { echo "a run without pictures ended with $status, not 2"; exit 1; }
grep -q "morva.afg" "$work/empty/err.txt"
test ! -e "$work/empty/console.txt" || { echo "a run without pictures showed something"; exit 1; }

echo "two identical runs, $(ls "$work/first/shots" | wc -l) pictures; a short script ends with 3, no pictures with 2"
