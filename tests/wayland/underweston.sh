#!/usr/bin/env bash
# Runs a test program as a client of a headless weston of its own, started
# in the test's own runtime folder and stopped afterwards.
set -u
weston=$1
shift
socket=wayland-quillbeam-test
"$weston" --backend=headless-backend.so --socket="$socket" --width=1280 --height=800 --idle-time=0 \
    --no-config >"$TMPDIR/weston.log" 2>&1 &
compositor=$!
trap 'kill "$compositor" 2>/dev/null; wait "$compositor" 2>/dev/null' EXIT
for _ in $(seq 200); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "$compositor" 2>/dev/null || break
    sleep 0.05
done
if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
    echo "weston did not start:" >&2
    cat "$TMPDIR/weston.log" >&2
    exit 1
fi
# An absolute path: the test program makes a runtime folder of its own.
WAYLAND_DISPLAY="$XDG_RUNTIME_DIR/$socket" QT_QPA_PLATFORM=wayland "$@"
