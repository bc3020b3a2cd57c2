# Sourced by play.sh and test.sh: run_build LOG COMMAND... runs one step of
# the build with its whole output in LOG. On a terminal its progress shows
# as one line that updates, with the percentage; elsewhere nothing shows
# until the end. When the step fails, the end of the log is shown and where
# the rest is; a warning is shown as well.
run_build() {
    log="$1"
    shift
    status=0
    if [ -t 1 ]; then
        { "$@" 2>&1 || echo "$?" >"$log.failed"; } | tee -a "$log" | show_progress
        if [ -e "$log.failed" ]; then
            status="$(cat "$log.failed")"
            rm -f "$log.failed"
        fi
    else
        "$@" >>"$log" 2>&1 || status=$?
    fi
    if [ "$status" != 0 ]; then
        tail -n 40 "$log"
        echo "The build failed (status $status); the whole log is in $log."
    elif grep -q "warning:" "$log"; then
        grep -A 3 "warning:" "$log"
        echo "The build has warnings; the whole log is in $log."
    fi
    return "$status"
}

# The make lines "[ 42%] Building CXX object ..." as one line, cut to the
# terminal's width so that it never wraps.
show_progress() {
    columns="$(stty size 2>/dev/null </dev/tty | cut -d' ' -f2)"
    [ -n "$columns" ] && [ "$columns" -gt 20 ] || columns=80
    while IFS= read -r line; do
        case "$line" in
        \[*%\]*)
            percent="${line#\[}"
            percent="${percent%%\]*}"
            printf '\r\033[K%.*s' "$((columns - 1))" "Building Kestrovane: ${percent# } ${line#*\] }"
            ;;
        esac
    done
    printf '\r\033[K'
}
