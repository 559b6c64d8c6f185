#!/bin/sh
# Cross-builds the Qt-free core (base/, garmin/, transfer/, overlay/) and its tests for 64-bit
# Windows with mingw-w64 into ${BUILD_DIR:-build-windows} and runs the tests under wine64.
# GoogleTest is built for Windows from Debian's source package first.
set -eu
cd "$(dirname "$0")/.."
ROOT=$PWD
scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build-windows}
case $BUILD_DIR in /*) ;; *) BUILD_DIR=$ROOT/$BUILD_DIR ;; esac
TOOLCHAIN=$ROOT/cmake/MinGW64.cmake
GTEST=$BUILD_DIR/googletest

if [ ! -f "$GTEST/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$BUILD_DIR/googletest-build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_INSTALL_PREFIX="$GTEST" >/dev/null
  cmake --build "$BUILD_DIR/googletest-build" -j2 >/dev/null
  cmake --install "$BUILD_DIR/googletest-build" >/dev/null
fi

# Unoptimised: the cross compiler's optimiser warns falsely about the tests (uninitialised
# parameters, overlapping copies), and the build is quicker.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
  -DQUILLON_CORE_ONLY=ON -DGTest_DIR="$GTEST/lib/cmake/GTest" >/dev/null
cmake --build "$BUILD_DIR" -j2

# A wine of its own in the build folder: no window, no messages of its own, no installers of
# Mono or Gecko; one wine server for all the test programs.
export WINEPREFIX="$BUILD_DIR/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
# The zone tests put back the TZ they found. Wine's C runtime, once it has used the system's
# zone (TZ unset), applies no summer time to a TZ set later; a TZ from the start avoids that.
export TZ=UTC0
WINE=$(sed -n 's/^QUILLON_WINE64:FILEPATH=//p' "$BUILD_DIR/CMakeCache.txt")
WINESERVER=$(dirname "$WINE")/wineserver
mkdir -p "$WINEPREFIX"
"$WINESERVER" -p
trap '"$WINESERVER" -k 2>/dev/null || true' EXIT INT TERM
"$WINE" wineboot --init >/dev/null 2>&1
cd "$BUILD_DIR"
ctest --output-on-failure -j2 --timeout 600
