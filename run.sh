#!/usr/bin/env bash
# Builds Stakora and starts it on the bundled example line.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSTAKORA_TESTS=OFF
cmake --build build -j"$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: built, but there is no display (DISPLAY and WAYLAND_DISPLAY are empty), so the window cannot open." >&2
  echo "run.sh: start it from a desktop session, or on a virtual screen:" >&2
  echo "          xvfb-run -s '-screen 0 1920x1080x24' build/src/stakora examples/line1.dat" >&2
  echo "run.sh: the command line works without a display: build/src/stakora-cli list examples/line1.dat" >&2
  exit 1
fi
exec build/src/stakora examples/line1.dat
