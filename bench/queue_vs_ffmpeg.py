#!/usr/bin/env python3
"""Times a list conversion by quillbeam-convert against ffmpeg run once per file.

Two batches: 40 short WAV files (20 s each) to MP3, where the encoders use one
thread each, so the converter runs as many files at once as there are
processor threads (--jobs, the same rule as Convert All in the program); and
10 short 1280x720 clips (5 s each) to MP4, where H.264 uses every core, so the
files go one at a time. The ffmpeg side runs one process per file, one after
another, with the same settings. Prints wall and CPU time of each side, the
ratio, and the load average around the runs: the machine's other work shows
in the figures, so note the load with them.

    bench/queue_vs_ffmpeg.py --bin build/bin [--runs 1] [--keep DIR]
"""
import argparse
import glob
import os
import shutil
import statistics
import subprocess
import tempfile
import time

from benchutil import converter_env, load, run_timed


def make_inputs(work):
    wavs = []
    for i in range(40):
        path = os.path.join(work, "wav", "tone%02d.wav" % i)
        if not os.path.exists(path):
            os.makedirs(os.path.dirname(path), exist_ok=True)
            subprocess.run(["ffmpeg", "-y", "-v", "error", "-f", "lavfi", "-i",
                            "sine=frequency=%d:sample_rate=44100" % (200 + 10 * i), "-ac", "2", "-t", "20", path],
                           check=True)
        wavs.append(path)
    clips = []
    for i in range(10):
        path = os.path.join(work, "hd", "clip%02d.mp4" % i)
        if not os.path.exists(path):
            os.makedirs(os.path.dirname(path), exist_ok=True)
            subprocess.run(["ffmpeg", "-y", "-v", "error", "-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=25",
                            "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000", "-t", "5",
                            "-c:v", "libx264", "-preset", "veryfast", "-b:v", "4M", "-pix_fmt", "yuv420p",
                            "-c:a", "aac", "-b:a", "128k", "-ac", "2", path], check=True)
        clips.append(path)
    return wavs, clips


def run_ffmpeg(commands):
    """Runs the commands one after another; returns (seconds, CPU seconds)."""
    start = time.monotonic()
    cpu = 0.0
    for cmd in commands:
        _, used, _ = run_timed(cmd)
        cpu += used
    return time.monotonic() - start, cpu


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", required=True, help="folder holding quillbeam-convert")
    parser.add_argument("--runs", type=int, default=1, help="runs per program and batch (default 1)")
    parser.add_argument("--keep", help="folder for the inputs and outputs (default: a temporary one)")
    args = parser.parse_args()

    converter = os.path.join(args.bin, "quillbeam-convert")
    work = args.keep or tempfile.mkdtemp(prefix="quillbeam-queuebench-")
    os.makedirs(work, exist_ok=True)
    wavs, clips = make_inputs(work)
    env = converter_env(work)

    batches = [
        ("40 WAV -> MP3", wavs, ["--profile", "1200", "--audio-bitrate", "128000", "--sample-rate", "44100",
                                 "--channels", "2"],
         lambda src, out: ["ffmpeg", "-y", "-v", "error", "-nostdin", "-i", src, "-c:a", "libmp3lame", "-b:a", "128000",
                           "-ar", "44100", "-ac", "2", out], ".mp3"),
        ("10 720p -> MP4", clips, ["--profile", "1004", "--size", "1280x720", "--frame-rate", "25",
                                   "--video-bitrate", "2000000", "--audio-bitrate", "128000", "--sample-rate", "44100",
                                   "--channels", "2"],
         lambda src, out: ["ffmpeg", "-y", "-v", "error", "-nostdin", "-i", src, "-c:v", "libx264", "-b:v", "2000000",
                           "-r", "25", "-s", "1280x720", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "128000",
                           "-ar", "44100", "-ac", "2", out], ".mp4"),
    ]
    print("load average before: %s (%d processors)" % (load(), os.cpu_count()), flush=True)
    ours_dir = os.path.join(work, "ours")
    theirs_dir = os.path.join(work, "theirs")
    for name, inputs, options, ffmpeg_cmd, ext in batches:
        ours, theirs = [], []
        for i in range(args.runs):
            for folder in (ours_dir, theirs_dir):
                shutil.rmtree(folder, ignore_errors=True)
                os.makedirs(folder)
            ffmpeg_cmds = [ffmpeg_cmd(src, os.path.join(theirs_dir, os.path.splitext(os.path.basename(src))[0] + ext))
                           for src in inputs]
            pair = [("quillbeam", lambda: run_timed([converter] + options + ["--output-dir", ours_dir] + inputs, env)[:2],
                     ours),
                    ("ffmpeg", lambda: run_ffmpeg(ffmpeg_cmds), theirs)]
            if i % 2:
                pair.reverse()
            for side, runner, times in pair:
                seconds, cpu = runner()
                times.append(seconds)
                print("%-15s run %d %-9s %7.2f s  cpu %7.2f s  load %s" % (name, i + 1, side, seconds, cpu, load()),
                      flush=True)
            made = len(glob.glob(os.path.join(ours_dir, "*" + ext)))
            if made != len(inputs):
                raise SystemExit("%s: quillbeam wrote %d of %d files" % (name, made, len(inputs)))
        print("%-15s median quillbeam %.2f s, ffmpeg one by one %.2f s: quillbeam %.2fx faster"
              % (name, statistics.median(ours), statistics.median(theirs),
                 statistics.median(theirs) / statistics.median(ours)), flush=True)
    print("load average after: %s" % load())
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
