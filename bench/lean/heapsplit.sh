#!/usr/bin/env bash
# Whose heap is it: runs casual mode in a window under heaptrack for 10 s and splits the heap at
# its peak into what our code allocates itself and what libraries allocate inside our calls to
# them (textures, shaders, the window, the mixer), each site named by the deepest frame of ours.
# Usage: bench/lean/heapsplit.sh [BUILD_DIR] (default build/release), at SCREEN (default
# 540x960). Needs heaptrack.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/release}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
export LP_NUM_THREADS="${LP_NUM_THREADS:-4}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
heaptrack -o "$work/heap" "$build/tincan" --scene casualMode --screen "${SCREEN:-540x960}" \
  --data-dir "$work" --generated-dir "$build/generated" >"$work/log" 2>&1 &
# heaptrack starts the game as a child of its own: stop that one, by its id, after 10 s.
sleep 10
for pid in $(pgrep -P $! || true) $(pgrep -P "$(pgrep -P $! | head -1)" 2>/dev/null || true); do
  [[ "$(readlink "/proc/$pid/exe" 2>/dev/null)" == "$(readlink -f "$build/tincan")" ]] &&
    kill -TERM "$pid"
done
wait
heaptrack_print -f "$work/heap.zst" --print-peaks 0 --print-allocators 0 --print-temporary 0 \
  --print-leaks 0 -F "$work/stacks" --flamegraph-cost-type peak >/dev/null
python3 - "$work/stacks" <<'PY'
import collections, re, sys
# A frame in a library we call: an unnamed address, LLVM, or a GL, AL, EGL or SDL entry point.
library = re.compile(r"^(0x|llvm::|gl[A-Z]|al[A-Z]|alc[A-Z]|egl[A-Z]|SDL_|_dl|call_init)")
skip = re.compile(r"^(0x|std::|__|operator new|malloc|calloc|realloc|main$|_start|\?\?)")
ours, theirs, sites = 0, 0, collections.Counter()
for line in open(sys.argv[1]):
    m = re.match(r"^(.*) (\d+)$", line.rstrip())
    if not m:
        continue
    frames, cost = [f for f in m.group(1).split(";") if f], int(m.group(2))
    inside = any(library.match(f) for f in frames)
    if inside:
        theirs += cost
    else:
        ours += cost
    site = next((f for f in reversed(frames) if not skip.match(f) and not library.match(f)), "?")
    sites[("library" if inside else "ours", site[:80])] += cost
print(f"heap at its peak: ours {ours / 1e6:.1f} MB, inside library calls {theirs / 1e6:.1f} MB")
for (who, site), cost in sites.most_common(15):
    print(f"  {cost / 1e6:6.2f} MB  {who:7s}  {site}")
PY
