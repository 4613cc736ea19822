#!/usr/bin/env bash
# Builds everything and runs every test. Installs what is missing first.
#   1. the program, the command line and every test (Release), then the
#      Debian package (cpack, lintian, the programs run from it unpacked);
#   2. the core, the command line and their tests again under AddressSanitizer
#      and UndefinedBehaviorSanitizer;
#   3. each fuzz target (clang, libFuzzer) for a few seconds on its corpus.
# STAKORA_QUICK=1 runs the first stage only.
set -euo pipefail
cd "$(dirname "$0")"
# Beyond the build: the fuzzing compiler, the PDF, desktop entry and AppStream
# checkers of the tests, and what builds and checks the Debian package.
./tools/install-deps.sh clang-14 libclang-rt-14-dev poppler-utils desktop-file-utils appstream \
  dpkg-dev lintian
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
log=$(mktemp)
trap 'rm -f "$log"' EXIT
passed=0
failed=0

run_ctest() {
  local dir=$1 rc=0
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" 2>&1 | tee "$log" || rc=1
  local total fails
  total=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2/p' "$log" | tail -n1)
  fails=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n1)
  passed=$((passed + ${total:-0} - ${fails:-0}))
  failed=$((failed + ${fails:-0}))
  # A run that failed without saying how many counts as one failure.
  if [ "$rc" -ne 0 ] && [ "${fails:-0}" -eq 0 ]; then failed=$((failed + 1)); fi
  return $rc
}

status=0
echo "== Stage 1: build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs"
run_ctest build || status=1

# The Debian package: built by CPack, without errors from lintian, and the
# programs run from the unpacked package.
check_package() {
  rm -f build/stakora_*.deb
  (cd build && cpack -G DEB) || return 1
  local deb
  deb=$(ls build/stakora_*.deb) || return 1
  lintian --fail-on error "$deb" || return 1
  local root version
  root=$(mktemp -d)
  dpkg-deb -x "$deb" "$root" || { rm -rf "$root"; return 1; }
  version=$(sed -n 's/^project(Stakora VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
  local rc=0
  [ "$("$root/usr/bin/stakora-cli" --version)" = "stakora-cli $version" ] || rc=1
  [ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/stakora" --version)" = "stakora $version" ] || rc=1
  "$root/usr/bin/stakora-cli" check examples/line1.dat || rc=1
  rm -rf "$root"
  return $rc
}
echo "== Debian package"
if check_package; then
  echo "package: $(ls build/stakora_*.deb), lintian without errors, runs unpacked"
  passed=$((passed + 1))
else
  echo "package FAILED"
  failed=$((failed + 1)); status=1
fi

if [ "${STAKORA_QUICK:-0}" != 1 ]; then
  echo "== Stage 2: AddressSanitizer and UndefinedBehaviorSanitizer"
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTAKORA_SANITIZE=ON -DSTAKORA_GUI=OFF \
        -DSTAKORA_BENCH=OFF
  cmake --build build-asan -j"$jobs"
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_ctest build-asan || status=1

  echo "== Stage 3: fuzz targets, a few seconds each"
  CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTAKORA_FUZZ=ON \
        -DSTAKORA_GUI=OFF -DSTAKORA_TESTS=OFF -DSTAKORA_BENCH=OFF
  cmake --build build-fuzz -j"$jobs"
  for fuzzer in build-fuzz/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] && [ -f "$fuzzer" ] || continue
    what=${fuzzer##*/fuzz_}
    work=$(mktemp -d)
    cp -r "fuzz/corpus/$what/." "$work/" 2>/dev/null || true
    if ASAN_OPTIONS=detect_leaks=0 "$fuzzer" -max_total_time=5 -max_len=8192 -timeout=10 \
         -rss_limit_mb=2048 -artifact_prefix="$work/" "$work" > "$work.log" 2>&1; then
      echo "fuzz_$what: $(grep -o 'Done [0-9]* runs' "$work.log" | tail -n1), no fault"
      passed=$((passed + 1))
    else
      echo "fuzz_$what FAILED:"; tail -n 40 "$work.log"
      failed=$((failed + 1)); status=1
    fi
    rm -rf "$work" "$work.log"
  done
fi

echo "total: $passed passed, $failed failed"
exit $status
