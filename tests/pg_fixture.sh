#!/usr/bin/env bash
# CTest fixture: a private PostgreSQL cluster for one test run.
#   setup BUILD_DIR    start a cluster in a temporary folder and build the template database
#   cleanup BUILD_DIR  stop the cluster and remove its folder
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$2
record=$build/pgtest.dir

stop_recorded() {
    if [ -f "$record" ]; then
        local dir; dir=$(cat "$record")
        "$here/scripts/pgcluster" stop "$dir"
        rm -rf "$dir" "$record" "$build/pgtest.env"
    fi
}

case "$1" in
    setup)
        stop_recorded
        dir=$(mktemp -d /tmp/qalta-pg.XXXXXX)
        echo "$dir" >"$record"
        # pg_stat_statements lets a test read the shape of the statements the server parsed.
        PGCLUSTER_OPTIONS="-c shared_preload_libraries=pg_stat_statements -c pg_stat_statements.track_utility=off ${PGCLUSTER_OPTIONS:-}" \
            "$here/scripts/pgcluster" start "$dir"
        "$here/scripts/pgcluster" env "$dir" >"$build/pgtest.env"
        "$here/scripts/pgcluster" load "$dir" qalta_template --demo
        ;;
    cleanup) stop_recorded ;;
    *) exit 2 ;;
esac
