#!/usr/bin/env bash
# Fuzzes the scene loader with libFuzzer: scripts/fuzz.sh [seconds] (default 600).
# Builds the fuzz preset (clang, address and undefined-behaviour sanitizers), seeds the corpus
# with the shipped scenes and prefabs, and runs; a finding is saved as build/fuzz/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
# clang is not part of the normal build; its Debian package is "clang" (libFuzzer included).
command -v clang++ >/dev/null || { echo "fuzz.sh: needs clang (apt-get install clang)" >&2; exit 1; }
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-8}"
corpus=build/fuzz/corpus
mkdir -p "$corpus"
cp -n content/scenes/*.json content/prefabs/*.json "$corpus"/ 2>/dev/null || true
cd build/fuzz
# Each input is its own case; a slow one (over 10 s) counts as a hang.
./tools/fuzz/tincan_scene_fuzzer -max_total_time="$seconds" \
  -timeout=10 -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 corpus
