#!/bin/sh
# Sends SIGTERM to a headless game at moments spread over its first 80 ms,
# from before main has started to well into the game, which meanwhile waits
# at the logo and then at the instructions question for keys 50 minutes
# apart (near enough to be waited for in full; a few tenths of a second in
# all): every run must end with the signal's status.
set -eu
binary="$1"
. "$(dirname "$0")/scratch_copy.sh"
enter_scratch_copy "$2"
printf 'name Tester\nat 3000000 down Space\n' >waits.script
# Tab answers no question: each of these is waited for in full.
for minutes in 100 150 200 250; do
    printf 'at %d down Tab\n' "$((minutes * 60000))" >>waits.script
done
for delay in $(seq 0 2 78); do
    "$binary" --headless --script waits.script >/dev/null 2>&1 &
    game=$!
    sleep "$(printf '0.%03d' "$delay")"
    kill -TERM "$game"
    status=0
    wait "$game" 2>/dev/null || status=$?
    # 143 by our own ending, or by the default action before main is ready.
    [ "$status" = 143 ] || { echo "SIGTERM at ${delay} ms: status $status, not 143"; exit 1; }
done
echo "every SIGTERM ended the run"
