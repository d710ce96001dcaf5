#!/usr/bin/env bash
# CTest fixture: a desk for the window tests that play a user, i.e. a virtual X server (Xvfb) with a
# window manager (openbox), private to one test run.
#   setup BUILD_DIR              start both on a free display; BUILD_DIR/desk.env names it
#   cleanup BUILD_DIR            stop them and remove their folder
#   run BUILD_DIR COMMAND...     run a command on that desk (QT_QPA_PLATFORM=xcb)
set -euo pipefail
build=$2
record=$build/desk.dir

any_alive() {
    local pid
    for pid in "$@"; do kill -0 "$pid" 2>/dev/null && return 0; done
    return 1
}

stop_recorded() {
    if [ -f "$record" ]; then
        local dir pids=(); dir=$(cat "$record")
        for f in "$dir/openbox.pid" "$dir/xvfb.pid"; do
            [ -f "$f" ] && pids+=("$(cat "$f")")
        done
        if [ ${#pids[@]} -gt 0 ]; then
            kill "${pids[@]}" 2>/dev/null || true
            for _ in $(seq 50); do any_alive "${pids[@]}" || break; sleep 0.1; done
            kill -9 "${pids[@]}" 2>/dev/null || true
        fi
        rm -rf "$dir" "$record" "$build/desk.env"
    fi
}

# Waits up to 30 s (a loaded machine starts X slowly) for a command to succeed.
wait_until() {
    for _ in $(seq 300); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

case "$1" in
    setup)
        stop_recorded
        dir=$(mktemp -d /tmp/qalta-desk.XXXXXX)
        echo "$dir" >"$record"
        # The server takes the first free display itself (-displayfd) and accepts only clients that
        # show the cookie of this run. Without -noreset it resets whenever its last client leaves (the
        # readiness check below), and a client connecting during that reset is turned away.
        cookie=$(mcookie)
        touch "$dir/Xauthority"
        xauth -q -f "$dir/Xauthority" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
        setsid Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset -auth "$dir/Xauthority" \
            3>"$dir/display" </dev/null >"$dir/xvfb.log" 2>&1 &
        echo $! >"$dir/xvfb.pid"
        wait_until test -s "$dir/display" || { cat "$dir/xvfb.log" >&2; exit 1; }
        display=:$(head -n1 "$dir/display")
        xauth -q -f "$dir/Xauthority" add "$display" MIT-MAGIC-COOKIE-1 "$cookie"
        export DISPLAY=$display XAUTHORITY=$dir/Xauthority
        wait_until xdpyinfo || { echo "no X server on $DISPLAY" >&2; cat "$dir/xvfb.log" >&2; exit 1; }
        setsid openbox --sm-disable </dev/null >"$dir/openbox.log" 2>&1 &
        echo $! >"$dir/openbox.pid"
        # The window manager is up once it has announced itself on the root window.
        wait_until bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
            { cat "$dir/openbox.log" "$dir/xvfb.log" >&2; exit 1; }
        printf 'DISPLAY=%s\nXAUTHORITY=%s\n' "$DISPLAY" "$XAUTHORITY" >"$build/desk.env"
        echo "desk on $DISPLAY"
        ;;
    cleanup) stop_recorded ;;
    run)
        shift 2
        [ -f "$build/desk.env" ] || { echo "no desk in $build: run the desk_setup test first" >&2; exit 1; }
        set -a
        # shellcheck source=/dev/null
        . "$build/desk.env"
        set +a
        export QT_QPA_PLATFORM=xcb
        exec "$@"
        ;;
    *) exit 2 ;;
esac
