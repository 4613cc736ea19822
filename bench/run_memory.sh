#!/usr/bin/env bash
# Peak memory and load speed of the command line and the window, as ratios
# measured in one run:
#   - peak resident memory of `stakora-cli check`, `save` and `export` (and of
#     the window's open, when bench_window is built) divided by the file size,
#     for each size of line given (default 1,000,000 and 5,000,000 points);
#   - `stakora-cli check` of the first size divided by a mawk pass summing the
#     three coordinate columns of the same file (median of five runs each, one
#     after the other);
#   - the window's open (read, load sequence, list and graph shown) divided by
#     that check.
# Usage: bench/run_memory.sh [BUILD_DIR] [POINTS...]
set -euo pipefail
build=${1:-build}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000000 5000000)
cli="$build/src/stakora-cli"
win="$build/bench/bench_window"
awkcmd=$(command -v mawk || true)
[ -n "$awkcmd" ] || { echo "mawk is needed: tools/install-deps.sh mawk" >&2; exit 2; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# Peak resident memory in bytes and wall time in seconds of one command.
measure() {
    /usr/bin/time -f '%M %e' -o "$dir/time" "$@" > /dev/null 2>&1 || true
    read -r kb secs < "$dir/time"
    echo "$((kb * 1024)) $secs"
}

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

ratio() { echo "scale=2; $1 / $2" | bc -l; }

first=""
for n in "${sizes[@]}"; do
    file="$dir/line$n.dat"
    "$build/bench/stakora-genline" "$n" "$file" --seed 3
    size=$(stat -c %s "$file")
    cat "$file" > /dev/null
    [ -n "$first" ] || first=$file
    printf '%d points, %.1f MB\n' "$n" "$(echo "$size / 1000000" | bc -l)"
    for cmd in check save export; do
        case $cmd in
            check) args=(check "$file" --no-warnings) ;;
            save) args=(save "$file" -o "$dir/out.dat" --no-warnings) ;;
            export) args=(export "$file" -o "$dir/out" --ind --no-warnings) ;;
        esac
        read -r bytes secs < <(measure "$cli" "${args[@]}")
        printf '  %-7s peak %7.1f MB  %6.2f s  memory / file size %s (target at most 4)\n' \
            "$cmd" "$(echo "$bytes / 1000000" | bc -l)" "$secs" "$(ratio "$bytes" "$size")"
        rm -f "$dir"/out*
    done
    if [ -x "$win" ]; then
        read -r bytes secs < <(QT_QPA_PLATFORM=offscreen measure "$win" "$file" --open-only)
        printf '  %-7s peak %7.1f MB  %6.2f s  memory / file size %s (target at most 6)\n' \
            window "$(echo "$bytes / 1000000" | bc -l)" "$secs" "$(ratio "$bytes" "$size")"
    fi
done

# Speed on the first size: five runs of each, one after the other.
mawks=() checks=() opens=()
for i in 1 2 3 4 5; do
    t0=$(date +%s.%N)
    "$awkcmd" -F, '{x+=$1;y+=$2;h+=$3} END{print x,y,h}' "$first" > /dev/null
    t1=$(date +%s.%N)
    "$cli" check "$first" --no-warnings > /dev/null
    t2=$(date +%s.%N)
    mawks+=("$(echo "$t1 - $t0" | bc -l)")
    checks+=("$(echo "$t2 - $t1" | bc -l)")
    if [ -x "$win" ]; then
        opens+=("$(QT_QPA_PLATFORM=offscreen "$win" "$first" --open-only 2>/dev/null | awk '/^open/ {print $NF / 1000}')")
    fi
done
m=$(median "${mawks[@]}")
c=$(median "${checks[@]}")
printf 'speed on %s points (medians of five runs)\n' "${sizes[0]}"
printf '  mawk    %6.3f s\n  check   %6.3f s   check / mawk %s (target at most 1.5)\n' "$m" "$c" "$(ratio "$c" "$m")"
if [ ${#opens[@]} -gt 0 ]; then
    o=$(median "${opens[@]}")
    printf '  window  %6.3f s   window open / check %s (target at most 1.5)\n' "$o" "$(ratio "$o" "$c")"
fi
