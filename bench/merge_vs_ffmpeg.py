#!/usr/bin/env python3
"""Times quillbeam-convert --merge against the ffmpeg program on the same merge.

Generates three 20 s 1280x720 clips (H.264 + AAC 48 kHz), then merges them
into one MP4 (H.264 2 Mb/s at 1280x720 25 fps, AAC 128 kb/s 44.1 kHz stereo):
once with quillbeam-convert --merge (parts, join, final conversion) and once
with ffmpeg (concat demuxer, then one encode). Prints wall and CPU time of each,
the ratio, and the load average around the runs. Not part of the test suite:
the machine's other work shows in the figures, so note the load with them.

    bench/merge_vs_ffmpeg.py --bin build/bin [--runs 1] [--keep DIR]
"""
import os
import shutil
import statistics
import subprocess

from benchutil import bench_args, PROFILE_ID, converter_env, load, run_timed
SOURCES = ["testsrc2", "smptehdbars", "rgbtestsrc"]


def duration(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path],
                         check=True, capture_output=True, text=True).stdout
    return float(out.strip())


def main():
    args = bench_args(__doc__, 1)
    converter, work = args.converter, args.work
    clips = []
    for i, source in enumerate(SOURCES):
        path = os.path.join(work, "clip%d.mp4" % i)
        if not os.path.exists(path):
            subprocess.run(["ffmpeg", "-y", "-v", "error", "-f", "lavfi", "-i", "%s=size=1280x720:rate=25" % source,
                            "-f", "lavfi", "-i", "sine=frequency=%d:sample_rate=48000" % (300 + 200 * i),
                            "-t", "20", "-c:v", "libx264", "-preset", "veryfast", "-b:v", "4M", "-pix_fmt", "yuv420p",
                            "-c:a", "aac", "-b:a", "128k", "-ac", "2", path], check=True)
        clips.append(path)
    listing = os.path.join(work, "list.txt")
    with open(listing, "w") as f:
        for clip in clips:
            f.write("file '%s'\n" % clip.replace("'", "'\\''"))

    env = converter_env(work)

    ours_dir = os.path.join(work, "ours")
    ffmpeg_out = os.path.join(work, "ffmpeg.mp4")
    ours_cmd = [converter, "--profile", PROFILE_ID, "--output-dir", ours_dir, "--size", "1280x720",
                "--frame-rate", "25", "--video-bitrate", "2000000", "--audio-bitrate", "128000",
                "--sample-rate", "44100", "--channels", "2", "--merge"] + clips
    ffmpeg_cmd = ["ffmpeg", "-y", "-v", "error", "-nostdin", "-f", "concat", "-safe", "0", "-i", listing,
                  "-c:v", "libx264", "-b:v", "2000000", "-r", "25", "-s", "1280x720", "-pix_fmt", "yuv420p",
                  "-c:a", "aac", "-b:a", "128000", "-ar", "44100", "-ac", "2", ffmpeg_out]

    print("load average before: %s (%d processors)" % (load(), os.cpu_count()), flush=True)
    ours, theirs, ours_cpu, theirs_cpu = [], [], [], []
    for i in range(args.runs):
        shutil.rmtree(ours_dir, ignore_errors=True)
        os.makedirs(ours_dir)
        pair = [("quillbeam", ours_cmd, ours, ours_cpu), ("ffmpeg", ffmpeg_cmd, theirs, theirs_cpu)]
        if i % 2:
            pair.reverse()
        for name, cmd, times, cpus in pair:
            seconds, cpu, _ = run_timed(cmd, env)
            times.append(seconds)
            cpus.append(cpu)
            print("run %d %-9s %7.2f s  cpu %7.2f s  load %s" % (i + 1, name, seconds, cpu, load()), flush=True)

    merged = os.path.join(ours_dir, "clip0.mp4")
    print()
    print("durations    quillbeam %.2f s, ffmpeg %.2f s (sources 3 x 20 s)" % (duration(merged), duration(ffmpeg_out)))
    print("median time  quillbeam %.2f s, ffmpeg %.2f s, ratio %.2f"
          % (statistics.median(ours), statistics.median(theirs), statistics.median(ours) / statistics.median(theirs)))
    print("median cpu   quillbeam %.2f s, ffmpeg %.2f s, ratio %.2f"
          % (statistics.median(ours_cpu), statistics.median(theirs_cpu),
             statistics.median(ours_cpu) / statistics.median(theirs_cpu)))
    print("load average after: %s" % load())
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
