# Sourced by the window tests, which run under a virtual X server of their
# own (with_x_server.sh) and drive the game with synthetic keys. Every wait
# is for a sign from the game (its window mapped, a line of its trace),
# never for a guessed time: a busy machine only makes it slower.
# The caller sets $data (the game data) and, once a game runs, $game (its
# process) and $window (its window).

# under_x_server "$@" first: the test runs again inside its own server, with
# a scratch directory $work that goes when it ends.
under_x_server() {
    if [ "${1:-}" != --inside ]; then
        exec "$(dirname "$0")/with_x_server.sh" 1024x768x24 "$0" --inside "$@"
    fi
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    # The player's settings and window place stay out of the tests, and the
    # tests out of theirs.
    export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
}

fresh() {
    mkdir -p "$work/$1"
    cp "$data"/* "$work/$1/"
}

# The window's id once it is mapped. Creating the renderer on software GL
# takes a while, and far longer on a busy machine.
game_window() {
    window="$(timeout 120 xdotool search --sync --onlyvisible --name '^Kestrovane$' 2>/dev/null |
        head -n 1)" || true
    [ -n "$window" ] || { echo "the window did not open within 120 s" >&2; exit 1; }
    echo "$window"
}

# True once the running game's trace has announced the step.
announced() {
    grep -q "\"event\":\"$1\"" trace.jsonl 2>/dev/null
}

# Runs the command until it succeeds, and fails once the game has ended first.
await() {
    until "$@"; do
        kill -0 "$game" 2>/dev/null || { echo "the game ended before: $*"; exit 1; }
        sleep 0.1
    done
}

press() {
    xdotool key --window "$window" "$@" 2>/dev/null || true
}

# The key stays down until the command succeeds: for a while, or until the
# game has shown that it saw the key.
hold() {
    key="$1"
    shift
    xdotool keydown --window "$window" "$key" 2>/dev/null || true
    await "$@"
    xdotool keyup --window "$window" "$key" 2>/dev/null || true
}

# A key the game is not yet waiting for is lost, so it goes in once a second
# until the command succeeds.
press_until() {
    key="$1"
    shift
    until "$@"; do
        kill -0 "$game" 2>/dev/null || { echo "the game ended before: $*"; exit 1; }
        press "$key"
        sleep 1
    done
}

# As press_until, but the key stays down and each time repeats its press,
# as a held key does: no release comes between, so a wait that takes any
# byte cannot take the release of the press that ended the wait before.
repeat_until() {
    key="$1"
    shift
    until "$@"; do
        kill -0 "$game" 2>/dev/null || { echo "the game ended before: $*"; exit 1; }
        xdotool keydown --window "$window" "$key" 2>/dev/null || true
        sleep 1
    done
    xdotool keyup --window "$window" "$key" 2>/dev/null || true
}

fired() {
    grep -q '"shotActive":1' trace.jsonl
}

ended() {
    ! kill -0 "$game" 2>/dev/null
}

# Deserts the battle in play, past the ending pictures, each waiting for a
# key, until the game has ended.
desert_and_end() {
    hold Escape announced desertPrompt
    press_until y announced endingSequence
    until ended; do
        press space
        sleep 1
    done
    wait "$game" || true
}
