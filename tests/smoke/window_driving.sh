# Sourced by the window tests that run under a virtual X server:
# under_x_server "$@" runs the test again inside its own server and makes
# $work, a scratch directory removed when the test ends, the home of the
# game's settings and state; fresh NAME makes
# $work/NAME with a copy of the game data in $data; game_window waits for
# the game's window and prints its id; press and hold send synthetic keys
# to $window; into_play and desert_and_end take a game into play and
# finish it.

# Without -noreset the server would reset, keyboard layout and all, each
# time its last client leaves.
under_x_server() {
    if [ "${1:-}" != --inside ]; then
        exec xvfb-run -a -s "-noreset -screen 0 1024x768x24" "$0" --inside "$@"
    fi
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    # The player's settings and window place stay out of the test, and it
    # out of theirs.
    export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
}

fresh() {
    mkdir -p "$work/$1"
    cp "$data"/* "$work/$1/"
}

# The title changes when the volume does.
game_window() {
    for _ in $(seq 50); do
        if window="$(xdotool search --name '^Kestrovane' 2>/dev/null | head -n 1)" &&
            [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        sleep 0.2
    done
    echo "the window did not open" >&2
    return 1
}

press() {
    xdotool key --window "$window" "$@" 2>/dev/null || true
}

hold() {
    xdotool keydown --window "$window" "$1" 2>/dev/null || true
    sleep "$2"
    xdotool keyup --window "$window" "$1" 2>/dev/null || true
}

# From the logo into play: the instructions question answered with the key
# labelled $1 (y: past the story too), past the round 1 intro, until the
# trace in trace.jsonl shows round 1 running.
into_play() {
    xdotool windowfocus "$window"
    sleep 3.5
    press space # the logo
    sleep 4
    press "$1"
    if [ "$1" = y ]; then
        sleep 5
        press space # the story
    fi
    sleep 4
    press space # the round 1 intro
    for _ in $(seq 150); do
        grep -q '"event":"runRound1"' trace.jsonl 2>/dev/null && break
        sleep 0.2
    done
}

# Deserts the battle in play and goes past the ending pictures until the
# game $game has ended, or stops it.
desert_and_end() {
    hold Escape 0.1
    sleep 0.8
    press y # by its label
    for _ in $(seq 12); do
        kill -0 "$game" 2>/dev/null || break
        sleep 2
        press space # the ending pictures
    done
    if kill -0 "$game" 2>/dev/null; then
        kill -TERM "$game"
    fi
    wait "$game" || true
}
