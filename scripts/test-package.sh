#!/bin/sh
# Checks what an installation carries: the desktop entry and the AppStream description pass
# their validators, then the Debian package of scripts/package.sh is installed with apt-get, its
# programs are run from /usr/bin (quillon-cli downloads from the installed garmin-sim), and it is
# removed again. Needs root. The machine is left as it was, also when a step fails: the package
# goes, and so does every package its installation brought in.
set -eu
cd "$(dirname "$0")/.."
ROOT=$PWD
scripts/setup.sh

echo "== desktop entry and AppStream description ==" >&2
hints=$(desktop-file-validate dist/quillon.desktop 2>&1) || { echo "$hints" >&2; exit 1; }
[ -z "$hints" ] || { echo "$hints" >&2; exit 1; }
appstreamcli validate --no-net --pedantic dist/*.metainfo.xml >&2

if [ "$(id -u)" -ne 0 ]; then
  echo "test-package: installing the package needs root" >&2
  exit 1
fi
if dpkg-query -W -f='${Status}' quillon 2>/dev/null | grep -q "ok installed"; then
  echo "test-package: quillon is installed already; this test would remove it" >&2
  exit 1
fi

package=$(scripts/package.sh | tail -n 1)
version=$(sed -n 's/^project(Quillon VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$(basename "$package")" = "quillon_${version}_amd64.deb" ] || { echo "unexpected package $package" >&2; exit 1; }

WORK=$(mktemp -d)
SIM_PID=
installed_packages() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 ~ /^.i/ { print $2 }' | sort; }
installed_packages >"$WORK/before"
cleanup() {
  status=$?
  [ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null && wait "$SIM_PID" 2>/dev/null
  if dpkg-query -W quillon >/dev/null 2>&1; then
    apt-get purge -y -qq quillon >/dev/null 2>&1 || status=1
  fi
  installed_packages | comm -13 "$WORK/before" - >"$WORK/brought"
  if [ -s "$WORK/brought" ]; then
    # shellcheck disable=SC2046
    apt-get purge -y -qq $(cat "$WORK/brought") >/dev/null 2>&1 || status=1
  fi
  rm -rf "$WORK"
  exit $status
}
trap cleanup EXIT
trap 'exit 1' INT TERM

echo "== install $package ==" >&2
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$package" >/dev/null

fail() { echo "test-package: $*" >&2; exit 1; }
for file in /usr/bin/quillon /usr/bin/quillon-cli /usr/bin/garmin-sim \
  /usr/share/applications/quillon.desktop /usr/share/icons/hicolor/scalable/apps/quillon.svg \
  /usr/share/metainfo/de.meridane.quillon.metainfo.xml /usr/lib/udev/rules.d/70-quillon-garmin.rules \
  /usr/share/man/man1/quillon.1 /usr/share/man/man1/quillon-cli.1 /usr/share/man/man1/garmin-sim.1; do
  dpkg -S "$file" >/dev/null 2>&1 || fail "$file is not in the package"
done
for program in quillon quillon-cli garmin-sim; do
  [ "$(/usr/bin/$program --version)" = "$program $version" ] || fail "$program --version is not $version"
done
grep -q "<release version=\"$version\"" /usr/share/metainfo/de.meridane.quillon.metainfo.xml ||
  fail "the AppStream description has no release $version"

echo "== download from the installed garmin-sim ==" >&2
cd "$WORK"
export XDG_CONFIG_HOME="$WORK/config"
/usr/bin/garmin-sim --link "$WORK/gps" >"$WORK/sim.out" 2>"$WORK/sim.err" &
SIM_PID=$!
for _ in $(seq 50); do [ -e "$WORK/gps" ] && break; sleep 0.1; done
/usr/bin/quillon-cli download --port "$WORK/gps" "$WORK/download.gpx" 2>"$WORK/cli.err" ||
  { cat "$WORK/cli.err" >&2; fail "the download failed"; }
grep -q "<wpt " "$WORK/download.gpx" || fail "the download holds no waypoint"
# The desktop program starts with what the package brought.
QT_QPA_PLATFORM=offscreen /usr/bin/quillon >"$WORK/quillon.out" 2>&1 &
app=$!
sleep 2
kill -0 "$app" 2>/dev/null || { cat "$WORK/quillon.out" >&2; fail "quillon did not start"; }
kill "$app" && wait "$app" 2>/dev/null || true
cd "$ROOT"
echo "test-package: passed ($package)" >&2
