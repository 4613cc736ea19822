#!/usr/bin/env bash
# Times the sorts and the DaoHeng export against the load of the same
# generated line, in one run. Usage: bench/run_export.sh [BUILD_DIR] [POINTS]
set -euo pipefail
build=${1:-build}
n=${2:-1000000}
file=$(mktemp --suffix=.dat)
trap 'rm -f "$file"' EXIT
"$build/bench/stakora-genline" "$n" "$file" --seed 3
cat "$file" > /dev/null
echo "file: $n points, $(du -m "$file" | cut -f1) MB"
"$build/bench/bench_sort" "$file"
"$build/bench/bench_export" "$file"
