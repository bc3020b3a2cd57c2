#!/bin/sh
# What the settings and the window's state do only under a real window
# (the parser and the files themselves are the unit tests'): under a
# virtual X server with a German keyboard layout, driven by synthetic keys,
# the key labelled Y (where Z is on a US keyboard) answers the instructions
# question, so that the story shows (its sound is in the first frame's line
# of the trace); a key of the player's own (Left Ctrl) fires; the volume the
# last game left (30 %) is the one heard, F7 and F8 step it and F9 turns the
# sound off and on without reaching the game, and the level is kept for the
# next game with the window's place.
set -eu
. "$(dirname "$0")/window_driving.sh"
under_x_server "$@"
binary="$2"
data="$3"

layout() {
    setxkbmap "$1"
    setxkbmap -query | grep -q "^layout: *$1\$" || { echo "setxkbmap $1 did not take"; exit 1; }
}

titled() {
    test "$(xdotool getwindowname "$window")" = "$1"
}

# The largest sample, by size, in signed 16-bit little-endian bytes.
peak() {
    od -An -v -td2 -w2 "$1" | awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }'
}

# The story showed in the run whose trace is trace.jsonl: its sound, which
# starts with its first picture, is among those of the first frame of play.
story_shown() {
    grep -m 1 '"frame":1,' trace.jsonl | grep -q '"sounds":\["napeSound","antiSound1"'
}

# A recorded and traced game in the current directory, with its settings
# and state there, taken into play with the key labelled y, which answers
# the instructions question (the logo, the story and the intro take it
# too); false when the story did not show.
play_with_y_into_round1() {
    echo Tester | XDG_CONFIG_HOME="$PWD/config" XDG_STATE_HOME="$PWD/state" \
        "$binary" --record recorded.script --trace trace.jsonl >out.txt 2>err.txt &
    game=$!
    window="$(game_window)" || exit 1
    xdotool windowfocus "$window"
    repeat_until y announced setupRound1
    await grep -q '"frame":1,' trace.jsonl
    story_shown
}

layout de
fresh de
cd "$work/de"
mkdir -p config/kestrovane state/kestrovane
echo 'key_fire = Left Ctrl' >config/kestrovane/kestrovane.conf
echo '100 100 640 480 windowed 30 on' >state/kestrovane/window
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$PWD/device.raw"
play_with_y_into_round1 || { echo "the key labelled Y gave no story"; exit 1; }
hold Right sleep 0.8
hold Control_L fired
press F7
await titled "Kestrovane - volume 20 %"
press F8
await titled "Kestrovane - volume 30 %"
hold Left sleep 0.6
press F9
await titled "Kestrovane - sound off"
press F9
await titled "Kestrovane - sound on"
desert_and_end

grep -q '^frame [0-9]* down Space$' recorded.script || { echo "Left Ctrl did not fire"; exit 1; }
if grep -q '0x4[123]' recorded.script; then
    echo "F7, F8 or F9 reached the game"
    exit 1
fi
grep -q '"keyFire":1' trace.jsonl || { echo "the trace shows no fire key"; exit 1; }
grep -q ' windowed 30 on$' state/kestrovane/window ||
    { cat state/kestrovane/window; echo "the window's place and sound level were not kept"; exit 1; }

# What the device got is the game's sound at 30 %, resampled to the device's
# rate, which may overshoot a peak by a few percent.
fresh mixed
(cd "$work/mixed" && "$binary" --headless --script "$work/de/recorded.script" \
    --audio audio.wav >/dev/null 2>&1) || true
tail -c +45 "$work/mixed/audio.wav" >mixed.raw
mixed="$(peak mixed.raw)"
heard="$(peak device.raw)"
test "$mixed" -gt 1000 || { echo "the game made no sound ($mixed)"; exit 1; }
awk -v heard="$heard" -v mixed="$mixed" \
    'BEGIN { exit !(heard <= mixed * 0.3 * 1.05 + 1 && heard >= mixed * 0.3 * 0.5) }' ||
    { echo "the device got a peak of $heard for the game's $mixed, not 30 %"; exit 1; }
echo "German layout: Y by its label, a chosen fire key; the remembered 30 % heard ($heard of $mixed), F7, F8, F9 said and kept"
