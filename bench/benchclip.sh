# Shared by the measuring scripts: sourced, not run.
#
# make_bench_clip <file> <seconds>: a 1080p 30 fps H.264 + AAC clip; grain keeps
# the encoder busy at the full bit rate, as camera footage does.
make_bench_clip() {
    [ -f "$1" ] && return 0
    echo "generating $1"
    ffmpeg -v error -f lavfi -i "testsrc2=s=1920x1080:r=30:d=$2,noise=alls=10:allf=t" \
        -f lavfi -i "sine=f=440:d=$2:sample_rate=48000" \
        -c:v libx264 -preset veryfast -b:v 8M -maxrate 10M -bufsize 16M -pix_fmt yuv420p -g 60 \
        -c:a aac -b:a 160k -shortest -y "$1"
}

# start_null_sink <log file>: with QB_BENCH_NULL_SINK=1, a private sound server
# with a silent output (in $XDG_RUNTIME_DIR) so the sound path and the audio
# clock are measured too; sets server_pid. The program itself needs no server.
start_null_sink() {
    server_pid=
    [ "${QB_BENCH_NULL_SINK:-0}" = 1 ] || return 0
    command -v pulseaudio >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -q pulseaudio
    pulseaudio --daemonize=yes --exit-idle-time=-1 -n --load="module-null-sink" \
        --load="module-native-protocol-unix" --log-target=file:"$1"
    sleep 1
    server_pid=$(cat "$XDG_RUNTIME_DIR/pulse/pid")
}
