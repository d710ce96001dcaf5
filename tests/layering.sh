#!/usr/bin/env bash
# Each folder includes only its own floor and the floors below it.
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
exit $status
