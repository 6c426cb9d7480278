#!/usr/bin/env python3
"""Times quillbeam-convert against the ffmpeg program on the same conversion.

Generates a 20 s 1080p 30 fps clip, converts it to MP4 (H.264 2 Mb/s, AAC
128 kb/s, 44.1 kHz stereo) with both programs at identical settings, several
runs alternating, and prints the median wall-clock ratio and the peak memory of
each. Not part of the test suite: run it by hand on a quiet machine.

    bench/compare_ffmpeg.py --bin build/bin [--runs 5] [--keep DIR]
"""
import os
import shutil
import statistics

from benchutil import bench_args, PROFILE_ID, converter_env, make_h264_clip, run_timed


def main():
    args = bench_args(__doc__, 3)
    converter, work = args.converter, args.work
    source = os.path.join(work, "source1080p.mp4")
    if not os.path.exists(source):
        make_h264_clip(source, 20)

    env = converter_env(work)

    ours_dir = os.path.join(work, "ours")
    ffmpeg_out = os.path.join(work, "ffmpeg.mp4")
    ours_cmd = [converter, "--profile", PROFILE_ID, "--output-dir", ours_dir, "--size", "1920x1080",
                "--frame-rate", "30", "--video-bitrate", "2000000", "--audio-bitrate", "128000",
                "--sample-rate", "44100", "--channels", "2", source]
    ffmpeg_cmd = ["ffmpeg", "-y", "-v", "error", "-nostdin", "-i", source,
                  "-c:v", "libx264", "-b:v", "2000000", "-r", "30", "-s", "1920x1080", "-pix_fmt", "yuv420p",
                  "-c:a", "aac", "-b:a", "128000", "-ar", "44100", "-ac", "2",
                  "-movflags", "+faststart", ffmpeg_out]

    ours, theirs, ours_mem, theirs_mem, ours_cpu, theirs_cpu = [], [], [], [], [], []
    for i in range(args.runs):
        shutil.rmtree(ours_dir, ignore_errors=True)
        os.makedirs(ours_dir)
        pair = [("quillbeam", ours_cmd, ours, ours_cpu, ours_mem), ("ffmpeg", ffmpeg_cmd, theirs, theirs_cpu, theirs_mem)]
        if i % 2:
            pair.reverse()
        for name, cmd, times, cpus, mems in pair:
            seconds, cpu, peak = run_timed(cmd, env)
            times.append(seconds)
            cpus.append(cpu)
            mems.append(peak)
            print("run %d %-9s %7.2f s  cpu %7.2f s  %8d KiB" % (i + 1, name, seconds, cpu, peak), flush=True)

    ratio = statistics.median(ours) / statistics.median(theirs)
    print()
    print("median time  quillbeam %.2f s, ffmpeg %.2f s, ratio %.3f (target <= 1.05)"
          % (statistics.median(ours), statistics.median(theirs), ratio))
    # On a shared machine the wall clock drifts with the neighbours' load; CPU time much less so.
    print("median cpu   quillbeam %.2f s, ffmpeg %.2f s, ratio %.3f"
          % (statistics.median(ours_cpu), statistics.median(theirs_cpu),
             statistics.median(ours_cpu) / statistics.median(theirs_cpu)))
    print("peak memory  quillbeam %d KiB, ffmpeg %d KiB" % (max(ours_mem), max(theirs_mem)))
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
