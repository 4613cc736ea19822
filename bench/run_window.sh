#!/usr/bin/env bash
# The main window on a generated line, offscreen: open, graph drawing and
# list scrolling. Usage: bench/run_window.sh [BUILD_DIR] [POINTS]
set -euo pipefail
build=${1:-build}
n=${2:-1000000}
file=$(mktemp --suffix=.dat)
trap 'rm -f "$file"' EXIT
"$build/bench/stakora-genline" "$n" "$file" --seed 3
QT_QPA_PLATFORM=offscreen "$build/bench/bench_window" "$file"
