#!/bin/sh
# Fails when a file under src/ includes a header of a layer above its own.
# The order is that of the table in docs/architecture.md, lowest first;
# folders on one line form one layer and may include each other.
set -eu
src="${1:-$(dirname "$0")/../src}"

layers="machine
host/common host/headless host/window host/web
state
platform
gfx
sound
play
rounds
shell
autopilot trace
app"

# The layer number of a path below src/, or nothing for an unknown folder.
layer_of() {
    echo "$layers" | awk -v path="$1" '
        { for (i = 1; i <= NF; i++) if (index(path, $i "/") == 1) { print NR; exit } }'
}

status=0
for file in $(cd "$src" && find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort); do
    own="$(layer_of "$file")"
    if [ -z "$own" ]; then
        echo "$file: in no layer"
        status=1
        continue
    fi
    for header in $(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$src/$file"); do
        theirs="$(layer_of "$header")"
        if [ -z "$theirs" ]; then
            echo "$file: includes $header, which is in no layer"
            status=1
        elif [ "$theirs" -gt "$own" ]; then
            echo "$file: includes $header from a layer above its own"
            status=1
        fi
    done
done
[ "$status" = 0 ] && echo "every include goes to its own layer or one below"
exit "$status"
