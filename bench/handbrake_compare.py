#!/usr/bin/env python3
"""Size, wall time and SSIM of three of our rows against HandBrake's presets.

The same 1080p 30 fps source (30 s by default) goes through
  "MP4 Video" at constant quality  vs  HandBrake "Fast 1080p30"
  "MP4 HEVC"                       vs  HandBrake "H.265 MKV 1080p30"
  "WebM VP9"                       vs  HandBrake "VP9 MKV 1080p30"
one after the other in one run, each pair back to back. For each output it
prints the file size, the video stream's size, the encode wall time, the CPU
time (user + system) and the SSIM of its picture against the source (the ffmpeg
program's ssim filter). The target for each pair: SSIM at least HandBrake's at
a file no larger, and no more than 1.1 times HandBrake's wall time. On a shared
machine the wall time follows the load; the CPU time hardly does, so both are
shown.

HandBrakeCLI comes from the Debian package handbrake-cli, which this script
installs (as root) when it is missing; the product never depends on it. Run it
by hand on a quiet machine, never from ctest.

    bench/handbrake_compare.py [--bin build/bin] [--seconds 30] [--keep DIR]
        [--quality 60] [--speed 3]
"""
import argparse
import json
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import time

from benchutil import converter_env, load, make_h264_clip

PAIRS = [
    # (our row id, our name, HandBrake preset, HandBrake output extension)
    ("1004", "MP4 Video (constant quality)", "Fast 1080p30", "mp4"),
    ("3000", "MP4 HEVC", "H.265 MKV 1080p30", "mkv"),
    ("3003", "WebM VP9", "VP9 MKV 1080p30", "mkv"),
]


def ensure_handbrake():
    tool = shutil.which("HandBrakeCLI")
    if tool:
        return tool
    print("installing handbrake-cli for the bench ...", flush=True)
    subprocess.run(["apt-get", "install", "-y", "--no-install-recommends", "handbrake-cli"], check=True,
                   stdout=subprocess.DEVNULL)
    tool = shutil.which("HandBrakeCLI")
    if not tool:
        sys.exit("HandBrakeCLI is not available")
    return tool


def timed(cmd, env=None):
    """Runs cmd; returns (wall seconds, CPU seconds of the program, its standard output)."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
    elapsed = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if proc.returncode != 0:
        sys.exit("failed: %s\n%s" % (" ".join(cmd), proc.stderr[-3000:]))
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return elapsed, cpu, proc.stdout


def video_bytes(path):
    """The video stream's size: its packets' sizes added up."""
    out = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries", "packet=size",
                          "-of", "csv=p=0", path], stdout=subprocess.PIPE, text=True, check=True).stdout
    return sum(int(x) for x in out.split() if x.strip().isdigit())


def codec_of(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                          "stream=codec_name,width,height", "-of", "json", path],
                         stdout=subprocess.PIPE, text=True, check=True).stdout
    s = json.loads(out)["streams"][0]
    return "%s %dx%d" % (s["codec_name"], s["width"], s["height"])


def ssim(path, source):
    """Mean SSIM (All) of the output's picture against the source's, at the source's size.
    Pictures are paired by their number: Matroska and WebM keep times in whole
    milliseconds, so pairing by time puts every third picture beside the one
    before it (both programs write the same count; frames() shows it)."""
    proc = subprocess.run(["ffmpeg", "-v", "info", "-nostdin", "-i", path, "-i", source, "-lavfi",
                           "[0:v]settb=1/30,setpts=N[a];[1:v]settb=1/30,setpts=N[b];"
                           "[a][b]scale2ref[a2][b2];[a2][b2]ssim",
                           "-f", "null", "-"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    match = re.search(r"SSIM .* All:([0-9.]+)", proc.stderr)
    return float(match.group(1)) if match else float("nan")


def frames(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v:0", "-count_packets", "-show_entries",
                          "stream=nb_read_packets", "-of", "csv=p=0", path],
                         stdout=subprocess.PIPE, text=True, check=True).stdout
    return int(out.strip() or 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                                      "build", "bin"),
                        help="folder holding quillbeam-convert (default: build/bin of this checkout)")
    parser.add_argument("--seconds", type=float, default=30, help="length of the source (default 30)")
    parser.add_argument("--quality", type=int, default=None, help="our --quality (default: each row's own)")
    parser.add_argument("--speed", type=int, default=None, help="our --speed (default: each row's own)")
    parser.add_argument("--keep", help="folder for the source and outputs (default: a temporary one)")
    args = parser.parse_args()
    converter = os.path.join(args.bin, "quillbeam-convert")
    work = args.keep or tempfile.mkdtemp(prefix="quillbeam-hb-")
    os.makedirs(work, exist_ok=True)
    handbrake = ensure_handbrake()

    source = os.path.join(work, "source1080p.mp4")
    if not os.path.exists(source):
        make_h264_clip(source, args.seconds, preset="medium")
    env = converter_env(work)
    print("source %s, %.0f s; load %s" % (codec_of(source), args.seconds, load()), flush=True)

    rows = []
    for row_id, our_name, preset, hb_ext in PAIRS:
        ours_dir = os.path.join(work, "ours-" + row_id)
        shutil.rmtree(ours_dir, ignore_errors=True)
        os.makedirs(ours_dir)
        cmd = [converter, "--profile", row_id, "--output-dir", ours_dir]
        # Constant quality for the design's H.264 row; the modern rows have it already.
        if args.quality is not None or row_id == "1004":
            cmd += ["--quality", str(args.quality if args.quality is not None else 60)]
        if args.speed is not None:
            cmd += ["--speed", str(args.speed)]
        ours_time, ours_cpu, printed = timed(cmd + [source], env)
        ours_out = printed.strip().splitlines()[-1]

        hb_out = os.path.join(work, "handbrake-%s.%s" % (row_id, hb_ext))
        hb_time, hb_cpu, _ = timed([handbrake, "-i", source, "-o", hb_out, "--preset", preset])

        for name, path, seconds, cpu in ((our_name, ours_out, ours_time, ours_cpu),
                                         ("HandBrake " + preset, hb_out, hb_time, hb_cpu)):
            row = {"name": name, "path": path, "wall": seconds, "cpu": cpu, "size": os.path.getsize(path),
                   "video": video_bytes(path), "ssim": ssim(path, source)}
            rows.append(row)
            print("%-34s %-18s %4d pictures %8.2f MB  video %8.2f MB  wall %7.2f s  CPU %7.2f s  SSIM %.5f"
                  % (name, codec_of(path), frames(path), row["size"] / 1e6, row["video"] / 1e6, seconds, cpu,
                     row["ssim"]), flush=True)

    print()
    for ours, theirs in zip(rows[0::2], rows[1::2]):
        ok = ours["ssim"] >= theirs["ssim"] and ours["size"] <= theirs["size"] and ours["wall"] <= 1.1 * theirs["wall"]
        print("%-34s SSIM %+.5f, file x%.3f (video x%.3f), wall x%.3f, CPU x%.3f -> %s"
              % (ours["name"], ours["ssim"] - theirs["ssim"], ours["size"] / theirs["size"],
                 ours["video"] / theirs["video"], ours["wall"] / theirs["wall"], ours["cpu"] / theirs["cpu"],
                 "met" if ok else "NOT met"))
    print("load at the end: %s" % load())
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
