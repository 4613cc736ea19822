#!/usr/bin/env bash
# Undo and redo on a generated line, and what a history of 100 edits keeps.
# Usage: bench/run_history.sh [BUILD_DIR] [POINTS]
set -euo pipefail
build=${1:-build}
n=${2:-1000000}
file=$(mktemp --suffix=.dat)
trap 'rm -f "$file"' EXIT
"$build/bench/stakora-genline" "$n" "$file" --seed 3
echo "file: $n points, $(du -m "$file" | cut -f1) MB"
"$build/bench/bench_history" "$file"
