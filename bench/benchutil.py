"""Helpers shared by the timing scripts of this folder."""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import time


PROFILE_ID = "1004"   # "MP4 Video": libx264 + AAC in .mp4


def bench_args(doc, default_runs):
    """The options every timing script takes (--bin, --runs, --keep), parsed;
    adds `converter` (the quillbeam-convert to time) and `work` (the folder
    for clips and outputs, made when missing)."""
    parser = argparse.ArgumentParser(description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", required=True, help="folder holding quillbeam-convert")
    parser.add_argument("--runs", type=int, default=default_runs, help="runs per program (default %d)" % default_runs)
    parser.add_argument("--keep", help="folder for the clips and outputs (default: a temporary one)")
    args = parser.parse_args()
    args.converter = os.path.join(args.bin, "quillbeam-convert")
    args.work = args.keep or tempfile.mkdtemp(prefix="quillbeam-bench-")
    os.makedirs(args.work, exist_ok=True)
    return args


def make_h264_clip(path, seconds, preset="veryfast"):
    """A 1080p 30 fps H.264 (8 Mb/s) + AAC (48 kHz stereo) clip; the container follows the name."""
    subprocess.run(["ffmpeg", "-y", "-v", "error",
                    "-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30",
                    "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000",
                    "-t", str(seconds), "-c:v", "libx264", "-preset", preset, "-b:v", "8M",
                    "-c:a", "aac", "-b:a", "192k", "-ac", "2", path], check=True)


def run_timed(cmd, env=None):
    """Runs cmd under /usr/bin/time -v; returns (seconds, CPU seconds, peak RSS in KiB)."""
    start = time.monotonic()
    proc = subprocess.run(["/usr/bin/time", "-v"] + cmd, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True, env=env)
    elapsed = time.monotonic() - start
    if proc.returncode != 0:
        sys.exit("failed: %s\n%s" % (" ".join(cmd), proc.stderr[-2000:]))
    peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", proc.stderr).group(1))
    cpu = sum(float(re.search(r"%s time \(seconds\): ([0-9.]+)" % kind, proc.stderr).group(1)) for kind in ("User", "System"))
    return elapsed, cpu, peak


def converter_env(work):
    """The environment for quillbeam-convert: it reads and seeds the user's
    profile file, which must stay away from the real one."""
    env = dict(os.environ)
    env["HOME"] = os.path.join(work, "home")
    env["XDG_DATA_HOME"] = os.path.join(work, "home", "data")
    env["XDG_CONFIG_HOME"] = os.path.join(work, "home", "config")
    os.makedirs(env["XDG_DATA_HOME"], exist_ok=True)
    return env


def load():
    """The load average over 1, 5 and 15 minutes: the machine is shared."""
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])
