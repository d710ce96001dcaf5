#!/usr/bin/env bash
# Each folder includes only its own floor and the floors below it, and no two files of a floor include
# each other (a header and its .cpp count as one file).
set -euo pipefail
cd "$(dirname "$0")/.."
floors=(db core framework printing purchasing module)

# Pairs that still include each other, each as "floor/A floor/B" in name order; a pair that no longer does
# fails the check until it leaves this list.
allowed_cycles=(
    # The data layer's connection tracks its open queries; a query runs on its connection.
    "db/Database db/Query"
    # A record set owns its fields; a field reads its record set's current row.
    "db/Field db/RecordSet"
    # The guard reports errors through the message service; a refused field ends in the guard's Abort.
    "framework/Guard framework/MessageService"
    # The module's life creates and releases the shared objects, which the module application owns.
    "module/Module module/SharedObjects"
    # A document writes through its outputs; an output takes its title and page from the document.
    "printing/ReportDocument printing/ReportOutput"
)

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
    allowed=0
    for pair in "${allowed_cycles[@]}"; do
        [ "$pair" = "$a $b" ] && allowed=1
    done
    if [ $allowed = 0 ]; then
        echo "$a and $b include each other"
        status=1
    fi
done <<<"$cycles"

for pair in "${allowed_cycles[@]}"; do
    if ! grep -qxF "$pair" <<<"$cycles"; then
        echo "$pair no longer include each other: take the pair off allowed_cycles in $0"
        status=1
    fi
done
exit $status
