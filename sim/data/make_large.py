#!/usr/bin/env python3
"""Writes large.json: a big, repeatable data set for garmin-sim (hundreds of waypoints,
thousands of track points). Run it from anywhere; it writes next to itself. The options make
other sizes into another file (the wire benchmark's set, say)."""
import argparse
import datetime
import json
import math
import os
import random

parser = argparse.ArgumentParser(description=__doc__)
parser.add_argument("--waypoints", type=int, default=400)
parser.add_argument("--routes", type=int, default=30)
parser.add_argument("--route-points", type=int, help="points of every route (default: 5 to 25)")
parser.add_argument("--tracks", type=int, default=8)
parser.add_argument("--track-points", type=int, default=600, help="points of every track")
parser.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "large.json"))
args = parser.parse_args()

rng = random.Random(20240501)
BASE_LAT, BASE_LON = 47.5, 11.0
START = 1714550400  # 2024-05-01T08:00:00Z


def iso(seconds):
    return datetime.datetime.fromtimestamp(seconds, datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")


def waypoint(name, comment, lat, lon, alt=None, when=None):
    w = {"name": name, "comment": comment, "lat": round(lat, 6), "lon": round(lon, 6)}
    if alt is not None:
        w["alt"] = round(alt, 1)
    if when is not None:
        w["time"] = iso(when)
    return w


waypoints = []
for i in range(1, args.waypoints + 1):
    lat = BASE_LAT + rng.uniform(-1.0, 1.0)
    lon = BASE_LON + rng.uniform(-1.5, 1.5)
    alt = rng.uniform(400, 3000) if i % 5 else None
    waypoints.append(waypoint(f"W{i:04d}", f"PUNKT {i} IM GEBIRGE", lat, lon, alt, START + i * 600))

routes = []
for r in range(1, args.routes + 1):
    count = args.route_points or 5 + (r * 7) % 21
    picks = rng.sample(waypoints, count)
    points = [waypoint(f"R{r:02d}P{p:02d}", w["comment"], w["lat"], w["lon"]) for p, w in enumerate(picks, 1)]
    routes.append({"name": f"TOUR {r:02d}", "number": r, "points": points})

tracks = []
for t in range(1, args.tracks + 1):
    lat = BASE_LAT + rng.uniform(-0.5, 0.5)
    lon = BASE_LON + rng.uniform(-0.5, 0.5)
    alt = rng.uniform(500, 1500)
    heading = rng.uniform(0, 2 * math.pi)
    when = START + t * 86400
    points = []
    for k in range(args.track_points):
        heading += rng.uniform(-0.3, 0.3)
        lat += 0.0004 * math.cos(heading)
        lon += 0.0006 * math.sin(heading)
        alt = max(0.0, alt + rng.uniform(-5, 5))
        when += 10 if k % 200 else 900  # a pause starts every segment
        p = {"lat": round(lat, 6), "lon": round(lon, 6), "alt": round(alt, 1), "time": iso(when)}
        if k and k % 200 == 0:
            p["new_segment"] = True
        points.append(p)
    tracks.append({"name": f"LOG {t}", "color": t % 16, "points": points})


def lines(items):
    return ",\n".join("    " + json.dumps(item, separators=(",", ":")) for item in items)


with open(args.out, "w") as out:
    out.write('{\n  "waypoints": [\n' + lines(waypoints) + '\n  ],\n')
    out.write('  "routes": [\n' + lines(routes) + '\n  ],\n')
    out.write('  "tracks": [\n' + lines(tracks) + '\n  ]\n}\n')
