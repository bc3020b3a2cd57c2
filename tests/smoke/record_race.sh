#!/bin/sh
# Two games in one directory, ending together, again and again: a scripted
# game's 450 and another's 50 over a stored 25, in either
# order, the second started 0 to 35 ms after the first, so that either may
# end while the other plays or writes; each pauses between reading the
# stored record again and writing its own (KESTROVANE_TEST_RECORD_PAUSE_MS,
# 20 unless given). Every time the record left must be the better of the two with its
# holder, and nothing but the two score files left beside the data.
#   record_race.sh BINARY DATA_DIR SCRIPT BETTER_SCRIPT [PAIRS]
# Prints how many pairs ended mixed and how many lost the better record.
set -eu
binary="$(realpath "$1")"
data="$2"
script="$(realpath "$3")"
better="$(realpath "$4")"
pairs="${5:-20}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$data"/* "$work/"
expected="$(ls -A "$work" | sort; printf 'name.dat\nscore.dat\n')"
expected="$(echo "$expected" | sort)"
export KESTROVANE_TEST_RECORD_PAUSE_MS="${KESTROVANE_TEST_RECORD_PAUSE_MS:-20}"

# (The autopilot's game is a demonstration, which keeps no record.)
better() { "$binary" --headless --script "$better" --no-sound; }
scripted() { "$binary" --headless --script "$script" --no-sound; }

mixed=0
lost=0
pair=0
while [ "$pair" -lt "$pairs" ]; do
    pair=$((pair + 1))
    printf 25 >"$work/score.dat"
    printf Oldname >"$work/name.dat"
    if [ $((pair % 2)) = 0 ]; then
        first=better second=scripted
    else
        first=scripted second=better
    fi
    (cd "$work" && $first) &
    one=$!
    sleep "0.0$((pair % 8 * 5))"
    (cd "$work" && $second) &
    two=$!
    wait "$one" || { echo "pair $pair: $first ended with status $?"; exit 1; }
    wait "$two" || { echo "pair $pair: $second ended with status $?"; exit 1; }
    record="$(cat "$work/score.dat")/$(cat "$work/name.dat")"
    case "$record" in
    450/First) ;;
    50/Second | 25/Oldname) lost=$((lost + 1)) ;;
    *) mixed=$((mixed + 1)) ;;
    esac
    [ "$record" = 450/First ] || echo "pair $pair ($first first): $record"
    left="$(ls -A "$work" | sort)"
    [ "$left" = "$expected" ] || { echo "pair $pair left:"; echo "$left"; exit 1; }
done
echo "$pairs pairs: $mixed mixed, $lost lost the better record"
[ "$mixed" = 0 ] && [ "$lost" = 0 ]
