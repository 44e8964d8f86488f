#!/usr/bin/env bash
# Fuzzes every kind of JSON file the game reads with libFuzzer: scripts/fuzz.sh [seconds]
# (default 600). Builds the fuzz preset (clang, address and undefined-behaviour sanitizers),
# seeds the corpus with the shipped scenes, prefabs, animations, animators, configuration and
# scripted inputs, and runs; a finding is saved as build/fuzz/crash-* (or timeout-*, oom-*).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
# clang is not part of the normal build; its Debian package "clang" brings libFuzzer.
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: installing clang"
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends clang
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-8}"
corpus=build/fuzz/corpus
mkdir -p "$corpus"
for kind in scenes prefabs animations animators config input; do
  for f in content/"$kind"/*.json; do cp -n "$f" "$corpus/$kind-$(basename "$f")"; done
done
cd build/fuzz
# Each input is its own case; a slow one (over 10 s) counts as a hang.
./tools/fuzz/tincan_content_fuzzer -max_total_time="$seconds" \
  -timeout=10 -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 corpus
