#!/usr/bin/env python3
"""Times quillbeam-convert's stream copy against the ffmpeg program's -c copy
and against a full conversion of the same file.

Generates a 60 s 1080p 30 fps H.264/AAC clip in Matroska and writes it as MP4
three ways: quillbeam-convert --copy-streams (profile "MP4 Video" keeping the
source's size and rate), ffmpeg -c copy, and quillbeam-convert converting.
Copy runs alternate; the conversion runs once. Prints the median wall-clock
and CPU ratios of the two copies (target: at most 1.2) and what the
conversion costs. Not part of the test suite: run it by hand on a quiet machine.

    bench/streamcopy.py --bin build/bin [--runs 5] [--keep DIR]
"""
import os
import shutil
import statistics
import subprocess

from benchutil import bench_args, PROFILE_ID, converter_env, load, make_h264_clip, run_timed


def main():
    args = bench_args(__doc__, 5)
    converter, work = args.converter, args.work
    source = os.path.join(work, "source60s1080p.mkv")
    if not os.path.exists(source):
        make_h264_clip(source, 60, preset="ultrafast")
    env = converter_env(work)

    ours_dir = os.path.join(work, "ours")
    keep_source = ["--profile", PROFILE_ID, "--output-dir", ours_dir, "--size", "0x0", "--frame-rate", "0"]
    copy_cmd = [converter] + keep_source + ["--copy-streams", source]
    convert_cmd = [converter] + keep_source + [source]
    ffmpeg_cmd = ["ffmpeg", "-y", "-v", "error", "-nostdin", "-i", source, "-map", "0:v:0", "-map", "0:a:0",
                  "-c", "copy", "-movflags", "+faststart", os.path.join(work, "ffmpeg.mp4")]

    # The copy must really be one: the verbose log says so.
    shutil.rmtree(ours_dir, ignore_errors=True)
    os.makedirs(ours_dir)
    check = subprocess.run(copy_cmd[:1] + ["--verbose"] + copy_cmd[1:], env=env, capture_output=True, text=True)
    if check.returncode != 0 or "streams copied" not in check.stderr:
        raise SystemExit("quillbeam-convert did not copy:\n" + check.stderr[-2000:])

    print("load before: %s" % load())
    ours, theirs, ours_cpu, theirs_cpu = [], [], [], []
    for i in range(args.runs):
        pair = [("quillbeam", copy_cmd, ours, ours_cpu), ("ffmpeg", ffmpeg_cmd, theirs, theirs_cpu)]
        if i % 2:
            pair.reverse()
        for name, cmd, times, cpus in pair:
            shutil.rmtree(ours_dir, ignore_errors=True)
            os.makedirs(ours_dir)
            seconds, cpu, peak = run_timed(cmd, env)
            times.append(seconds)
            cpus.append(cpu)
            print("run %d %-9s copy     %7.2f s  cpu %6.2f s  %8d KiB" % (i + 1, name, seconds, cpu, peak), flush=True)

    shutil.rmtree(ours_dir, ignore_errors=True)
    os.makedirs(ours_dir)
    converted, converted_cpu, _ = run_timed(convert_cmd, env)
    print("run 1 quillbeam convert  %7.2f s  cpu %6.2f s" % (converted, converted_cpu), flush=True)
    print("load after: %s" % load())

    ratio = statistics.median(ours) / statistics.median(theirs)
    print()
    print("median copy  quillbeam %.2f s, ffmpeg -c copy %.2f s, ratio %.3f (target <= 1.2)"
          % (statistics.median(ours), statistics.median(theirs), ratio))
    print("median cpu   quillbeam %.2f s, ffmpeg -c copy %.2f s, ratio %.3f"
          % (statistics.median(ours_cpu), statistics.median(theirs_cpu),
             statistics.median(ours_cpu) / statistics.median(theirs_cpu)))
    print("conversion   quillbeam %.2f s (cpu %.2f s), %.1f times the copy"
          % (converted, converted_cpu, converted / statistics.median(ours)))
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
