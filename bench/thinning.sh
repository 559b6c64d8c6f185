#!/bin/bash
# Thinning each sample track of 10,000 points to 500: Quillon's time, and the largest distance
# of a removed point from the kept line beside that of GPSBabel's `-x simplify,count=500` on the
# same GPX file, both measured by Quillon's LargestDeviation; then a million points. The goal:
# under 50 ms, and no farther off than GPSBabel. scripts/bench.sh runs it with --rows, which
# prints the same figures as rows of its table, cells separated by |.
#
#   BUILD_DIR   a configured build folder (default build)
#
# usage: bench/thinning.sh [--rows]
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" -j2 --target bench_transfer thinning-samples >/dev/null
BENCH=$PWD/$BUILD_DIR/bench

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

if [ "${1:-}" = --rows ]; then
    row() { local IFS='|' && echo "$*"; }
else
    row() { printf '| %-40s | %22s | %20s | %8s | %-18s |\n' "$@"; }
    row "measurement" "Quillon" "beside it" "ratio" "goal"
    row "" "" "" "" "" | tr ' ' '-'
fi

# The CPU time in ms of one Google Benchmark run.
gbench_ms() {
    "$BENCH/bench_transfer" --benchmark_filter="^$1\$" --benchmark_format=csv 2>/dev/null |
        awk -F, 'NR > 1 { printf "%.2f", $4 }'
}

"$BENCH/thinning-samples" write "$WORK"
for gpx in "$WORK"/*.gpx; do
    gpsbabel -i gpx -f "$gpx" -x simplify,count=500 -o gpx -F "${gpx%.gpx}.simplified.gpx"
done
sample=0
"$BENCH/thinning-samples" compare "$WORK" | while IFS='|' read -r name ours theirs count; do
    ms=$(gbench_ms "BM_ThinTrack/$sample")
    row "thinning 10,000 to 500: $name" "$ms ms, off $ours m" "GPSBabel off $theirs m" \
        "$(awk -v o="$ours" -v t="$theirs" 'BEGIN { printf "%.2fx", o / t }')" "< 50 ms, <= 1x"
    [ "$count" = 500 ] || echo "GPSBabel kept $count points of $name" >&2
    sample=$((sample + 1))
done
row "  1,000,000 points to 500" "$(gbench_ms BM_ThinMillion/500) ms" "" "" ""
row "  1,000,000 points to 10,000" "$(gbench_ms BM_ThinMillion/10000) ms" "" "" ""
