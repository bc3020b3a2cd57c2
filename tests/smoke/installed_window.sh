#!/bin/sh
# Installs the build into a scratch prefix and replays a short game with the
# installed player's command without --headless, under the X server that
# with_x_server.sh gives: the command must hand the run to the installed
# window program (libexec/kestrovane/kestrovane-window), which plays it in
# its window from the data it copied, to its end.
#   installed_window.sh BUILD_DIR SCRIPT
set -eu
build="$1"
script="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
test -x "$work/prefix/libexec/kestrovane/kestrovane-window" ||
    { echo "the window program is not installed"; exit 1; }
mkdir "$work/elsewhere"
cd "$work/elsewhere"
status=0
XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" \
    SDL_AUDIODRIVER=dummy timeout 120 "$work/prefix/bin/kestrovane" --replay "$script" \
    --trace trace.jsonl <"$script" >out.txt 2>err.txt || status=$?
test "$status" = 0 || { cat out.txt err.txt; echo "the installed window ended with $status"; exit 1; }
grep -q '"event":"runRound1"' trace.jsonl || { echo "the window did not play"; exit 1; }
test -s "$work/data/kestrovane/morva.afg" || { echo "the installed data was not used"; exit 1; }
echo "the installed command started the installed window program, which played to the end"
