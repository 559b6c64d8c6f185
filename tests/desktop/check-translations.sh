#!/bin/sh
# Fails when a text of the program has no finished translation. lupdate collects the texts of
# the source into a copy of each .ts file; an entry it leaves unfinished (a text new or changed
# in the source) or vanished (one the source no longer has) is listed, and the .ts files in the
# repository stay as they are. `cmake --build build --target update_translations` brings them
# in step, Qt Linguist fills in what is missing.
# Usage: check-translations.sh LUPDATE SOURCE_ROOT "DIR..." TS_FILE...
set -eu
lupdate=$1 root=$2 dirs=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$@"; do
  copy="$work/$(basename "$ts")"
  cp "$ts" "$copy"
  # shellcheck disable=SC2086
  (cd "$root" && "$lupdate" -silent -I . -locations none -extensions cpp,h $dirs -ts "$copy")
  if grep -q 'type="\(unfinished\|vanished\|obsolete\)"' "$copy"; then
    echo "$(basename "$ts"): texts without a finished translation, or no longer in the source:" >&2
    grep -B2 'type="\(unfinished\|vanished\|obsolete\)"' "$copy" | grep '<source>' >&2
    status=1
  fi
done
exit $status
