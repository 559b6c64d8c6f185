#!/usr/bin/env python3
"""Downloads with quillon-cli from garmin-sim over a bad line, several seeds each, and compares
every file with the one a clean line gives. Prints one line per case: how many runs gave the
exact file, their exit statuses, and how long they took (for the paced cases also against the
clean paced download).

    bench/session/download_robustness.py [--build build] [--seeds 5] [--only NAME,...]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ARRAY = ["--protocols", "P000,L001,A010,A100,D108,A201,D202,D108,D210,A301,D310,D301"]

# name, data set ("small" built in, "goal" 500 waypoints / 20 routes / 10,000 track points),
# receiver, faults, paced
CASES = [
    ("acks-10%", "small", [], ["--lose-acks", "0.1"], False),
    ("acks-10%-array", "small", ARRAY, ["--lose-acks", "0.1"], False),
    ("bytes-0.3%", "small", [], ["--corrupt", "0.003"], False),
    ("bytes-0.3%-array", "small", ARRAY, ["--corrupt", "0.003"], False),
    ("bytes-0.1%-goal", "goal", ARRAY, ["--corrupt", "0.001"], False),
    ("dollar-50%", "small", [], ["--dollar", "0.5"], False),
    ("payload-0.5%-paced", "small", [], ["--corrupt-payload", "0.005"], True),
    ("payload-0.5%-paced-goal", "goal", ARRAY, ["--corrupt-payload", "0.005"], True),
]


class Sim:
    def __init__(self, build, work, args):
        self.link = os.path.join(work, "gps")
        self.err = open(os.path.join(work, "sim.err"), "w")
        self.proc = subprocess.Popen([os.path.join(build, "sim", "garmin-sim"), "--link", self.link] + args,
                                     stdout=subprocess.PIPE, stderr=self.err, text=True)
        if self.proc.stdout.readline().strip() != self.link:
            raise RuntimeError("garmin-sim did not start")

    def stop(self):
        self.proc.terminate()
        self.proc.wait(timeout=20)
        self.err.close()


def download(build, work, sim_args, target, timeout=30):
    sim = Sim(build, work, sim_args)
    try:
        started = time.monotonic()
        run = subprocess.run([os.path.join(build, "cli", "quillon-cli"), "download", "--port", sim.link,
                              "--timeout", str(timeout), target], capture_output=True, text=True)
        return run.returncode, time.monotonic() - started, run.stderr
    finally:
        sim.stop()


def data_args(name, work):
    if name == "small":
        return []
    path = os.path.join(work, "goal.json")
    if not os.path.exists(path):
        subprocess.run([sys.executable, os.path.join(ROOT, "sim", "data", "make_large.py"), "--waypoints", "500",
                        "--routes", "20", "--tracks", "10", "--track-points", "1000", "--out", path], check=True)
    return ["--data", path]


def reference(build, work, data, receiver, paced, cache):
    key = (tuple(data), tuple(receiver), paced)
    if key not in cache:
        target = os.path.join(work, "reference-%d.ovl" % len(cache))
        status, took, err = download(build, work, data + receiver + (["--pace"] if paced else []), target)
        if status != 0:
            raise RuntimeError("clean download failed: " + err)
        with open(target, "rb") as f:
            cache[key] = (f.read(), took)
    return cache[key]


def run_case(build, work, case, seeds, cache):
    name, data_name, receiver, faults, paced = case
    data = data_args(data_name, work)
    clean, clean_time = reference(build, work, data, receiver, paced, cache)
    exact, statuses, times = 0, [], []
    for seed in range(1, seeds + 1):
        target = os.path.join(work, "out.ovl")
        args = data + receiver + faults + ["--seed", str(seed)] + (["--pace"] if paced else [])
        status, took, err = download(build, work, args, target)
        same = os.path.exists(target) and open(target, "rb").read() == clean
        exact += same
        if not same:
            said = [line for line in err.splitlines() if not line.startswith("  ")]
            print("  seed %d, exit %d: %s" % (seed, status, " | ".join(said[-4:])), flush=True)
        if os.path.exists(target):
            os.remove(target)
        statuses.append(status)
        times.append(took)
    line = "%-24s exact %d/%d  exit %s  time mean %.1f s max %.1f s" % (
        name, exact, seeds, ",".join(str(s) for s in statuses), statistics.mean(times), max(times))
    if paced:
        line += "  clean %.1f s  ratio mean %.2f max %.2f" % (clean_time, statistics.mean(times) / clean_time,
                                                             max(times) / clean_time)
    print(line, flush=True)


def silent_receiver(build, work):
    target = os.path.join(work, "keep.ovl")
    with open(os.path.join(ROOT, "tests", "cli", "golden", "download-product73.ovl"), "rb") as f:
        before = f.read()
    with open(target, "wb") as f:
        f.write(before)
    status, took, _ = download(build, work, ["--silent"], target, timeout=3)
    with open(target, "rb") as f:
        same = f.read() == before
    leftovers = [n for n in os.listdir(work) if ".tmp-" in n]
    print("%-24s target unchanged %s  exit %d  leftovers %d" % ("silent", same, status, len(leftovers)), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--seeds", type=int, default=5)
    parser.add_argument("--only", help="the cases to run, by name, separated by commas")
    args = parser.parse_args()
    wanted = args.only.split(",") if args.only else [case[0] for case in CASES] + ["silent"]
    cache = {}
    with tempfile.TemporaryDirectory() as work:
        for case in CASES:
            if case[0] in wanted:
                run_case(args.build, work, case, args.seeds, cache)
        if "silent" in wanted:
            silent_receiver(args.build, work)


if __name__ == "__main__":
    main()
