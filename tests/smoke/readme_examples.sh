#!/bin/sh
# Runs every example of the README, taken from README.md itself (its
# indented blocks), and checks that each does what the text around it says;
# an example this test has no check for fails it. The man page's options
# must be the program's. Everything runs in a scratch copy of the source
# directory's top (play.sh, scripts/, build/ with the program under test),
# with a home and a game directory of its own holding an earlier
# record, and SDL's dummy drivers in place of a display and a sound card.
# play.sh's build step is a stand-in here: the build under test is built.
set -eu
source_dir="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

top="$work/top"
mkdir -p "$top" "$work/bin" "$work/examples" "$work/xdg/kestrovane" "$work/home"
cp "$source_dir/play.sh" "$top/"
ln -s "$source_dir/scripts" "$top/scripts"
# A broken example must not write into the build under test: the scratch
# build/ holds its program and a copy of its data.
mkdir "$top/build"
ln -s "$build/src" "$top/build/src"
cp -R "$build/data" "$top/build/data"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
chmod +x "$work/bin/cmake"
export PATH="$work/bin:$PATH" HOME="$work/home" XDG_DATA_HOME="$work/xdg"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
game="$work/xdg/kestrovane"
printf 400 >"$game/score.dat"
printf Newbie >"$game/name.dat"
binary="$build/src/kestrovane"

fail() {
    echo "README example $example: $*"
    sed 's/^/    /' "$work/examples/$example"
    exit 1
}

# Waits up to a minute, and while the game runs, for FILE to hold a line
# matching PATTERN, or with no pattern for FILE to be there.
wait_for() {
    tries=600
    until if [ -n "${2:-}" ]; then grep -q -- "$2" "$1" 2>/dev/null; else [ -e "$1" ]; fi; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] && kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
}

# Starts one command line of an example in the scratch top, with a name
# typed at the prompt; $pid is the game once play.sh has handed over to it.
start() {
    command="${1%%#*}"
    (cd "$top" && exec sh -c "exec $command" <"$work/name.txt" >"$work/out.txt" 2>"$work/err.txt") &
    pid=$!
}
echo Tester >"$work/name.txt"

# Once the name is taken the game goes on in its window; a stop as a
# desktop's then ends it at once, leaving the score files as they were.
stop_after_name() {
    wait_for "$work/out.txt" " o.k!" || fail "the game never took the name: $(cat "$work/err.txt")"
    [ -z "${1:-}" ] || wait_for "$top/$1" "${2:-}" || fail "$1 was not written where it ran"
    kill -TERM "$pid"
    status=0
    wait "$pid" 2>/dev/null || status=$?
    [ "$status" = 143 ] || fail "ended with $status, not as stopped: $(cat "$work/err.txt")"
}

# Runs to its end, which a minute should see.
run_to_end() {
    start "$1"
    tries=600
    while kill -0 "$pid" 2>/dev/null && [ "$tries" -gt 0 ]; do
        tries=$((tries - 1))
        sleep 0.1
    done
    [ "$tries" -gt 0 ] || kill -KILL "$pid"
    status=0
    wait "$pid" || status=$?
}

check_play_lines() {
    while IFS= read -r line; do
        start "$line"
        case "$line" in
        *"--trace play.jsonl"*) stop_after_name play.jsonl ;;
        *) stop_after_name ;;
        esac
    done <"$work/examples/$example"
}

check_record_and_replay() {
    while IFS= read -r line; do
        case "$line" in
        *"--record game.script"*)
            start "$line"
            stop_after_name game.script "^name Tester$"
            ;;
        *"--replay game.script"*)
            run_to_end "$line"
            [ "$status" = 3 ] && grep -q "used up" "$work/err.txt" ||
                fail "the replay of a name alone ended with $status: $(cat "$work/err.txt")"
            ;;
        *"--headless"*)
            run_to_end "$line"
            [ "$status" = 3 ] && [ -s "$top/shots/0001-wait.png" ] ||
                fail "no picture of the headless replay's wait ($status): $(cat "$work/err.txt")"
            ;;
        *) fail "no check for the line: $line" ;;
        esac
    done <"$work/examples/$example"
}

# Runs a whole example as a shell script in the scratch top; $run is the
# scratch directory it made.
run_script() {
    status=0
    (cd "$top" && sh -eu -c '. "$1"; echo "$run" >"$2"' example "$work/examples/$example" \
        "$work/run") >"$work/out.txt" 2>"$work/err.txt" </dev/null || status=$?
    [ "$status" = 0 ] || fail "ended with status $status: $(cat "$work/err.txt")"
    run="$(cat "$work/run")"
}

check_first_headless_run() {
    run_script
    [ "$(ls "$run/shots" | grep -c '\.png$')" = 7 ] || fail "not seven pictures: $(ls "$run/shots")"
    grep -q "K E S T R O V A N E !" "$run/console.txt" || fail "the closing screen is not in console.txt"
    grep -q "$(ls "$run/shots" | head -n 1)" "$work/out.txt" || fail "ls does not list the pictures"
}

check_quick_run() {
    before="$(ls "$top/build/data")"
    run_script
    grep -q '"event":"endingSequence"' "$run/play.jsonl" || fail "no whole game in the trace"
    [ "$(ls "$top/build/data")" = "$before" ] || fail "the build's data directory changed"
}

check_synopsis() {
    "$binary" --help >"$work/help.txt"
    for option in $(grep -o -- '--[a-z-]*' "$work/examples/$example"); do
        grep -q -- "^  $option " "$work/help.txt" || fail "$option is not an option of the game"
    done
}

# Examples this test cannot run, with the reason.
skip() {
    echo "README example $example not run here: $1"
}

awk -v out="$work/examples" '
    /^    / && (inBlock || previous == "") {
        if (!inBlock) { count++; inBlock = 1 }
        line = $0; sub(/^    /, "", line); print line > (out "/" count)
        previous = $0; next
    }
    { inBlock = 0; previous = $0 }
' "$source_dir/README.md"

for path in $(ls "$work/examples" | sort -n); do
    example="$path"
    block="$(cat "$work/examples/$example")"
    case "$block" in
    ./test.sh*) skip "./test.sh is what runs this test" ;;
    "cmake -S"*) skip "installing into a prefix is the install_run test's" ;;
    ./web.sh*) skip "the web page is built and played by .ci/run's browser test" ;;
    http://localhost:8070/*) check_synopsis ;;
    ./scripts/build-package.sh*) skip "the package is scripts/check-package.sh's, which CI runs as root" ;;
    *"--record game.script"*) check_record_and_replay ;;
    ./play.sh*) check_play_lines ;;
    "kestrovane --headless ("*) check_synopsis ;;
    *first.script*) check_first_headless_run ;;
    *"--autopilot --trace play.jsonl"*) check_quick_run ;;
    *) fail "this test has no check for it: add one to tests/smoke/readme_examples.sh" ;;
    esac
done

# The earlier record is kept, and nothing but the score files is in the
# game directory.
[ "$(cat "$game/score.dat")" = 400 ] && [ "$(cat "$game/name.dat")" = Newbie ] ||
    { echo "the record before the examples is lost"; exit 1; }
[ "$(ls "$game" | tr '\n' ' ')" = "name.dat score.dat " ] ||
    { echo "the examples left files in the game directory: $(ls "$game")"; exit 1; }

# The man page lists the program's options, all of them, and points to
# nothing that is not installed.
man="$source_dir/dist/kestrovane.6"
"$binary" --help >"$work/help.txt"
for option in $(sed 's/\\-/-/g' "$man" | grep -o -- '--[a-z-]*' | sort -u); do
    grep -q -- "^  $option " "$work/help.txt" || { echo "the man page names $option"; exit 1; }
done
for option in $(grep -o -- '^  --[a-z-]*' "$work/help.txt"); do
    sed 's/\\-/-/g' "$man" | grep -q -- "$option" || { echo "the man page lacks $option"; exit 1; }
done
! grep -qi readme "$man" || { echo "the man page points to the README"; exit 1; }
echo "every README example did what the README says; the man page lists every option"
