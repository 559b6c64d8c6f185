#!/bin/sh
# Fails when a name in the tree breaks the naming convention of .clang-tidy (clang-tidy, 2 jobs).
set -eu
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD_DIR=${BUILD_DIR:-build}
case $BUILD_DIR in /*) ;; *) BUILD_DIR=$ROOT/$BUILD_DIR ;; esac
DB=$BUILD_DIR/compile_commands.json
if [ ! -f "$DB" ]; then
  echo "check-names: no $DB; build first (scripts/build.sh)" >&2
  exit 2
fi

TIDY=
for t in clang-tidy clang-tidy-14; do
  if command -v "$t" >/dev/null 2>&1; then TIDY=$t && break; fi
done
if [ -z "$TIDY" ]; then
  scripts/setup.sh
  TIDY=clang-tidy
fi
RUNNER=
for r in run-clang-tidy run-clang-tidy-14; do
  if command -v "$r" >/dev/null 2>&1; then RUNNER=$r && break; fi
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT INT TERM

# The tree's own sources, each once. CMake writes one key a line, "command" before "file".
# Entries built for libFuzzer, everything generated into the build folder and sources that are
# gone since the last configure are left out.
awk '
  /^[ \t]*"command":/ { fuzz = index($0, "-fsanitize=fuzzer") > 0 }
  /^[ \t]*"file":/ {
    f = $0
    sub(/^[ \t]*"file":[ \t]*"/, "", f)
    sub(/",?[ \t]*$/, "", f)
    if (!fuzz) print f
  }
' "$DB" | while IFS= read -r f; do
  case $f in
    "$BUILD_DIR"/* | "$ROOT"/build*/*) ;;
    */*_autogen/* | */.rcc/*) ;;
    "$ROOT"/*.cpp) if [ -f "$f" ]; then printf '%s\n' "$f"; fi ;;
  esac
done | sort -u >"$WORK/files"
count=$(wc -l <"$WORK/files")
if [ "$count" -eq 0 ]; then
  echo "check-names: no source of the tree in $DB" >&2
  exit 2
fi
echo "check-names: $count files, $TIDY" >&2

status=0
if [ -n "$RUNNER" ]; then
  # run-clang-tidy takes regular expressions; each file's path becomes an anchored one.
  sed 's/[][\.*^$+?(){}|]/\\&/g; s/^/^/; s/$/$/' "$WORK/files" >"$WORK/patterns"
  # shellcheck disable=SC2046
  "$RUNNER" -clang-tidy-binary "$(command -v "$TIDY")" -p "$BUILD_DIR" -j 2 -quiet \
    $(cat "$WORK/patterns") >"$WORK/out" 2>&1 || status=$?
else
  tr '\n' '\0' <"$WORK/files" |
    xargs -0 -n 4 -P 2 "$TIDY" -p "$BUILD_DIR" --quiet >"$WORK/out" 2>&1 || status=$?
fi

# A header's finding comes once from every file that includes it: each is listed once, with the
# name the check proposes when it has one. run-clang-tidy asks for colours; they go.
esc=$(printf '\033')
sed "s/$esc\[[0-9;]*m//g" "$WORK/out" | awk -v root="$ROOT/" '
  function flush() {
    if (msg != "") print msg (fix != "" ? "  -> " fix : "")
    msg = ""; fix = ""; n = 0
  }
  / (error|warning): / && /\[/ {
    flush()
    msg = $0
    while (sub(/\/[^\/.][^\/]*\/\.\.\//, "/", msg)) {}
    if (index(msg, root) == 1) msg = substr(msg, length(root) + 1)
    sub(/ \[readability-identifier-naming,-warnings-as-errors\]$/, "", msg)
    next
  }
  msg != "" {
    n++
    if (n == 3) {
      fix = $0
      gsub(/^[ \t]+|[ \t]+$/, "", fix)
      if (fix !~ /^[A-Za-z_][A-Za-z0-9_]*$/) fix = ""
    }
    if (n >= 3) flush()
  }
  END { flush() }
' | sort -u -t: -k1,1 -k2,2n -k3,3n >"$WORK/found"

found=$(wc -l <"$WORK/found")
if [ "$found" -gt 0 ]; then
  cat "$WORK/found"
  echo "check-names: $found findings" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  # clang-tidy failed without a finding: show why.
  grep -v -e '^clang-tidy' -e '^/[^ ]*clang-tidy[^ ]* ' "$WORK/out" | tail -n 40 >&2
  echo "check-names: clang-tidy failed" >&2
  exit 1
fi
echo "check-names: no findings" >&2
