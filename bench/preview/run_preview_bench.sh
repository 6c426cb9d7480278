#!/bin/sh
# Plays a generated 30 fps clip with sound in the preview of the real main
# window under Xvfb and prints CPU use, dropped pictures and the gap between
# the picture clock and the sound, with the machine's load before and after.
#
# usage: bench/preview/run_preview_bench.sh <build dir> [seconds] [1080p|4k|hevc10]
#
# QB_BENCH_NULL_SINK=1 starts a private sound server with a silent output for
# the run, so the sound path and the audio clock are measured too.
set -eu
build=${1:?build folder}
seconds=${2:-60}
kind=${3:-1080p}
work=${TMPDIR:-/tmp}/quillbeam-bench
clip=$work/clip${kind}_30fps_${seconds}s.mp4
mkdir -p "$work"
. "$(dirname "$0")/../benchclip.sh"

cmake --build "$build" --target bench_preview -j2 >/dev/null
make_bench_clip "$clip" "$seconds" "$kind"

# Own folders, so the program's single-instance check meets no other instance.
home=$(mktemp -d)
mkdir -p "$home/c" "$home/d" "$home/r"
chmod 700 "$home/r"
export HOME="$home" XDG_CONFIG_HOME="$home/c" XDG_DATA_HOME="$home/d" XDG_RUNTIME_DIR="$home/r"
start_null_sink "$work/sound-server.log"
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$home"' EXIT

echo "load before: $(cat /proc/loadavg)"
xvfb-run -a -s "-screen 0 1280x800x24" "$build/bin/bench_preview" "$clip" "$seconds"
echo "load after:  $(cat /proc/loadavg)"
