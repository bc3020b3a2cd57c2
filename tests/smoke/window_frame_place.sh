#!/bin/sh
# The window under a window manager that frames it (openbox), on a virtual
# X server: a remembered size larger than the screen opens no larger than
# the screen, and a game's window comes back, frame and all, where the last
# one was left, not moved by the frame's borders at every start.
set -eu
. "$(dirname "$0")/window_driving.sh"
under_x_server "$@"
binary="$2"
data="$3"

openbox --startup "touch $work/manager-ready" >"$work/manager.log" 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null || true; rm -rf "$work"' EXIT
until [ -e "$work/manager-ready" ]; do
    kill -0 "$manager" 2>/dev/null || { cat "$work/manager.log"; echo "openbox did not start"; exit 1; }
    sleep 0.1
done

fresh game
cd "$work/game"
state="$XDG_STATE_HOME/kestrovane/window"
mkdir -p "$(dirname "$state")"

# One game into play and ended by a signal, which keeps the window's state.
play_and_end() {
    rm -f trace.jsonl
    echo Tester | "$binary" --no-sound --trace trace.jsonl >out.txt 2>err.txt &
    game=$!
    window="$(game_window)" || exit 1
    xdotool windowfocus "$window"
    repeat_until y announced setupRound1
    xdotool getwindowgeometry "$window" >geometry.txt
    kill -TERM "$game"
    wait "$game" || true
}

echo '40 30 16384 16384 windowed 100 on' >"$state"
play_and_end
size="$(sed -n 's/^ *Geometry: //p' geometry.txt)"
width="${size%x*}"
height="${size#*x}"
[ "$width" -le 1024 ] && [ "$height" -le 768 ] ||
    { echo "a window of $size on a screen of 1024x768"; exit 1; }
# Where the window is put, not where the manager moved it to fit.
left='100 80 640 480 windowed 100 on'
echo "$left" >"$state"
for start in 1 2; do
    play_and_end
    [ "$(cat "$state")" = "$left" ] ||
        { echo "start $start: the window moved from '$left' to '$(cat "$state")'"; exit 1; }
done
echo "framed by openbox: no larger than the screen ($size), and back where it was twice ($left)"
