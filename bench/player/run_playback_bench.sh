#!/bin/sh
# Plays a generated 1080p 30 fps H.264 + AAC clip through the preview player
# and prints CPU use, dropped pictures and timing figures.
#
# usage: bench/player/run_playback_bench.sh <build dir> [seconds]
#
# On a machine without a sound device, QB_BENCH_NULL_SINK=1 starts a private
# sound server with a silent output for the run, so the sound path and the
# audio clock are measured too.
set -eu
build=${1:?build folder}
seconds=${2:-60}
work=${TMPDIR:-/tmp}/quillbeam-bench
clip=$work/clip1080p30_${seconds}s.mp4
mkdir -p "$work"
. "$(dirname "$0")/../benchclip.sh"

cmake --build "$build" --target bench_playback -j2 >/dev/null
make_bench_clip "$clip" "$seconds"

if [ "${QB_BENCH_NULL_SINK:-0}" = 1 ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
fi
start_null_sink "$work/sound-server.log"
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true' EXIT

echo "--- without filters"
"$build/bin/bench_playback" "$clip" "$seconds"
echo "--- with eq and a text watermark"
"$build/bin/bench_playback" "$clip" "$seconds" --filters
