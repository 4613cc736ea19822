#!/usr/bin/env bash
# Compares the load sequence on a generated line with awk summing the same
# file's coordinates, in one run. Usage: bench/run_load.sh [BUILD_DIR] [POINTS]
set -euo pipefail
build=${1:-build}
n=${2:-1000000}
file=$(mktemp --suffix=.dat)
trap 'rm -f "$file"' EXIT
"$build/bench/stakora-genline" "$n" "$file" --seed 3
cat "$file" > /dev/null
echo "file: $n points, $(du -m "$file" | cut -f1) MB"
t0=$(date +%s.%N)
awk -F, '{x+=$1; y+=$2; h+=$3} END {print x, y, h}' "$file" > /dev/null
t1=$(date +%s.%N)
awk_s=$(echo "$t1 - $t0" | bc -l)
printf 'awk       %8.3f s\n' "$awk_s"
out=$("$build/bench/bench_load" "$file")
echo "$out"
total=$(echo "$out" | awk '/^total/ {print $2}')
printf 'load / awk ratio: %.2f (target at most 3)\n' "$(echo "$total / $awk_s" | bc -l)"
