#!/usr/bin/env bash
# The plan and the profile on a generated line: frame times (bench_plot), and
# stakora-cli plot to PNG and PDF beside stakora-cli check on the same file,
# with the PDF sizes. Usage: bench/run_plot.sh [BUILD_DIR] [POINTS]
set -euo pipefail
build=${1:-build}
n=${2:-1000000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
file="$dir/line.dat"
"$build/bench/stakora-genline" "$n" "$file" --seed 3
QT_QPA_PLATFORM=offscreen "$build/bench/bench_plot" "$file"
cli="$build/src/stakora-cli"
secs() { local s e; s=$(date +%s.%N); "$@" >/dev/null 2>&1; e=$(date +%s.%N); echo "$e - $s" | bc -l; }
check=$(secs "$cli" check "$file" --no-warnings)
printf 'check                         %6.2f s\n' "$check"
for view in plan profile; do
  for out in png pdf; do
    t=$(secs "$cli" plot "$file" --view "$view" -o "$dir/$view.$out" --no-warnings)
    size=$(stat -c %s "$dir/$view.$out")
    printf 'plot %-7s to %s          %6.2f s  %5.2fx check  %8.2f MB\n' "$view" "$out" "$t" \
      "$(echo "$t / $check" | bc -l)" "$(echo "$size / 1048576" | bc -l)"
  done
done
t=$(secs "$cli" plot "$file" --view profile -o "$dir/scaled.pdf" --scale 1:2000 --vscale 1:200 --no-warnings)
printf 'plot profile 1:2000/1:200 pdf %6.2f s  %5.2fx check  %8.2f MB (%s)\n' "$t" "$(echo "$t / $check" | bc -l)" \
  "$(echo "$(stat -c %s "$dir/scaled.pdf") / 1048576" | bc -l)" "$(pdfinfo "$dir/scaled.pdf" | grep 'Page size' | tr -s ' ')"
