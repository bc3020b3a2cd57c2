#!/bin/sh
# The window under a virtual X server with a German and then a French
# keyboard layout, driven by synthetic keys:
# 1. German, with a settings file that gives Left Ctrl to fire, sets the
#    volume to 30 and has five bad lines: each bad line is named with its
#    number and the game plays; the key labelled Y (where Z is on a US
#    keyboard) answers the instructions question, so that the story shows
#    (its sound is in the first frame's line of the trace);
#    the arrows move the gun and Left Ctrl fires; F7 and F8 change the volume
#    without reaching the game, and the device gets the game's sound at 30 %;
#    the settings file is left as it was, and the window's place is kept.
# 2. French, with no settings file: the file is written with the defaults,
#    and the key labelled Y answers the question.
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
mkdir -p config/kestrovane
cat >config/kestrovane/kestrovane.conf <<'END'
# mine
key_fire = Left Ctrl
volume = 30
colour = red
volume = loud
key_left = Left Banana
key_pause = Left Alt
key_desert = Left Alt
sound
END
cp config/kestrovane/kestrovane.conf settings.before
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$PWD/device.raw"
play_with_y_into_round1 || { echo "the key labelled Y gave no story"; exit 1; }
hold Right sleep 0.8
hold Control_L fired
press F7
await titled "Kestrovane - volume 20 %"
press F8
await titled "Kestrovane - volume 30 %"
hold Left sleep 0.6
desert_and_end

for line in 4 5 6 8 9; do
    grep -q "kestrovane.conf:$line: " err.txt || { cat err.txt; echo "no warning for line $line"; exit 1; }
done
test "$(grep -c 'kestrovane.conf:' err.txt)" = 5 || { cat err.txt; echo "not five warnings"; exit 1; }
cmp settings.before config/kestrovane/kestrovane.conf || { echo "the settings file was changed"; exit 1; }
grep -q '^frame [0-9]* down Right$' recorded.script || { echo "Right did not reach play"; exit 1; }
grep -q '^frame [0-9]* down Left$' recorded.script || { echo "Left did not reach play"; exit 1; }
grep -q '^frame [0-9]* down Space$' recorded.script || { echo "Left Ctrl did not fire"; exit 1; }
if grep -q '0x4[123]' recorded.script; then
    echo "F7 or F8 reached the game"
    exit 1
fi
grep -q '"keyFire":1' trace.jsonl || { echo "the trace shows no fire key"; exit 1; }
grep -q '"keyRight":1' trace.jsonl || { echo "the trace shows no move"; exit 1; }
grep -q 'windowed$' state/kestrovane/window || { echo "the window's place was not kept"; exit 1; }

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

layout fr
fresh fr
cd "$work/fr"
export SDL_AUDIODRIVER=dummy
play_with_y_into_round1 || { echo "French: the key labelled Y gave no story"; exit 1; }
kill -TERM "$game"
wait "$game" || true
grep -q '^volume = 100$' config/kestrovane/kestrovane.conf ||
    { echo "no settings file written with the defaults"; exit 1; }
if grep -q 'kestrovane.conf' err.txt; then
    cat err.txt
    echo "the default settings file gave warnings"
    exit 1
fi
echo "German and French layouts: Y by its label, arrows and a chosen fire key play; five bad lines named; sound at 30 % ($heard of $mixed)"
