#!/usr/bin/env bash
# Times the GIS exports of a generated line against `stakora-cli check` of the
# same file, in one run: the GeoPackage and the DXF export (with and without
# labels), each the best of ROUNDS runs, as ratios to the check.
# Usage: bench/run_gis.sh [BUILD_DIR] [POINTS] [ROUNDS]
set -euo pipefail
build=${1:-build}
n=${2:-1000000}
rounds=${3:-2}
cli="$build/src/stakora-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/stakora-genline" "$n" "$work/line.dat" --seed 3
cat "$work/line.dat" > /dev/null
echo "file: $n points, $(du -m "$work/line.dat" | cut -f1) MB"

# Seconds of the best of the rounds of a command.
best() {
  local b="" t0 t1 t
  for ((r = 0; r < rounds; r++)); do
    t0=$(date +%s.%N)
    "$@" > /dev/null
    t1=$(date +%s.%N)
    t=$(awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a}')
    if [ -z "$b" ] || awk -v t="$t" -v b="$b" 'BEGIN {exit !(t < b)}'; then b=$t; fi
  done
  echo "$b"
}

check=$(best "$cli" check "$work/line.dat" --no-warnings)
printf '%-22s %8.3f s\n' "check" "$check"
for what in gpkg dxf dxf-labels; do
  case $what in
    gpkg) args=(-o "$work/out.gpkg") ;;
    dxf) args=(-o "$work/out.dxf") ;;
    dxf-labels) args=(-o "$work/labels.dxf" --labels) ;;
  esac
  s=$(best "$cli" gis "$work/line.dat" "${args[@]}" --cm 117 --no-warnings)
  printf '%-22s %8.3f s  ratio %6.2f (target under 3)\n' "gis $what" "$s" \
    "$(awk -v a="$s" -v b="$check" 'BEGIN {print a / b}')"
done
ls -l "$work"/out.* "$work"/labels.dxf | awk '{printf "%-10s %6.0f MB\n", $NF, $5 / 1048576}' | sed "s|$work/||"
"$build/bench/bench_gis" "$work/line.dat"
