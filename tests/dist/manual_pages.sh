#!/bin/sh
# The manual pages help2man made: each quillon-cli and garmin-sim page has a synopsis, and every
# entry of its option list starts with the option alone, not run together with its text.
set -eu
status=0
for page in "$@"; do
  if ! grep -q '^\.SH SYNOPSIS' "$page"; then
    echo "$page: no SYNOPSIS" >&2
    status=1
  fi
  if ! grep -q '^\.SH OPTIONS' "$page"; then
    echo "$page: no OPTIONS" >&2
    status=1
  fi
  # The line after .TP is the entry's label: an option and its value, a few words at most.
  awk -v page="$page" '
    /^\.SH/ { options = ($0 == ".SH OPTIONS") }
    label && options && (gsub(/ /, " ") > 2 || $0 !~ /^\\fB\\-/) { print page ": run together: " $0; bad = 1 }
    { label = ($0 == ".TP") }
    END { exit bad }
  ' "$page" >&2 || status=1
done
exit $status
