#!/usr/bin/env bash
# Seeds for the fuzz_media target (fuzz/CMakeLists.txt): tiny files of the
# common containers and codecs, made with the ffmpeg program.
set -euo pipefail
out=${1:?usage: $0 CORPUS_DIR}
mkdir -p "$out"
v=(-f lavfi -i testsrc=size=64x48:rate=10)
a=(-f lavfi -i sine=sample_rate=8000)
ff() { ffmpeg -v error -y "$@"; }
ff "${v[@]}" "${a[@]}" -t 0.5 -c:v libx264 -preset ultrafast -c:a aac "$out/h264-aac.mp4"
ff "${v[@]}" "${a[@]}" -t 0.5 -c:v libx264 -preset ultrafast -c:a libvorbis "$out/h264-vorbis.mkv"
ff "${v[@]}" "${a[@]}" -t 0.5 -c:v mpeg2video -c:a mp2 -f mpegts "$out/mpeg2.ts"
ff "${v[@]}" "${a[@]}" -t 0.5 -c:v mpeg4 -c:a libmp3lame "$out/mpeg4-mp3.avi"
ff "${v[@]}" -t 0.5 -c:v libvpx -b:v 50k "$out/vp8.webm"
ff "${v[@]}" -t 0.3 -c:v flv1 "$out/flv1.flv"
ff "${a[@]}" -t 0.3 -c:a libmp3lame "$out/tone.mp3"
ff "${a[@]}" -t 0.2 -c:a pcm_s16le "$out/tone.wav"
ff "${a[@]}" -t 0.3 -c:a flac "$out/tone.flac"
ls -l "$out"
