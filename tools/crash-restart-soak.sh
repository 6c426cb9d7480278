#!/usr/bin/env bash
# Crash-restart soak: drives the real program under Xvfb with a list of short
# entries (some renamed and edited), starts Convert All, kills the program
# with SIGKILL at random moments and starts it again (Convert All once more
# each time), then lets a last Convert All finish. Checks afterwards:
#   - every entry converted exactly once: one output each, no "(1)" copies;
#   - no part files (hidden or half-written) left in the output folder;
#   - the saved list holds every entry with its name and edits, and each
#     entry is saved as converted, to an output that is there.
# With --small-disk the output folder is a small file system (tmpfs, so this
# needs root) that fills up mid-queue: the entry being written fails with
# "the disk is full", the queue stops, and nothing half-written remains.
#
# usage: tools/crash-restart-soak.sh <build dir> [--entries N] [--kills N] [--small-disk KB]
# Needs: Xvfb, xdotool, ffmpeg, python3. Takes some minutes; not run in CI.
set -euo pipefail

build=$(cd "${1:?build folder}" && pwd)
shift
entries=200
kills=10
small_kb=0
while [ $# -gt 0 ]; do
    case $1 in
    --entries) entries=$2; shift 2 ;;
    --kills) kills=$2; shift 2 ;;
    --small-disk) small_kb=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
program=$build/bin/quillbeam
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quillbeam-soak.XXXXXX")
out=$work/out
pid=
xvfb=
wm=
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    mountpoint -q "$out" 2>/dev/null && umount "$out" || true
    [ -n "${QB_SOAK_KEEP:-}" ] && echo "kept: $work" || rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/c/Vantorel Software" "$work/d" "$work/r" "$work/clips" "$out"
chmod 700 "$work/r"
export HOME=$work XDG_CONFIG_HOME=$work/c XDG_DATA_HOME=$work/d XDG_RUNTIME_DIR=$work/r
unset WAYLAND_DISPLAY
if [ "$small_kb" -gt 0 ]; then
    mount -t tmpfs -o size="${small_kb}k" quillbeam-soak "$out"
fi
list=$XDG_DATA_HOME/Vantorel\ Software/Quillbeam/joblist.json
mkdir -p "$(dirname "$list")"
log=$work/program.log
started=$(date +%s)

# A free display of our own.
exec 5<> <(:)
Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 display <&5
export DISPLAY=:$display
# Keys go to the focused window, which needs a window manager.
openbox >/dev/null 2>&1 &
wm=$!

ffmpeg -loglevel error -f lavfi -i testsrc2=s=160x120:r=15 -f lavfi -i sine -t 1 \
    -c:v libx264 -preset ultrafast -c:a aac "$work/clips/clip.mp4"
printf '[General]\nConvertOutputFolder=%s\n' "$out" >"$XDG_CONFIG_HOME/Vantorel Software/Quillbeam.conf"

# The saved list of a last run: every fifth entry renamed, every seventh brighter.
python3 - "$work" "$entries" "$list" <<'PY'
import json, os, sys
work, count, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
items = []
for i in range(count):
    clip = os.path.join(work, "clips", "clip%04d.mp4" % i)
    os.link(os.path.join(work, "clips", "clip.mp4"), clip)
    item = {"file": clip, "msStart": -1, "msEnd": -1, "name": ""}
    if i % 5 == 0:
        item["name"] = "renamed %04d" % i
    if i % 7 == 0:
        item["effect"] = {"brightness": 20, "changed": True}
    items.append(item)
with open(path, "w") as f:
    json.dump({"version": 1, "entries": items}, f)
with open(os.path.join(work, "expected.json"), "w") as f:
    json.dump(items, f)
PY

start_program() {
    "$program" >>"$log" 2>&1 &
    pid=$!
    # The window is there and the list is back once every row is listed;
    # the saved list is probed behind the window, so give it a moment.
    for _ in $(seq 200); do
        xdotool search --pid "$pid" --onlyvisible --name . >/dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 2
}

convert_all() {
    local window
    window=$(xdotool search --pid "$pid" --onlyvisible --name . 2>/dev/null | head -1)
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    xdotool key ctrl+shift+Return 2>/dev/null
}

converted() { find "$out" -maxdepth 1 -type f ! -name '.*' | wc -l; }

echo "soak: $entries entries, $kills kills, output on $( [ "$small_kb" -gt 0 ] && echo "a ${small_kb} KB file system" || echo "the disk")"
for round in $(seq "$kills"); do
    start_program
    convert_all
    # A random moment within the first part of the run.
    delay=$(python3 -c "import random; print(round(random.uniform(0.5, 6.0), 2))")
    sleep "$delay"
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    echo "round $round: killed after ${delay}s, $(converted) outputs so far"
done

before=$(wc -l <"$log")
start_program
convert_all
[ -n "${QB_SOAK_SHOT:-}" ] && { sleep 3; import -window root "$QB_SOAK_SHOT"; }
# Done when the run ends, or at once when the restart found nothing left to
# convert (Convert All then only offers to convert everything again).
deadline=$(($(date +%s) + 60 * 20))
until tail -n +"$((before + 1))" "$log" | grep -q -e "queue ended" -e "Convert all .* files again"; do
    if [ "$(date +%s)" -ge "$deadline" ]; then
        echo "the last run did not end within 20 minutes"
        break
    fi
    sleep 1
done
sleep 1
xdotool search --pid "$pid" --onlyvisible --name . >/dev/null 2>&1 && import -window root "$work/last.png" 2>/dev/null || true
# Ending normally writes anything still pending.
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=
elapsed=$(($(date +%s) - started))

python3 - "$work" "$out" "$list" "$small_kb" "$log" "$elapsed" <<'PY'
import json, os, re, sys
work, out, path, small, log, elapsed = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5], sys.argv[6]
expected = json.load(open(os.path.join(work, "expected.json")))
saved = json.load(open(path))["entries"]
files = sorted(os.listdir(out))
visible = [f for f in files if not f.startswith(".")]
hidden = [f for f in files if f.startswith(".")]
faults = []
if hidden:
    faults.append("part files left: %s" % hidden[:5])
copies = [f for f in visible if re.search(r"\(\d+\)\.[^.]+$", f)]
if copies:
    faults.append("numbered copies: %s" % copies[:5])
if len(saved) != len(expected):
    faults.append("saved list has %d entries, not %d" % (len(saved), len(expected)))
for want, got in zip(expected, saved):
    name = want["name"] or os.path.basename(want["file"])
    if want["file"] != got.get("file") or name != got.get("name", "") or \
            want.get("effect", {}).get("brightness") != got.get("effect", {}).get("brightness"):
        faults.append("entry changed: %s -> %s" % (want, got))
        break
text = open(log, errors="replace").read()
if small == 0:
    converted = [e for e in saved if e.get("status") in ("done", "warned")]
    outputs = [e.get("output") for e in converted]
    if len(converted) != len(expected):
        faults.append("%d of %d entries saved as converted" % (len(converted), len(expected)))
    if len(set(outputs)) != len(outputs) or not all(o and os.path.isfile(o) for o in outputs):
        faults.append("converted entries without an output of their own")
    if len(visible) != len(expected):
        faults.append("%d outputs for %d entries" % (len(visible), len(expected)))
    print("converted: %d entries, %d outputs" % (len(converted), len(visible)))
else:
    if "No space left on device" not in text and "disk is full" not in text.lower():
        faults.append("no entry failed for the full disk")
    failed = text.count("queue entry failed")
    stops = text.count("queue stops = [the output's disk is full]")
    print("entries failed over all runs: %d; runs stopped for the full disk: %d" % (failed, stops))
    if stops == 0:
        faults.append("the queue went on after the disk was full")
    print("outputs on the small file system: %d; entries saved as converted: %d" %
          (len(visible), len([e for e in saved if e.get("status")])))
    for o in visible:
        full = os.path.join(out, o)
        if os.path.getsize(full) == 0:
            faults.append("empty output %s" % o)
print("took %s s" % elapsed)
if faults:
    print("FAULTS:")
    for f in faults:
        print("  " + f)
    sys.exit(1)
print("all checks passed")
PY
