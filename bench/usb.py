#!/usr/bin/env python3
"""The USB benchmark: a whole download of the large data set (500 waypoints, 20 routes of 30
points, 10,000 track points) from garmin-sim's USB receiver on a umockdev testbed, through
quillon-cli and through GPSBabel's garmin client (-f usb:), in the same run, turn about, the
fastest of RUNS each. Each row gives the elapsed time and the CPU time (user + system) of the
client. On umockdev every USB request is a message to garmin-sim, and libusb asks for finished
transfers without a rest, so both figures stand for the clients' own work, not a real unit's.

scripts/bench.sh runs it with --rows, which prints the rows of its table, cells separated by |.

usage: bench/usb.py [--build DIR] [--runs N] [--small] [--rows]
"""
import argparse
import os
import re
import resource
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from wire import PROTOCOLS, make_set, download_result  # noqa: E402


class UsbSim:
    """garmin-sim --usb with the data set; the testbed's folder once it is up."""

    def __init__(self, build, work, data_set):
        args = [os.path.join(build, "sim/garmin-sim"), "--usb", "--data", data_set, "--protocols", PROTOCOLS]
        self.log = open(os.path.join(work, "sim.log"), "w")
        self.process = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=self.log, text=True)
        ready, _, _ = select.select([self.process.stdout], [], [], 20)
        self.folder = self.process.stdout.readline().strip() if ready else ""
        if not self.folder:
            self.process.kill()
            raise RuntimeError("garmin-sim --usb did not come up")

    def environment(self):
        env = dict(os.environ, UMOCKDEV_DIR=self.folder)
        env["LD_PRELOAD"] = "libumockdev-preload.so.0" + (":" + env["LD_PRELOAD"] if env.get("LD_PRELOAD") else "")
        return env

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        self.process.wait(timeout=30)
        self.log.close()


def timed(argv, env, log):
    """Elapsed seconds, CPU seconds of the child, exit status."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    started = time.monotonic()
    status = subprocess.run(argv, env=env, stdout=log, stderr=log, timeout=3600).returncode
    elapsed = time.monotonic() - started
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return elapsed, cpu, status


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--small", action="store_true")
    parser.add_argument("--rows", action="store_true")
    options = parser.parse_args()
    build = os.path.abspath(options.build)
    clients = {"quillon-cli": lambda out: [os.path.join(build, "cli/quillon-cli"), "download", "-q", "--port",
                                           "usb:", out]}
    if shutil.which("gpsbabel"):
        clients["gpsbabel"] = lambda out: ["gpsbabel", "-w", "-r", "-t", "-i", "garmin", "-f", "usb:", "-o", "gpx",
                                           "-F", out]
    best = {}
    with tempfile.TemporaryDirectory() as work:
        data_set, _, data = make_set(work, "small" if options.small else "large")
        sim = UsbSim(build, work, data_set)
        try:
            with open(os.path.join(work, "client.log"), "w") as log:
                for _ in range(options.runs):
                    for client, argv in clients.items():
                        out = os.path.join(work, client + ".gpx")
                        if os.path.exists(out):
                            os.remove(out)
                        elapsed, cpu, status = timed(argv(out), sim.environment(), log)
                        result = download_result(out, data)
                        if status != 0:
                            result = "exit %d, %s" % (status, result)
                        old = best.get(client)
                        best[client] = (min(elapsed, old[0]) if old else elapsed, min(cpu, old[1]) if old else cpu,
                                        result)
        finally:
            sim.stop()
    q, g = best["quillon-cli"], best.get("gpsbabel")
    what = "USB download, %s data set (umockdev)" % ("small" if options.small else "full")
    quillon = "%.2f s, CPU %.2f s, %s" % q
    beside = "gpsbabel %.2f s, CPU %.2f s, %s" % g if g else ""
    ratio = "%.2fx time, %.2fx CPU" % (q[0] / g[0], q[1] / g[1] if g[1] else 0.0) if g else ""
    if options.rows:
        print("|".join((what, quillon, beside, ratio, "<= 1x both")))
    else:
        print("%s: quillon-cli %s; %s; %s" % (what, quillon, beside, ratio))


if __name__ == "__main__":
    main()
