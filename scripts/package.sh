#!/bin/sh
# Builds the Debian package quillon_VERSION_amd64.deb from what `cmake --install` installs, in a
# build of its own (${BUILD_DIR:-build-package}; cpack strips the programs), and prints the
# package's path as its last line. Extra arguments go to CMake.
set -eu
cd "$(dirname "$0")/.."
ROOT=$PWD
scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build-package}
case $BUILD_DIR in /*) ;; *) BUILD_DIR=$ROOT/$BUILD_DIR ;; esac
# cpack installs without building "all" first, so only what is installed gets built: no tests.
BUILD_DIR=$BUILD_DIR TARGETS=dist-files scripts/build.sh \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DQUILLON_WITH_BENCH=OFF "$@" >&2
rm -f "$BUILD_DIR"/quillon_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >&2)
package=$(ls "$BUILD_DIR"/quillon_*_amd64.deb)
echo "$package"
