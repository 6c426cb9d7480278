# Shared by the measuring scripts: sourced, not run.
#
# make_bench_clip <file> <seconds> [kind]: a 30 fps clip with 48 kHz AAC sound;
# grain keeps the encoder busy at the full bit rate, as camera footage does.
# kind: 1080p (H.264, the default), 4k (H.264 3840x2160) or hevc10 (HEVC
# 10-bit 1080p, as phones record).
make_bench_clip() {
    [ -f "$1" ] && return 0
    echo "generating $1"
    case "${3:-1080p}" in
    4k) size=3840x2160 video="-c:v libx264 -preset ultrafast -b:v 30M -pix_fmt yuv420p" ;;
    hevc10) size=1920x1080 video="-c:v libx265 -preset ultrafast -b:v 8M -pix_fmt yuv420p10le -x265-params log-level=error" ;;
    *) size=1920x1080 video="-c:v libx264 -preset veryfast -b:v 8M -maxrate 10M -bufsize 16M -pix_fmt yuv420p" ;;
    esac
    # shellcheck disable=SC2086 # $video is a list of options
    ffmpeg -v error -f lavfi -i "testsrc2=s=$size:r=30:d=$2,noise=alls=10:allf=t" \
        -f lavfi -i "sine=f=440:d=$2:sample_rate=48000" \
        $video -g 60 -c:a aac -b:a 160k -shortest -y "$1"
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
    # An idle silent output sleeps for its whole default latency (seconds)
    # before it takes a new stream, which no desktop's sound device does; a
    # stream of silence keeps it awake. It ends with the server.
    pacat --raw --latency-msec=20 </dev/zero >/dev/null 2>&1 &
}
