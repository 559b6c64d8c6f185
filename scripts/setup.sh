#!/bin/sh
# Installs the Debian packages that building, running and testing Quillon need.
# Idempotent and quiet when everything is there already.
set -eu

PACKAGES="cmake ninja-build g++ pkg-config git
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-serialport-dev libgl-dev
  nlohmann-json3-dev gpsbabel time
  xvfb xauth x11-utils imagemagick fonts-dejavu-core locales-all fonts-liberation2 xdotool openbox
  clang-14 libclang-rt-14-dev clang-format clang-tidy
  qt6-translations-l10n qt6-l10n-tools qt6-tools-dev libqt6svg6 help2man
  g++-mingw-w64-x86-64 wine64
  libusb-1.0-0-dev umockdev libumockdev-dev gir1.2-umockdev-1.0
  dpkg-dev file appstream desktop-file-utils"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi
echo "Installing:$missing" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
