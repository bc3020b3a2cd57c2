#!/bin/sh
# Runs a command under a virtual X server of its own, which picks a free
# display itself and names it through a pipe (-displayfd): runs side by side
# never meet on one display, and nothing waits a guessed time for the server.
#   with_x_server.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
# Ends with the command's status.
set -eu
screen="$1"
shift
server_dir="$(mktemp -d)"
mkfifo "$server_dir/display"
# -noreset: a server that reset each time its last client left would lose
# a keyboard layout set before the game starts.
Xvfb -displayfd 3 -noreset -screen 0 "$screen" -nolisten tcp 3>"$server_dir/display" \
    >"$server_dir/log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$server_dir"' EXIT
# The server writes its number once it accepts clients; a server that fails
# closes the pipe without a word.
display=""
read -r display <"$server_dir/display" || true
if [ -z "$display" ]; then
    echo "the virtual X server did not start:" >&2
    cat "$server_dir/log" >&2
    exit 1
fi
status=0
DISPLAY=":$display" "$@" || status=$?
exit "$status"
