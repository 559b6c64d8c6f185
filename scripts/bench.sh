#!/bin/bash
# Builds what the benchmarks need and prints one table: quillon-cli's overlay reading beside
# `wc -l` and GPSBabel's ggv_ovl reader on the same generated files, its peak memory against the
# file size, a unit that is a drive downloaded beside GPSBabel reading its files, the in-process
# Google Benchmark figures (overlay writer, frame parser, engine), thinning tracks beside
# GPSBabel's simplify filter (bench/thinning.sh), whole transfers on a paced simulated line
# beside GPSBabel's garmin client (bench/wire.py), and a download from the simulated USB
# receiver beside GPSBabel's (bench/usb.py).
# Not part of the tests. Generated files live in a temporary folder that is removed at the end.
#
#   BUILD_DIR        build folder (default build)
#   RUNS             runs per command line measurement, the fastest counts (default 5)
#   GPSBABEL_LIMIT   seconds GPSBabel gets for the 50,000 points in polylines (default 60)
#   WIRE             large (default: about 40 minutes, most of them at 9600 baud), small, or 0
#                    for no transfers on the line
#   USB              0 for no USB download (bench/usb.py, about a minute)
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
RUNS=${RUNS:-5}
GPSBABEL_LIMIT=${GPSBABEL_LIMIT:-60}

scripts/setup.sh
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$BUILD_DIR" -j2 --target quillon-cli garmin-sim make-bench-overlay bench_overlay bench_link bench_engine \
    >/dev/null
CLI=$PWD/$BUILD_DIR/cli/quillon-cli
BENCH=$PWD/$BUILD_DIR/bench

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export TMPDIR=$WORK

# The user + system time of this shell's children so far, in ms, from what `times` wrote to a
# file: `times` itself must run in this shell, not in a subshell of its own.
children_cpu() { awk 'NR == 2 { split($0, t, /[ms ]+/); print (t[1] * 60 + t[2] + t[3] * 60 + t[4]) * 1000 }' "$1"; }

# Runs a command once, output discarded; sets ELAPSED and CPU (ms) and STATUS.
run_once() {
    local start end
    times >"$WORK/times-before"
    start=$EPOCHREALTIME
    STATUS=0
    "$@" >/dev/null 2>&1 || STATUS=$?
    end=$EPOCHREALTIME
    times >"$WORK/times-after"
    ELAPSED=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", (e - s) * 1000 }')
    CPU=$(awk -v b="$(children_cpu "$WORK/times-before")" -v a="$(children_cpu "$WORK/times-after")" \
        'BEGIN { printf "%.1f", a - b }')
}

min() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1fx", a / b }'; }

# The commands compared, each on one file.
dry_run() { "$CLI" upload --dry-run "$1"; }
count_lines() { wc -l "$1"; }
gpsbabel_reads() { timeout "$GPSBABEL_LIMIT" gpsbabel -i ggv_ovl -f "$1" -o gpx -F /dev/null; }
cli_starts() { "$CLI" --help; }
gpsbabel_starts() { gpsbabel -V; }

# Two commands on one file, turn about, RUNS times; the fastest of each: A_MS A_CPU B_MS B_CPU.
measure_pair() {
    local a="$1" b="$2" file="$3" i
    A_MS="" A_CPU="" B_MS="" B_CPU=""
    for ((i = 0; i < RUNS; i++)); do
        run_once "$a" "$file"
        A_MS=$(min "$A_MS" "$ELAPSED") A_CPU=$(min "$A_CPU" "$CPU")
        run_once "$b" "$file"
        B_MS=$(min "$B_MS" "$ELAPSED") B_CPU=$(min "$B_CPU" "$CPU")
    done
}

peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
size_mb() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", b / 1048576 }'; }

# One Google Benchmark figure: FIELD (cpu_time, bytes_per_second or a counter) of BENCHMARK.
gbench() {
    "$BENCH/$1" --benchmark_filter="$2" --benchmark_format=csv 2>/dev/null |
        awk -F, -v name="\"$2\"" -v field="$3" '
            NR == 1 { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); column[$i] = i } }
            NR > 1 && $1 == name { print $(column[field]) }'
}

row() { printf '| %-48s | %16s | %26s | %12s | %-11s |\n' "$@"; }
rule() { row "" "" "" "" "" | tr ' ' '-'; }

echo "Quillon benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Command lines: fastest of $RUNS runs, elapsed (CPU = user + system). In process: Google Benchmark, CPU time."
echo
row "measurement" "Quillon" "beside it" "ratio" "goal"
rule

for points in 10000 100000 1000000; do
    file=$WORK/lines-$points.ovl
    "$BENCH/make-bench-overlay" "$file" "$points"
    measure_pair dry_run count_lines "$file"
    label="dry-run, $points points in polylines ($(size_mb "$file") MB)"
    row "$label" "$A_MS ms" "wc -l $B_MS ms" "$(ratio "$A_MS" "$B_MS")" \
        "$([ "$points" = 1000000 ] && echo '<= 10x')"
    row "  the same in CPU time" "$A_CPU ms" "wc -l $B_CPU ms" "$(ratio "$A_CPU" "$B_CPU")" ""
    # Upload tells overlay files from GPX by looking for the [Overlay] section line by line;
    # a download writes that section last. The same file with it first shows the reader alone.
    first=$WORK/first-$points.ovl
    { tail -n 2 "$file"; head -n -2 "$file"; } >"$first"
    measure_pair dry_run count_lines "$first"
    row "  the same with [Overlay] first" "$A_MS ms" "wc -l $B_MS ms" "$(ratio "$A_MS" "$B_MS")" ""
    peak=$(peak_kb "$CLI" upload --dry-run "$file")
    row "  peak memory against the file" "$((peak / 1024)) MB" "file $(size_mb "$file") MB" \
        "$(awk -v p="$peak" -v s="$(stat -c %s "$file")" 'BEGIN { printf "%.2fx", p * 1024 / s }')" \
        "$([ "$points" = 1000000 ] && echo '<= 2x')"
done

symbols=$WORK/symbols-50000.ovl
"$BENCH/make-bench-overlay" "$symbols" 50000 symbols
measure_pair dry_run gpsbabel_reads "$symbols"
[ "$STATUS" = 0 ] || { echo "gpsbabel failed on $symbols (status $STATUS)" >&2; exit 1; }
row "50,000 point symbols: dry-run / GPSBabel" "$A_MS ms" "gpsbabel $B_MS ms" \
    "$(ratio "$B_MS" "$A_MS") faster" ">= 300x"

symbols_first=$WORK/symbols-first-50000.ovl
{ tail -n 2 "$symbols"; head -n -2 "$symbols"; } >"$symbols_first"
measure_pair dry_run gpsbabel_reads "$symbols_first"
row "  the same with [Overlay] first" "$A_MS ms" "gpsbabel $B_MS ms" "$(ratio "$B_MS" "$A_MS") faster" ""

# What neither program can go below: starting up and ending, with no file read.
measure_pair cli_starts gpsbabel_starts ""
row "  start alone: --help / gpsbabel -V" "$A_MS ms" "gpsbabel $B_MS ms" "" ""

lines=$WORK/lines-50000.ovl
"$BENCH/make-bench-overlay" "$lines" 50000
RUNS=1 measure_pair dry_run gpsbabel_reads "$lines"
if [ "$STATUS" = 124 ]; then
    row "50,000 points in polylines: dry-run / GPSBabel" "$A_MS ms" "gpsbabel > $GPSBABEL_LIMIT s" \
        "> $(awk -v l="$GPSBABEL_LIMIT" -v a="$A_MS" 'BEGIN { printf "%.0fx", l * 1000 / a }')" ">= 300x"
else
    row "50,000 points in polylines: dry-run / GPSBabel" "$A_MS ms" "gpsbabel $B_MS ms" \
        "$(ratio "$B_MS" "$A_MS") faster" ">= 300x"
fi

# A unit that is a drive: its 200 GPX files downloaded into one GPX file, beside GPSBabel
# reading the same files into one GPX file; the download's peak memory against the largest file.
unit=$WORK/unit
mapfile -t unit_files < <(bench/drive/make_unit.py "$unit")
unit_inputs=()
for f in "${unit_files[@]}"; do unit_inputs+=(-f "$f"); done
drive_download() { "$CLI" download -q --port "$unit" "$WORK/unit.gpx"; }
gpsbabel_merges() { gpsbabel -i gpx "${unit_inputs[@]}" -o gpx -F "$WORK/babel-unit.gpx"; }
measure_pair drive_download gpsbabel_merges ""
[ "$STATUS" = 0 ] || { echo "gpsbabel failed on the unit's files (status $STATUS)" >&2; exit 1; }
row "drive unit, 200 GPX files: download / GPSBabel" "$A_MS ms" "gpsbabel $B_MS ms" \
    "$(ratio "$B_MS" "$A_MS") faster" "> 1x"
row "  200,000 track points, 2,000 waypoints, CPU" "$A_CPU ms" "gpsbabel $B_CPU ms" \
    "$(ratio "$B_CPU" "$A_CPU") faster" ""
largest=$(ls -S "${unit_files[@]}" | sed -n 1p)
peak=$(peak_kb "$CLI" download -q --port "$unit" "$WORK/unit.gpx")
babel_peak=$(peak_kb gpsbabel -i gpx "${unit_inputs[@]}" -o gpx -F "$WORK/babel-unit.gpx")
row "  peak memory against the largest file" "$((peak / 1024)) MB" "file $(size_mb "$largest") MB" \
    "$(awk -v p="$peak" -v s="$(stat -c %s "$largest")" 'BEGIN { printf "%.0fx", p * 1024 / s }')" "<= 2x"
row "  peak memory beside GPSBabel" "$((peak / 1024)) MB" "gpsbabel $((babel_peak / 1024)) MB" "" ""

writer=$(gbench bench_overlay BM_WriteTracks/10000 bytes_per_second)
row "overlay writer, 10 tracks of 10,000 points" "$(awk -v b="$writer" 'BEGIN { printf "%.0f MB/s", b / 1e6 }')" \
    "" "" ">= 400 MB/s"
parser=$(gbench bench_link BM_ParseFrames/4096 bytes_per_second)
row "frame parser, D301 frames in 4 KiB reads" "$(awk -v b="$parser" 'BEGIN { printf "%.0f MB/s", b / 1e6 }')" \
    "" "" ">= 300 MB/s"
engine=$(unset TZ && gbench bench_engine BM_TrackDownload/10000 packets)
row "engine, track download of 10,000 points" "$(awk -v s="$engine" 'BEGIN { printf "%.2f us/packet", s * 1e6 }')" \
    "" "" "< 3 us"
# The engine converts each point's time to local time in the zone it reads once per transfer;
# with TZ unset every reading looks at /etc/localtime, so the two rows must stay alike.
engine=$(TZ=:/etc/localtime gbench bench_engine BM_TrackDownload/10000 packets)
row "  the same with TZ set" "$(awk -v s="$engine" 'BEGIN { printf "%.2f us/packet", s * 1e6 }')" "" "" ""

BUILD_DIR=$BUILD_DIR bench/thinning.sh --rows | while IFS='|' read -r what quillon beside ratio goal; do
    row "$what" "$quillon" "$beside" "$ratio" "$goal"
done

# A download of the full data set from the USB receiver, beside GPSBabel's in the same run.
if [ "${USB:-1}" != 0 ]; then
    bench/usb.py --build "$BUILD_DIR" --rows | while IFS='|' read -r what quillon beside ratio goal; do
        row "$what" "$quillon" "$beside" "$ratio" "$goal"
    done
fi

# The line itself: elapsed over the least time the line needs for the bytes that crossed it.
if [ "${WIRE:-large}" != 0 ]; then
    size=()
    [ "${WIRE:-large}" = small ] && size=(--small)
    bench/wire.py --build "$BUILD_DIR" --rows "${size[@]}" | while IFS='|' read -r what quillon beside ratio goal; do
        row "$what" "$quillon" "$beside" "$ratio" "$goal"
    done
fi
