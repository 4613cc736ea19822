#!/usr/bin/env bash
# Builds Stakora and starts it on the bundled example line.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSTAKORA_TESTS=OFF
cmake --build build -j"$(nproc)"
exec build/src/stakora-cli list examples/line1.dat "$@"
