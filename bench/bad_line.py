#!/usr/bin/env python3
"""The bad-line benchmark: quillon-cli on a simulated line that loses and damages packets.

- An upload of 100 waypoints and 5 routes of 178 points (890 points) paced at 9600 baud, on a
  clean line and with 0.5 % of the receiver's bytes damaged (framing included): the time of each
  and their ratio (goal: at most 1.3).
- The same upload, not paced, with 10 % of the host's packets lost, RUNS times: each must end
  with exit 0 and the receiver holding exactly the plan.
- A download of a medium data set (200 waypoints, 10 routes of 20 points, 2,000 track points)
  paced at 9600, with and without --verify, on a clean line (goal: at most 2.1 times).
- The line-damage audit: downloads with --verify at 0.1 to 1 % damage, framing included, several
  seeds each, not paced: no run may end with exit 0 and a file that differs from the data.

usage: bench/bad_line.py [--build DIR] [--runs N] [--audit-seeds N]
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from wire import Sim, gpx_of, download_result  # noqa: E402


def data_set(work, name, args, waypoints=None):
    """The generated set, its first `waypoints` waypoints only when given (routes pick their points
    from all of them)."""
    path = os.path.join(work, name + ".json")
    subprocess.run([sys.executable, os.path.join(ROOT, "sim/data/make_large.py"), "--out", path] + args, check=True)
    with open(path) as f:
        data = json.load(f)
    data["waypoints"] = data["waypoints"][:waypoints]
    with open(path, "w") as f:
        json.dump(data, f)
    gpx = os.path.join(work, name + ".gpx")
    with open(gpx, "w") as out:
        out.write(gpx_of(data))
    return path, gpx, data


def run(build, work, data_path, extra, argv, paced=True):
    """Exit status, elapsed seconds and the receiver's record of one client run."""
    sim = Sim(build, work, data_path, extra, paced)
    started = time.monotonic()
    with open(os.path.join(work, "client.log"), "w") as log:
        status = subprocess.run(argv(sim.link), stdout=log, stderr=log, timeout=7200).returncode
    elapsed = time.monotonic() - started
    _, record = sim.stop()
    return status, elapsed, record


def exact(record, data):
    """Whether the receiver kept the plan: every waypoint and route point once, in order."""
    names = [w["name"] for w in record["waypoints"]]
    routes = [[p["name"] for p in r["points"]] for r in record["routes"]]
    return names == [w["name"] for w in data["waypoints"]] and \
        routes == [[p["name"] for p in r["points"]] for r in data["routes"]]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--audit-seeds", type=int, default=8)
    args = parser.parse_args()
    cli = os.path.join(args.build, "cli/quillon-cli")
    with tempfile.TemporaryDirectory(prefix="quillon-bad-line-") as work:
        up_path, up_gpx, up_data = data_set(work, "upload", ["--waypoints", "200", "--routes", "5", "--route-points",
                                                             "178", "--tracks", "0"], 100)

        def upload(link):
            return [cli, "upload", "--port", link, "--timeout", "60", up_gpx]

        clean = run(args.build, work, up_path, [], upload)
        damaged = run(args.build, work, up_path, ["--corrupt", "0.005", "--seed", "1"], upload)
        print("upload, 890 points, paced 9600: clean %.1f s (exit %d), 0.5 %% damaged %.1f s (exit %d, %s): "
              "ratio %.2f (goal 1.3)" % (clean[1], clean[0], damaged[1], damaged[0],
                                         "exact" if exact(damaged[2], up_data) else "NOT exact",
                                         damaged[1] / clean[1]), flush=True)
        for seed in range(1, args.runs + 1):
            status, elapsed, record = run(args.build, work, up_path, ["--lose", "0.1", "--seed", str(seed)], upload,
                                          paced=False)
            print("upload, 10 %% of the host's packets lost, seed %d: exit %d, %s, %.1f s" %
                  (seed, status, "exact" if exact(record, up_data) else "NOT exact", elapsed), flush=True)

        md_path, _, md_data = data_set(work, "medium", ["--waypoints", "200", "--routes", "10", "--route-points",
                                                        "20", "--tracks", "2", "--track-points", "1000"])
        out = os.path.join(work, "out.gpx")

        def download(verify):
            return lambda link: [cli, "download", "--port", link, "--timeout", "60"] + (
                ["--verify"] if verify else []) + [out]

        plain = run(args.build, work, md_path, [], download(False))
        verified = run(args.build, work, md_path, [], download(True))
        print("download, medium set, paced 9600: %.1f s, with --verify %.1f s (%s): ratio %.2f (goal 2.1)" %
              (plain[1], verified[1], download_result(out, md_data), verified[1] / plain[1]), flush=True)

        wrong_and_ok = 0
        for damage in ("0.001", "0.003", "0.01"):
            tally = {}
            for seed in range(1, args.audit_seeds + 1):
                if os.path.exists(out):
                    os.remove(out)
                status, _, _ = run(args.build, work, md_path, ["--corrupt", damage, "--seed", str(seed)],
                                   download(True), paced=False)
                whole = download_result(out, md_data) == "complete" and same_positions(out, md_data)
                key = "exit %d, %s" % (status, "right" if whole else "wrong")
                tally[key] = tally.get(key, 0) + 1
                wrong_and_ok += status == 0 and not whole
            print("audit, --verify, %s damage: %s" % (damage, ", ".join("%d %s" % (n, k) for k, n in
                                                                         sorted(tally.items()))), flush=True)
        print("audit: %d runs ended with exit 0 and a wrong record (goal 0)" % wrong_and_ok, flush=True)


def same_positions(out, data):
    """Whether every waypoint, route point and track point of the file lies where the data set has
    it, to 1e-6 degrees."""
    with open(out, encoding="utf-8", errors="replace") as f:
        text = f.read()
    kinds = (("wpt", [data["waypoints"]]), ("rtept", [r["points"] for r in data["routes"]]),
             ("trkpt", [t["points"] for t in data["tracks"]]))
    for tag, lists in kinds:
        got = re.findall(r'<' + tag + r' lat="([-0-9.]+)" lon="([-0-9.]+)"', text)
        want = [(p["lat"], p["lon"]) for points in lists for p in points]
        if len(got) != len(want) or not all(abs(float(a) - b) < 1e-6 and abs(float(c) - d) < 1e-6
                                            for (a, c), (b, d) in zip(got, want)):
            return False
    return True


if __name__ == "__main__":
    main()
