#!/bin/sh
# The main job: installs what is missing, builds the three programs with everything
# `cmake --install` puts beside them, and moves data between the PC and a receiver: in the
# desktop program when a display can be opened, else with quillon-cli.
# A real receiver (QUILLON_PORT set) is only read: everything in it into QUILLON_OVERLAY (default
# ./download.ovl) and the same as GPX beside it. Without QUILLON_PORT it starts the simulated
# receiver and also uploads the download again, which proves the upload; a real receiver's
# waypoints, routes and tracks are never written over.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
TARGETS=dist-files scripts/build.sh
B=${BUILD_DIR:-build}
WORK=$(mktemp -d)
SIM_PID=
cleanup() {
  [ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null && wait "$SIM_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

PORT=${QUILLON_PORT:-}
if [ -z "$PORT" ]; then
  PORT="$WORK/gps"
  "$B/sim/garmin-sim" --link "$PORT" --pace >"$WORK/sim.out" 2>"$WORK/sim.err" &
  SIM_PID=$!
  for _ in $(seq 50); do [ -e "$PORT" ] && break; sleep 0.1; done
fi

# DISPLAY may name a display that is not there (a closed SSH forwarding, say).
display_opens() {
  [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

if [ -x "$B/desktop/quillon" ] && display_opens; then
  # Settings go to a temporary place, so a user's own remembered port stays untouched.
  # COM1 leads to the receiver and is preselected.
  mkdir -p "$WORK/config/Meridane"
  printf '[COM]\nPORT=1\n\n[Ports]\nCOM1=%s\n' "$PORT" >"$WORK/config/Meridane/Quillon.conf"
  XDG_CONFIG_HOME="$WORK/config" "$B/desktop/quillon"
else
  OUT=${QUILLON_OVERLAY:-$PWD/download.ovl}
  "$B/cli/quillon-cli" download --port "$PORT" "$OUT"
  echo "Downloaded into $OUT" >&2
  if [ -n "$SIM_PID" ]; then
    "$B/cli/quillon-cli" upload --port "$PORT" "$OUT"
    echo "Uploaded $OUT to the simulated receiver" >&2
  else
    GPX="${OUT%.*}.gpx"
    [ "$GPX" = "$OUT" ] && GPX="$OUT.gpx"
    "$B/cli/quillon-cli" download --port "$PORT" "$GPX"
    echo "Downloaded into $GPX" >&2
  fi
fi
