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
        # pg_stat_statements lets a test read the shape of the statements the server parsed; pg_cron is
        # there as on a production server, for the monthly job.
        PGCLUSTER_PRELOAD=pg_stat_statements,pg_cron \
            PGCLUSTER_OPTIONS="-c pg_stat_statements.track_utility=off ${PGCLUSTER_OPTIONS:-}" \
            "$here/scripts/pgcluster" start "$dir"
        "$here/scripts/pgcluster" env "$dir" >"$build/pgtest.env"
        "$here/scripts/pgcluster" load "$dir" qalta_template --demo
        # The tests copy the template: no job may connect to it (a copy fails while it has a session).
        (set -a; . "$build/pgtest.env"; psql -X -q -d postgres -v ON_ERROR_STOP=1 \
            -c "SELECT cron.unschedule(jobid) FROM cron.job WHERE database = 'qalta_template'" >/dev/null)
        ;;
    cleanup) stop_recorded ;;
    *) exit 2 ;;
esac
