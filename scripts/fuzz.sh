#!/bin/sh
# Builds the libFuzzer targets with clang 14 (ASan and UBSan on) into ${BUILD_DIR:-build-fuzz}
# and runs each for SECONDS (default 60), starting from the seeds in fuzz/corpus/<target>/.
# Inputs found go to the build's own fuzz-work/<target>/corpus, crash inputs to its artifacts
# folder beside it; the committed seeds stay untouched. Exits 1 when a target found a failure.
# TARGETS, when set, names the fuzz targets to run instead of all of them.
set -eu
cd "$(dirname "$0")/.."
ROOT=$PWD
SECONDS_EACH=${1:-60}
BUILD_DIR=${BUILD_DIR:-build-fuzz}
case $BUILD_DIR in /*) ;; *) BUILD_DIR=$ROOT/$BUILD_DIR ;; esac
TARGETS=${TARGETS:-"fuzz_engine fuzz_records fuzz_overlay fuzz_gpx fuzz_unit_description"}

CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLON_FUZZ=ON -DQUILLON_WITH_BENCH=OFF >/dev/null
# shellcheck disable=SC2086
cmake --build "$BUILD_DIR" -j2 --target $TARGETS

status=0
for target in $TARGETS; do
  work=$BUILD_DIR/fuzz-work/$target
  mkdir -p "$work/corpus" "$work/artifacts"
  # One process at a time: the machine is shared. No input may make the code take more memory
  # than these limits; that is a finding like a crash.
  set -- -max_total_time="$SECONDS_EACH" -jobs=1 -workers=1 -print_final_stats=1 \
    -rss_limit_mb=2048 -malloc_limit_mb=1024 -artifact_prefix="$work/artifacts/"
  [ -f "fuzz/dict/$target.dict" ] && set -- "$@" -dict="$ROOT/fuzz/dict/$target.dict"
  echo "== $target: $SECONDS_EACH s" >&2
  # With -jobs the run logs into fuzz-0.log of the current folder.
  if ! (cd "$work" && "$BUILD_DIR/fuzz/$target" "$@" "$work/corpus" "$ROOT/fuzz/corpus/$target" >/dev/null 2>&1); then
    status=1
    echo "$target found a failure; inputs in $work/artifacts/" >&2
  fi
  grep -E "^(#[0-9]+.*(DONE|pulse)|stat::|==[0-9]+== ?ERROR|SUMMARY|fuzz property)" "$work/fuzz-0.log" | tail -n 12 >&2 || true
done
exit $status
