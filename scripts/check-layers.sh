#!/bin/sh
# Fails when a file under src/ includes a header of a layer above its own or
# of a sibling folder, or when the layer table of docs/architecture.md is not
# the list of src/layers.txt. The order is that list's, lowest first.
set -eu
src="${1:-$(dirname "$0")/../src}"
doc="${2:-$src/../docs/architecture.md}"

layers="$(grep -v '^#' "$src/layers.txt" | grep -v '^[[:space:]]*$')"

# "LINE FOLDER" of a path below src/, or nothing for an unknown folder.
layer_of() {
    echo "$layers" | awk -v path="$1" '
        { for (i = 1; i <= NF; i++) if (index(path, $i "/") == 1) { print NR, $i; exit } }'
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
        elif [ "${theirs% *}" -gt "${own% *}" ]; then
            echo "$file: includes $header from a layer above its own"
            status=1
        elif [ "${theirs% *}" = "${own% *}" ] && [ "${theirs#* }" != "${own#* }" ]; then
            echo "$file: includes $header from a sibling folder"
            status=1
        fi
    done
done

# The first column of the table under "Layers, lowest first", one row a line
# of the list: its `src/...` folders in order.
documented="$(awk '/^## Layers, lowest first/ { table = 1; next }
    table && /^## / { exit }
    table && /^\| `src\// {
        split($0, cells, "|"); row = ""
        n = split(cells[2], words, "`")
        for (i = 2; i <= n; i += 2) if (index(words[i], "src/") == 1) row = row " " substr(words[i], 5)
        print substr(row, 2)
    }' "$doc")"
listed="$(echo "$layers" | awk '{ $1 = $1; print }')"
if [ "$documented" != "$listed" ]; then
    echo "docs/architecture.md: the layer table is not the list of src/layers.txt:"
    printf 'documented:\n%s\nlisted:\n%s\n' "$documented" "$listed"
    status=1
fi
[ "$status" = 0 ] && echo "every include goes to its own layer or one below, and the table agrees"
exit "$status"
