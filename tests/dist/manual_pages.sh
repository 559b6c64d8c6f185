#!/bin/sh
# The manual pages help2man made: each has a synopsis, and every option entry starts with the
# option and its value alone, not run together with the option's text.
set -eu
status=0
for page in "$@"; do
  if ! grep -q '^\.SH SYNOPSIS' "$page"; then
    echo "$page: no SYNOPSIS" >&2
    status=1
  fi
  # The line after .TP is the entry's label: an option, its value and an alias at most.
  awk -v page="$page" '
    label && /^\\fB\\-/ && gsub(/ /, " ") > 2 { print page ": run together: " $0; bad = 1 }
    { label = ($0 == ".TP") }
    END { exit bad }
  ' "$page" >&2 || status=1
done
exit $status
