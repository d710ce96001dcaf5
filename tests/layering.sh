#!/usr/bin/env bash
# Each folder includes only its own floor and the floors below it, and no files of a floor include each
# other, two of them or in a longer ring (a header and its .cpp count as one file).
set -euo pipefail
cd "$(dirname "$0")/.."
floors=(db core framework printing purchasing module)

status=0
for i in "${!floors[@]}"; do
    for higher in "${floors[@]:$((i + 1))}"; do
        if grep -rnE "#include [\"<]${higher}/" "${floors[$i]}"; then
            echo "${floors[$i]}/ includes ${higher}/, a floor above it"
            status=1
        fi
    done
done

# "floor/A floor/B" for each file A including a header B of its own floor, extensions dropped.
same_floor_includes() {
    local floor
    for floor in "${floors[@]}"; do
        grep -rHoE "#include [\"<]${floor}/[^\">]+\.h[\">]" "$floor" |
            sed -E 's/^([^:]+)\.[a-z]+:#include ["<]([^">]+)\.h[">]$/\1 \2/'
    done | awk '$1 != $2' | sort -u
}

# Both directions present: one line per pair, in name order.
cycles=$(same_floor_includes | awk '{ if (($2 " " $1) in seen) print ($1 < $2 ? $1 " " $2 : $2 " " $1); seen[$1 " " $2] = 1 }' | sort -u)
while read -r a b; do
    [ -n "$a" ] || continue
    echo "$a and $b include each other"
    status=1
done <<<"$cycles"

# Longer rings (A includes B, B includes C, C includes A): tsort names the files of each one it finds.
if ! loops=$(same_floor_includes | tsort 2>&1 >/dev/null) || [ -n "$loops" ]; then
    echo "files of one floor include each other in a ring:"
    echo "$loops"
    status=1
fi
exit $status
