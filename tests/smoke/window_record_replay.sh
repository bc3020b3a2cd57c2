#!/bin/sh
# The window under a virtual X server, driven by synthetic keys:
# 1. a script replayed in the window, with the window losing the focus for
#    two seconds in the middle of play, gives the headless run's trace line
#    for line, and takes those two seconds longer;
# 2. a game played with keys (it moves, fires, pauses and deserts) and
#    recorded, then replayed headless from the recording, gives the window
#    run's trace line for line.
set -eu
if [ "${1:-}" != --inside ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$@"
fi
binary="$2"
data="$3"
script="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
# The player's settings and window place stay out of the test, and it out of theirs.
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"

fresh() {
    mkdir -p "$work/$1"
    cp "$data"/* "$work/$1/"
}

# The window's id once it is open.
game_window() {
    for _ in $(seq 50); do
        if window="$(xdotool search --name '^Kestrovane$' 2>/dev/null | head -n 1)" &&
            [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        sleep 0.2
    done
    echo "the window did not open" >&2
    return 1
}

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
sleep 8.5  # into play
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
press() {
    xdotool key --window "$window" "$@" 2>/dev/null || true
}
hold() {
    xdotool keydown --window "$window" "$1" 2>/dev/null || true
    sleep "$2"
    xdotool keyup --window "$window" "$1" 2>/dev/null || true
}
xdotool windowfocus "$window"
sleep 3.5
press space      # the logo
sleep 4
press n          # no story
sleep 4
press space      # the round 1 intro
# Play keys once round 1 has begun.
for _ in $(seq 150); do
    grep -q '"event":"runRound1"' trace.jsonl 2>/dev/null && break
    sleep 0.2
done
sleep 0.5
# Keys in play are held for a few frames: the game reads them once a frame.
hold Right 0.8
hold space 0.1
hold KP_4 0.6
hold space 0.1
sleep 0.4
hold Tab 0.2      # pause
sleep 0.6
press space      # and on
sleep 0.5
hold Escape 0.1
sleep 0.8
press y          # desert
for _ in $(seq 12); do
    kill -0 "$game" 2>/dev/null || break
    sleep 2
    press space  # the ending pictures
done
if kill -0 "$game" 2>/dev/null; then
    kill -TERM "$game"
fi
wait "$game" || true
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
