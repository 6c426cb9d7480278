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

cmake --build "$build" --target bench_playback -j2 >/dev/null

if [ ! -f "$clip" ]; then
    echo "generating $clip"
    # Grain keeps the encoder busy at the full bit rate, as camera footage does.
    ffmpeg -v error -f lavfi -i "testsrc2=s=1920x1080:r=30:d=$seconds,noise=alls=10:allf=t" \
        -f lavfi -i "sine=f=440:d=$seconds:sample_rate=48000" \
        -c:v libx264 -preset veryfast -b:v 8M -maxrate 10M -bufsize 16M -pix_fmt yuv420p -g 60 \
        -c:a aac -b:a 160k -shortest -y "$clip"
fi

server_pid=
if [ "${QB_BENCH_NULL_SINK:-0}" = 1 ]; then
    # The sound server is only needed for this measurement, not by the program.
    command -v pulseaudio >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -q pulseaudio
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    pulseaudio --daemonize=yes --exit-idle-time=-1 -n --load="module-null-sink" \
        --load="module-native-protocol-unix" --log-target=file:"$work/sound-server.log"
    sleep 1
    server_pid=$(cat "$XDG_RUNTIME_DIR/pulse/pid")
    trap 'kill "$server_pid" 2>/dev/null || true' EXIT
fi

echo "--- without filters"
"$build/bin/bench_playback" "$clip" "$seconds"
echo "--- with eq and a text watermark"
"$build/bin/bench_playback" "$clip" "$seconds" --filters
