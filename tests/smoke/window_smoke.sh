#!/bin/sh
# Starts the windowed game with SDL's dummy video and audio drivers, types a
# name (after which the game switches to its window), and once the name is
# taken and a moment more has passed asks it to stop as a desktop would.
# Wherever the stop lands, it must end with the signal's status and a
# restored terminal.
set -eu
binary="$1"
. "$(dirname "$0")/scratch_copy.sh"
enter_scratch_copy "$2"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The player's settings and window place stay out of the test, and it out of theirs.
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
echo Tester >name.txt
"$binary" <name.txt >out.txt 2>err.txt &
game=$!
until grep -q " o.k!" out.txt 2>/dev/null; do
    kill -0 "$game" 2>/dev/null || { cat out.txt err.txt; echo "ended before the name was taken"; exit 1; }
    sleep 0.1
done
sleep 1
kill -TERM "$game"
status=0
wait "$game" || status=$?
cat err.txt
grep -q "stopped by signal 15" err.txt || { echo "no orderly stop"; exit 1; }
test "$status" = 143 || { echo "ended with status $status, not 143"; exit 1; }
grep -q "Enter name for scoring?" out.txt
grep -q " o.k!" out.txt || { echo "the name was not taken"; exit 1; }
echo "window run ended on SIGTERM in good order"
