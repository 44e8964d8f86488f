#!/usr/bin/env bash
# Installs what is missing, then configures and builds one preset (release by default): every
# target, or only those named after the preset (scripts/play builds only the game).
# CMAKE_BUILD_PARALLEL_LEVEL sets the number of jobs (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
shift || true
scripts/deps.sh
cmake --preset "$preset" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build --preset "$preset" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
