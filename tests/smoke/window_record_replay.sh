#!/bin/sh
# The window under a virtual X server, driven by synthetic keys:
# 1. a script replayed in the window, with the window losing the focus for
#    two seconds in the middle of play, gives the headless run's trace line
#    for line, and takes those two seconds longer;
# 2. a game played with keys (it moves, fires, pauses and deserts) and
#    recorded, then replayed headless from the recording, gives the window
#    run's trace line for line.
# Every wait is for a sign from the game (its window mapped, a line of its
# trace), never for a guessed time: a busy machine only makes it slower.
set -eu
. "$(dirname "$0")/window_driving.sh"
under_x_server "$@"
binary="$2"
data="$3"
script="$4"
export SDL_AUDIODRIVER=dummy

seconds() {
    date +%s.%N
}

fresh headless
(cd "$work/headless" &&
    "$binary" --headless --script "$script" --trace trace.jsonl --audio audio.wav >/dev/null)
# The sound card plays from power-on to shutdown: the run's length in virtual time.
played="$(awk -v bytes="$(stat -c %s "$work/headless/audio.wav")" \
    'BEGIN { printf "%.2f", (bytes - 44) / 2 / 10989 }')"

fresh focus
cd "$work/focus"
begun="$(seconds)"
"$binary" --replay "$script" --trace trace.jsonl <"$script" >out.txt 2>err.txt &
game=$!
window="$(game_window)"
await announced runRound1
root="$(xdotool search --maxdepth 0 --name '' | head -n 1)"
xdotool windowfocus "$root"
sleep 2
xdotool windowfocus "$window"
wait "$game"
took="$(awk -v a="$begun" -v b="$(seconds)" 'BEGIN { printf "%.2f", b - a }')"
cmp trace.jsonl "$work/headless/trace.jsonl" ||
    { echo "a replay with a focus change differs from the headless run"; exit 1; }
# Two seconds stopped beyond the game's own time.
awk -v took="$took" -v played="$played" 'BEGIN { exit !(took > played + 1.8) }' ||
    { echo "the game did not stop while the window was behind ($took s for $played s)"; exit 1; }

fresh record
cd "$work/record"
echo Recorder | "$binary" --record recorded.script --trace trace.jsonl >out.txt 2>err.txt &
game=$!
window="$(game_window)"
playing_on() {
    tail -n 1 trace.jsonl | grep -q '^{"frame"'
}
xdotool windowfocus "$window"
# The logo, the story question and the round 1 intro each take any key.
press_until n announced setupRound1
await announced runRound1
# Keys in play are held for a few frames: the game reads them once a frame.
hold Right sleep 0.8
hold space fired
hold KP_4 sleep 0.6
hold space sleep 0.1
hold Tab announced pauseGame
press_until space playing_on
desert_and_end
grep -q '^frame [0-9]* down Right$' recorded.script || { echo "no key recorded in play"; exit 1; }
grep -q '^frame [0-9]* down Space$' recorded.script || { echo "no shot recorded"; exit 1; }
fresh replayed
cd "$work/replayed"
status=0
"$binary" --headless --script "$work/record/recorded.script" --trace trace.jsonl >/dev/null ||
    status=$?
lines="$(wc -l <"$work/record/trace.jsonl")"
test "$lines" -gt 100 || { echo "the window run played only $lines trace lines"; exit 1; }
head -n "$lines" trace.jsonl | cmp - "$work/record/trace.jsonl" ||
    { echo "the replayed recording differs from the window run"; exit 1; }
grep -q '"shotActive":1' trace.jsonl || { echo "the gun never fired"; exit 1; }
echo "focus change: same trace, $took s for $played s of play; recorded $lines trace lines replayed alike (status $status)"
