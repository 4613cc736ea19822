#!/usr/bin/env bash
# The check results panel on big files, offscreen (bench_panel): a generated
# line, the same line with every second name that has a feature part broken
# (its '-' made a '#': "桩名有误" for half of the points), a file of a million
# unreadable lines, and one line of 200 MB without a line end.
# Usage: bench/run_panel.sh [BUILD_DIR] [POINTS]
set -euo pipefail
build=${1:-build}
n=${2:-1000000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/bench/stakora-genline" "$n" "$dir/clean.dat" --seed 3
awk -F, 'BEGIN { OFS = "," } NR % 2 == 0 && index($4, "-") { sub(/-/, "#", $4) } { print }' \
  "$dir/clean.dat" > "$dir/faulty.dat"
awk -v n="$n" 'BEGIN { for (i = 0; i < n; ++i) printf "unreadable line %d without enough commas\r\n", i }' \
  > "$dir/unreadable.dat"
head -c 200000000 /dev/zero | tr '\0' 'x' > "$dir/long-line.dat"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_panel" "$dir/clean.dat" "$dir/faulty.dat" \
  "$dir/unreadable.dat" "$dir/long-line.dat"
