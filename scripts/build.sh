#!/bin/sh
# Configures and builds into ${BUILD_DIR:-build}; extra arguments go to CMake. TARGETS, when
# set, names the targets to build instead of all of them.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
# shellcheck disable=SC2086
cmake --build "$BUILD_DIR" -j2 ${TARGETS:+--target $TARGETS}
