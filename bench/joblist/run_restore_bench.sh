#!/bin/sh
# Saves a job list of N copies of a short 720p clip and starts the real main
# window under Xvfb with it, as a start after a long session does; prints the
# time to the first paint, the time until every entry is listed, the longest
# GUI-thread stall meanwhile and the memory used.
#
# usage: bench/joblist/run_restore_bench.sh <build dir> [entries]
set -eu
build=${1:?build folder}
count=${2:-1000}
work=$(mktemp -d "${TMPDIR:-/tmp}/quillbeam-restore.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/c" "$work/d" "$work/r" "$work/clips"
chmod 700 "$work/r"
export HOME="$work" XDG_CONFIG_HOME="$work/c" XDG_DATA_HOME="$work/d" XDG_RUNTIME_DIR="$work/r"

cmake --build "$build" --target bench_restore -j2 >/dev/null
ffmpeg -loglevel error -f lavfi -i testsrc2=s=1280x720:r=30 -f lavfi -i sine -t 5 \
    -c:v libx264 -preset veryfast -c:a aac "$work/clips/clip.mp4"
python3 - "$work" "$count" <<'PY'
import json, os, sys
work, count = sys.argv[1], int(sys.argv[2])
entries = []
for i in range(count):
    path = os.path.join(work, "clips", "clip%05d.mp4" % i)
    os.link(os.path.join(work, "clips", "clip.mp4"), path)
    entries.append({"file": path, "msStart": 0, "msEnd": -1})
with open(os.path.join(work, "joblist.json"), "w") as f:
    json.dump({"version": 1, "entries": entries}, f)
PY

echo "load before: $(cat /proc/loadavg)"
xvfb-run -a -s "-screen 0 1280x800x24" "$build/bin/bench_restore" "$work/joblist.json"
echo "load after:  $(cat /proc/loadavg)"
