#!/bin/sh
# Fails when a C++ file of the tree differs from what the project's .clang-format makes of it.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
