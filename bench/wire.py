#!/usr/bin/env python3
"""The wire benchmark: a whole download and a whole upload of a large data set through
quillon-cli and through GPSBabel's garmin client, against garmin-sim paced like a real line,
at 9600 baud and with the rate raised to 115200; then the two receivers that do not take
115200 (one ignores the request, one offers 38400). Each row gives the elapsed time over the
least time the line needs for the bytes that crossed it (every frame and ACK both ways, each
byte at a tenth of its rate per second), as garmin-sim counts them. garmin-sim reads the host's
bytes at the rate its port has when they arrive, and switches 50 ms after the ACK of its rate
answer; the downloads at 115200 are timed against receivers that switch after 0 and 150 ms too.

At 9600 baud one download takes minutes: the test command never runs this. scripts/bench.sh
runs it with --rows, which prints the same figures as rows of its table, cells separated by |.

usage: bench/wire.py [--build DIR] [--small] [--rows]
"""
import argparse
import html
import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROTOCOLS = "P000,L001,A010,A100,D108,A201,D202,D108,D210,A301,D310,D301"
# Receivers that switch sooner or later than garmin-sim's default of 50 ms.
SWITCH_DELAYS = {"switches at once": ["--switch-delay", "0"], "switches after 150 ms": ["--switch-delay", "150"]}
SETS = {
    # 500 waypoints, 20 routes of 30 points, 10,000 track points
    "large": ["--waypoints", "500", "--routes", "20", "--route-points", "30", "--tracks", "10",
              "--track-points", "1000"],
    "small": ["--waypoints", "50", "--routes", "4", "--route-points", "10", "--tracks", "2",
              "--track-points", "250"],
}


def make_set(work, size):
    path = os.path.join(work, "set.json")
    subprocess.run([sys.executable, os.path.join(ROOT, "sim/data/make_large.py"), "--out", path] + SETS[size],
                   check=True)
    with open(path) as f:
        data = json.load(f)
    gpx = os.path.join(work, "set.gpx")
    with open(gpx, "w") as out:
        out.write(gpx_of(data))
    return path, gpx, data


def gpx_of(data):
    def point(tag, p):
        name = html.escape(p["name"])
        return f'<{tag} lat="{p["lat"]}" lon="{p["lon"]}"><name>{name}</name></{tag}>\n'

    text = '<?xml version="1.0" encoding="UTF-8"?>\n<gpx version="1.1" creator="wire bench" ' \
           'xmlns="http://www.topografix.com/GPX/1/1">\n'
    text += "".join(point("wpt", w) for w in data["waypoints"])
    for r in data["routes"]:
        text += f"<rte><name>{html.escape(r['name'])}</name>\n" + "".join(point("rtept", p) for p in r["points"])
        text += "</rte>\n"
    return text + "</gpx>\n"


class Sim:
    """garmin-sim on a pseudo-terminal in the work folder, paced unless asked otherwise; what crossed
    the line on exit."""

    def __init__(self, build, work, data_set, extra, paced=True):
        self.link = os.path.join(work, "gps")
        self.wire = os.path.join(work, "wire.json")
        self.record = os.path.join(work, "record.json")
        for path in (self.wire, self.record):
            if os.path.exists(path):
                os.remove(path)
        args = [os.path.join(build, "sim/garmin-sim"), "--link", self.link, "--data", data_set,
                "--protocols", PROTOCOLS, "--wire", self.wire, "--record", self.record] + extra + \
               (["--pace"] if paced else [])
        self.log = open(os.path.join(work, "sim.log"), "w")
        self.process = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=self.log, text=True)
        ready, _, _ = select.select([self.process.stdout], [], [], 20)
        if not ready or self.process.stdout.readline().strip() != self.link:
            self.process.kill()
            raise RuntimeError("garmin-sim did not come up")

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        self.process.wait(timeout=30)
        self.log.close()
        with open(self.wire) as f:
            wire = json.load(f)
        with open(self.record) as f:
            record = json.load(f)
        return wire, record


def count(text, tag):
    return len(re.findall(r"<" + tag + r"[ >]", text))


def download_result(out, data):
    if not os.path.exists(out):
        return "nothing"
    with open(out, encoding="utf-8", errors="replace") as f:
        text = f.read()
    got = (count(text, "wpt"), count(text, "rte"), count(text, "trkpt"))
    want = (len(data["waypoints"]), len(data["routes"]), sum(len(t["points"]) for t in data["tracks"]))
    return "complete" if got == want else "%d/%d/%d of %d/%d/%d" % (got + want)


def upload_result(record, data):
    got = (len(record["waypoints"]), len(record["routes"]))
    want = (len(data["waypoints"]), len(data["routes"]))
    return "complete" if got == want else "%d/%d of %d/%d" % (got + want)


def commands(build, client, transfer, baud, link, out, gpx):
    if client == "quillon-cli":
        cli = [os.path.join(build, "cli/quillon-cli"), transfer, "--port", link, "--timeout", "60"]
        if baud != 9600:
            cli += ["--baud", str(baud)]
        return cli + ([out] if transfer == "download" else [gpx])
    garmin = "garmin" if baud == 9600 else "garmin,baud=%d" % baud
    if transfer == "download":
        return ["gpsbabel", "-w", "-r", "-t", "-i", garmin, "-f", link, "-o", "gpx", "-F", out]
    return ["gpsbabel", "-w", "-r", "-i", "gpx", "-f", gpx, "-o", garmin, "-F", link]


def run_row(build, work, data_set, gpx, data, client, transfer, baud, receiver, sim_args):
    sim = Sim(build, work, data_set, sim_args)
    out = os.path.join(work, "out.gpx")
    if os.path.exists(out):
        os.remove(out)
    argv = commands(build, client, transfer, baud, sim.link, out, gpx)
    started = time.monotonic()
    with open(os.path.join(work, "client.log"), "w") as log:
        status = subprocess.run(argv, stdout=log, stderr=log, timeout=7200).returncode
    elapsed = time.monotonic() - started
    wire, record = sim.stop()
    result = download_result(out, data) if transfer == "download" else upload_result(record, data)
    if status != 0:
        result = "exit %d, %s" % (status, result)
    row = {"client": client if client != "gpsbabel" else "gpsbabel garmin" + ("" if baud == 9600 else ",baud"),
           "receiver": receiver, "baud": baud, "transfer": transfer, "elapsed": elapsed,
           "bound": wire["seconds"], "result": result, "key": (client, transfer)}
    print("  %-20s %-16s %6d %-8s %8.1f s  %s" % (row["client"], receiver, baud, transfer, elapsed, result),
          file=sys.stderr, flush=True)
    return row


def print_table(rows):
    base = {r["key"]: r["elapsed"] for r in rows if r["baud"] == 9600 and r["receiver"] == "takes 115200"}
    header = ("client", "receiver", "baud asked", "transfer", "elapsed s", "bound s", "elapsed/bound",
              "vs 9600", "result")
    lines = [header]
    for r in rows:
        versus = "" if r["baud"] == 9600 or r["key"] not in base else "%.3f" % (r["elapsed"] / base[r["key"]])
        lines.append((r["client"], r["receiver"], str(r["baud"]), r["transfer"], "%.1f" % r["elapsed"],
                      "%.1f" % r["bound"], "%.2f" % (r["elapsed"] / r["bound"]) if r["bound"] else "-", versus,
                      r["result"]))
    widths = [max(len(line[i]) for line in lines) for i in range(len(header))]
    for i, line in enumerate(lines):
        print("  ".join(cell.ljust(w) if c in (0, 1, 3, 8) else cell.rjust(w)
                        for c, (cell, w) in enumerate(zip(line, widths))).rstrip())
        if i == 0:
            print("  ".join("-" * w for w in widths))
    print_goals(rows, base)


def find(rows, client, transfer, baud, receiver="takes 115200"):
    found = [r for r in rows if r["key"] == (client, transfer) and r["baud"] == baud and r["receiver"] == receiver]
    return found[0] if found else None


def print_goals(rows, base):
    slow = find(rows, "quillon-cli", "download", 9600)
    for receiver in ["takes 115200"] + list(SWITCH_DELAYS):
        fast = find(rows, "quillon-cli", "download", 115200, receiver)
        print("\ngoal: receiver %s: quillon-cli download at 115200 within 0.12 of its time at 9600: %.3f" %
              (receiver, fast["elapsed"] / slow["elapsed"]))
        babel = find(rows, "gpsbabel", "download", 115200, receiver)
        if babel:
            print("goal: receiver %s: no longer than GPSBabel's baud=115200 (%s): %.3f of it" %
                  (receiver, babel["result"], fast["elapsed"] / babel["elapsed"]))
    others = [r for r in rows if r["client"] == "quillon-cli" and r["receiver"] in ("offers 38400", "ignores request")]
    print("goal: complete downloads from receivers that do not take 115200: " +
          ", ".join("%s %s" % (r["receiver"], r["result"]) for r in others))


def summary_rows(rows):
    """measurement, Quillon, beside it, ratio, goal: the wire rows of scripts/bench.sh's table."""
    def figure(r):
        return "%.1f s = %.2fx" % (r["elapsed"], r["elapsed"] / r["bound"])

    def speedup(client, transfer):
        fast, slow = find(rows, client, transfer, 115200), find(rows, client, transfer, 9600)
        return "%.3f" % (fast["elapsed"] / slow["elapsed"])

    babel = any(r["key"][0] == "gpsbabel" for r in rows)
    for transfer in ("download", "upload"):
        for baud in (9600, 115200):
            q, g = find(rows, "quillon-cli", transfer, baud), find(rows, "gpsbabel", transfer, baud)
            yield ("wire: %s at %d baud, bound %.0f s" % (transfer, baud, q["bound"]), figure(q),
                   "gpsbabel " + figure(g) if g else "", "%.2fx" % (q["elapsed"] / g["elapsed"]) if g else "",
                   "<= 1x" if transfer == "download" and baud == 115200 else "")
        yield ("  %s at 115200 / at 9600" % transfer, speedup("quillon-cli", transfer),
               "gpsbabel " + speedup("gpsbabel", transfer) if babel else "", "",
               "<= 0.12" if transfer == "download" else "")
    for receiver in SWITCH_DELAYS:
        q, g = (find(rows, c, "download", 115200, receiver) for c in ("quillon-cli", "gpsbabel"))
        slow = find(rows, "quillon-cli", "download", 9600)
        yield ("wire: download at 115200, receiver " + receiver, "%.1f s (%.3f of 9600)" %
               (q["elapsed"], q["elapsed"] / slow["elapsed"]), "gpsbabel " + figure(g) if g else "",
               "%.2fx" % (q["elapsed"] / g["elapsed"]) if g else "", "<= 0.12, <= 1x")
    for receiver in ("offers 38400", "ignores request"):
        q, g = (find(rows, c, "download", 115200, receiver) for c in ("quillon-cli", "gpsbabel"))
        yield ("wire: download, receiver " + receiver, "%.1f s %s" % (q["elapsed"], q["result"]),
               "gpsbabel " + g["result"] if g else "", "", "complete")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="the build folder (default build/)")
    parser.add_argument("--small", action="store_true", help="a small data set, for a quick look")
    parser.add_argument("--rows", action="store_true", help="the rows of scripts/bench.sh's table")
    args = parser.parse_args()
    clients = ["quillon-cli"] + (["gpsbabel"] if shutil.which("gpsbabel") else [])
    with tempfile.TemporaryDirectory(prefix="quillon-wire-") as work:
        data_set, gpx, data = make_set(work, "small" if args.small else "large")
        plan = [(c, t, b, "takes 115200", []) for b in (115200, 9600) for t in ("download", "upload")
                for c in clients]
        plan += [(c, "download", 115200, receiver, args) for receiver, args in SWITCH_DELAYS.items() for c in clients]
        plan += [(c, "download", 115200, receiver, ["--rates", rates]) for receiver, rates in
                 (("offers 38400", "38400"), ("ignores request", "")) for c in clients]
        print("wire benchmark: %d waypoints, %d routes, %d track points; %d runs" %
              (len(data["waypoints"]), len(data["routes"]), sum(len(t["points"]) for t in data["tracks"]),
               len(plan)), file=sys.stderr, flush=True)
        rows = [run_row(args.build, work, data_set, gpx, data, *p) for p in plan]
    if args.rows:
        for cells in summary_rows(rows):
            print("|".join(cells))
    else:
        print_table(rows)


if __name__ == "__main__":
    main()
