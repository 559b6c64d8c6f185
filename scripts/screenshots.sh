#!/bin/sh
# Runs the desktop program under Xvfb against the simulated receiver and saves pictures of the
# main window (in German and in English), the status dialog during a download and the
# route-number dialog into docs/.
# Needs a build (BUILD_DIR, default build/) and the packages of scripts/setup.sh.
set -eu
cd "$(dirname "$0")/.."
ROOT=$PWD
B=${BUILD_DIR:-build}
case $B in /*) ;; *) B=$ROOT/$B ;; esac

for tool in xvfb-run xdotool openbox import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup.sh" >&2; exit 1; }
done
[ -x "$B/desktop/quillon" ] && [ -x "$B/sim/garmin-sim" ] || { echo "build first: scripts/build.sh" >&2; exit 1; }

if [ "${1:-}" != "--inside" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" sh "$0" --inside
fi

WORK=$(mktemp -d)
SIM_PID=
APP_PID=
WM_PID=
cleanup() {
  for pid in $APP_PID $SIM_PID $WM_PID; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

# A window manager draws the title bars, so the captions are in the pictures too.
openbox --config-file /dev/null >/dev/null 2>&1 &
WM_PID=$!
sleep 1

# The settings live in a temporary place: COM1 is the simulated receiver and is preselected.
export XDG_CONFIG_HOME="$WORK/config"
mkdir -p "$XDG_CONFIG_HOME/Meridane"
printf '[COM]\nPORT=1\n\n[Ports]\nCOM1=%s\n' "$WORK/gps" >"$XDG_CONFIG_HOME/Meridane/Quillon.conf"

mkdir -p "$ROOT/docs"

# A fresh simulated receiver for each run, paced like a real line.
start_sim() {
  "$B/sim/garmin-sim" --link "$WORK/gps" --pace "$@" >/dev/null &
  SIM_PID=$!
  for _ in $(seq 50); do [ -e "$WORK/gps" ] && return 0; sleep 0.1; done
  echo "the simulated receiver did not start" >&2
  return 1
}

stop_sim() {
  kill "$SIM_PID" 2>/dev/null && wait "$SIM_PID" 2>/dev/null || true
  SIM_PID=
}

# Waits for a window of that exact title and prints its id.
window() {
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window \"$1\"" >&2
  return 1
}

shoot() {
  import -frame -window "$1" "$ROOT/docs/$2"
  echo "docs/$2"
}

# Starts the program and presses the main window's button that is `tabs` Tab presses away
# from the port list, then names the file in the file dialog that opens.
start_transfer() {
  "$B/desktop/quillon" --lang de &
  APP_PID=$!
  main=$(window Quillon)
  sleep 0.5
  [ "$3" = main ] && shoot "$main" main-window.png
  xdotool windowfocus --sync "$main"
  i=0; while [ $i -lt "$1" ]; do xdotool key Tab; i=$((i + 1)); done
  xdotool key space
  dialog=$(window "$2")
  xdotool windowfocus --sync "$dialog"
  sleep 0.3
  xdotool type --delay 5 "$4"
  xdotool key Return
}

stop_app() {
  kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null || true
  APP_PID=
}

# A download: the main window, then the status dialog while waypoints arrive (a large data
# set keeps it up a while).
start_sim --data "$ROOT/sim/data/large.json"
start_transfer 2 "Overlay speichern" main "$WORK/download.OVL"
status=$(window "Initialisiere GPS")
sleep 4
shoot "$status" status-dialog.png
stop_app
stop_sim

# The main window in English.
start_sim
"$B/desktop/quillon" --lang en &
APP_PID=$!
main=$(window Quillon)
sleep 0.5
shoot "$main" main-window-en.png
stop_app
stop_sim

# An upload of one polyline: the receiver numbers its routes, so the program asks.
printf '[Symbol 1]\r\nTyp=3\r\nPunkte=2\r\nXKoord0=11.0\r\nYKoord0=47.5\r\nXKoord1=11.2\r\nYKoord1=47.6\r\n\r\n[Overlay]\r\nSymbols=1\r\n' \
  >"$WORK/route.OVL"
start_sim
start_transfer 1 "Overlay auswählen" - "$WORK/route.OVL"
question=$(window "Garmin Routennummer")
sleep 0.5
shoot "$question" route-number-dialog.png
stop_app
