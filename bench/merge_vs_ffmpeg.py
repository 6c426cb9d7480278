#!/usr/bin/env python3
"""Times quillbeam-convert --merge against the ffmpeg program on the same merge.

Generates three 20 s 1280x720 clips (H.264 + AAC 48 kHz) and merges them
into one MP4 (H.264 2 Mb/s at 1280x720 25 fps, AAC 128 kb/s 44.1 kHz stereo),
once with quillbeam-convert --merge and once with ffmpeg's concat filter and
one encode. Then:
  - the picture of each merged part against its source (SSIM), as a share of
    what converting that clip alone gives;
  - the lossless join (--copy-streams, the clips already matching the profile)
    against ffmpeg's concat demuxer with -c copy.
Prints wall and CPU time of each, the ratios, and the load average around the
runs. Not part of the test suite: the machine's other work shows in the
figures, so note the load with them.

    bench/merge_vs_ffmpeg.py --bin build/bin [--runs 1] [--keep DIR]
"""
import os
import re
import shutil
import statistics
import subprocess

from benchutil import bench_args, PROFILE_ID, converter_env, load, run_timed
SOURCES = ["testsrc2", "smptehdbars", "rgbtestsrc"]
SECONDS = 20
ENCODE = ["--size", "1280x720", "--frame-rate", "25", "--video-bitrate", "2000000", "--audio-bitrate", "128000",
          "--sample-rate", "44100", "--channels", "2", "--speed", "3"]
# The encoder preset our speed step 3 gives x264, so both sides do the same work.
X264_PRESET = "fast"


def duration(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path],
                         check=True, capture_output=True, text=True).stdout
    return float(out.strip())


def ssim(path, source, start=0.0):
    """SSIM (all planes) of `SECONDS` of `path` from `start` against `source`."""
    graph = "[0:v]setpts=PTS-STARTPTS[a];[1:v]setpts=PTS-STARTPTS[b];[a][b]ssim"
    err = subprocess.run(["ffmpeg", "-v", "info", "-nostdin", "-ss", str(start), "-t", str(SECONDS), "-i", path,
                          "-i", source, "-lavfi", graph, "-f", "null", "-"],
                         check=True, capture_output=True, text=True).stderr
    return float(re.search(r"All:([0-9.]+)", err).group(1))


def timed(name, cmd, env):
    seconds, cpu, _ = run_timed(cmd, env)
    print("%-26s %7.2f s  cpu %7.2f s  load %s" % (name, seconds, cpu, load()), flush=True)
    return seconds, cpu


def main():
    args = bench_args(__doc__, 1)
    converter, work = args.converter, args.work
    clips = []
    for i, source in enumerate(SOURCES):
        path = os.path.join(work, "clip%d.mp4" % i)
        if not os.path.exists(path):
            subprocess.run(["ffmpeg", "-y", "-v", "error", "-f", "lavfi", "-i", "%s=size=1280x720:rate=25" % source,
                            "-f", "lavfi", "-i", "sine=frequency=%d:sample_rate=48000" % (300 + 200 * i),
                            "-t", str(SECONDS), "-c:v", "libx264", "-preset", "veryfast", "-b:v", "4M",
                            "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "128k", "-ac", "2", path], check=True)
        clips.append(path)
    listing = os.path.join(work, "list.txt")
    with open(listing, "w") as f:
        for clip in clips:
            f.write("file '%s'\n" % clip.replace("'", "'\\''"))
    env = converter_env(work)

    def fresh(name):
        folder = os.path.join(work, name)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        return folder

    inputs = []
    pads = ""
    for i, clip in enumerate(clips):
        inputs += ["-i", clip]
        pads += "[%d:v][%d:a]" % (i, i)
    ffmpeg_out = os.path.join(work, "ffmpeg.mp4")
    ffmpeg_cmd = ["ffmpeg", "-y", "-v", "error", "-nostdin"] + inputs + [
        "-filter_complex", pads + "concat=n=%d:v=1:a=1[v][a]" % len(clips), "-map", "[v]", "-map", "[a]",
        "-c:v", "libx264", "-preset", X264_PRESET, "-b:v", "2000000", "-r", "25", "-s", "1280x720", "-pix_fmt", "yuv420p",
        "-c:a", "aac", "-b:a", "128000", "-ar", "44100", "-ac", "2", ffmpeg_out]
    copy_out = os.path.join(work, "ffmpeg_copy.mp4")
    ffmpeg_copy_cmd = ["ffmpeg", "-y", "-v", "error", "-nostdin", "-f", "concat", "-safe", "0", "-i", listing,
                       "-c", "copy", copy_out]

    print("load average before: %s (%d processors)" % (load(), os.cpu_count()), flush=True)
    ours, theirs, ours_cpu, theirs_cpu = [], [], [], []
    for i in range(args.runs):
        ours_dir = fresh("ours")
        pair = [("quillbeam merge", [converter, "--profile", PROFILE_ID, "--output-dir", ours_dir] + ENCODE
                 + ["--merge"] + clips, ours, ours_cpu),
                ("ffmpeg concat filter", ffmpeg_cmd, theirs, theirs_cpu)]
        if i % 2:
            pair.reverse()
        for name, cmd, times, cpus in pair:
            seconds, cpu = timed(name, cmd, env)
            times.append(seconds)
            cpus.append(cpu)
    merged = os.path.join(work, "ours", "clip0.mp4")

    copy_dir = fresh("ours_copy")
    ours_copy, _ = timed("quillbeam lossless join", [converter, "--profile", PROFILE_ID, "--output-dir", copy_dir,
                                                      "--size", "0x0", "--frame-rate", "0", "--sample-rate", "48000",
                                                      "--channels", "2", "--copy-streams", "--merge"] + clips, env)
    theirs_copy, _ = timed("ffmpeg concat -c copy", ffmpeg_copy_cmd, env)
    joined = os.path.join(copy_dir, "clip0.mp4")

    # Each clip converted alone with the same settings: the picture the merge should match.
    direct = []
    for i, clip in enumerate(clips):
        folder = fresh("direct%d" % i)
        timed("quillbeam clip %d alone" % i, [converter, "--profile", PROFILE_ID, "--output-dir", folder] + ENCODE
              + [clip], env)
        direct.append(os.path.join(folder, "clip%d.mp4" % i))

    print()
    print("durations    quillbeam %.2f s, ffmpeg %.2f s (sources 3 x %d s)" % (duration(merged), duration(ffmpeg_out), SECONDS))
    print("median time  quillbeam %.2f s, ffmpeg %.2f s, ratio %.2f (target <= 1.10)"
          % (statistics.median(ours), statistics.median(theirs), statistics.median(ours) / statistics.median(theirs)))
    print("median cpu   quillbeam %.2f s, ffmpeg %.2f s, ratio %.2f"
          % (statistics.median(ours_cpu), statistics.median(theirs_cpu),
             statistics.median(ours_cpu) / statistics.median(theirs_cpu)))
    for i, clip in enumerate(clips):
        part = ssim(merged, clip, i * SECONDS)
        alone = ssim(direct[i], clip)
        print("ssim part %d  merged %.4f, alone %.4f, share %.3f (target >= 0.98)" % (i, part, alone, part / alone))
    print("lossless     quillbeam %.2f s (%.2f s long), ffmpeg -c copy %.2f s (%.2f s long), ratio %.2f (target <= 1.2)"
          % (ours_copy, duration(joined), theirs_copy, duration(copy_out), ours_copy / theirs_copy))
    print("load average after: %s" % load())
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
