# Sourced by the smoke tests: enter_scratch_copy DATA makes a scratch
# directory holding a copy of the game data, enters it, and removes it when
# the test ends. The directory is in $work.
enter_scratch_copy() {
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    cp "$1"/* "$work/"
    cd "$work"
}
