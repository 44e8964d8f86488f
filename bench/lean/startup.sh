#!/usr/bin/env bash
# Start-up in a window: process start to the first frame of the title, and launch to the title
# through the first scene (a returning player's cold start: the consent question is answered in
# the store beforehand, or the first scene would wait for a tap), each on a first start (Mesa's
# shader cache empty) and on a warm start (the cache filled by the run before). Prints best and median of
# RUNS, the game's own timeline of the median warm run, and the load average, which moves these
# figures a lot on a shared machine.
# Usage: bench/lean/startup.sh [BUILD_DIR] [RUNS] [BINARY...] (defaults build/release, 7, its
# tincan). Several binaries (an older build against this one) take turns run by run, so a change
# of the machine's load falls on all of them alike.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/release}"
runs="${2:-7}"
shift $(($# < 2 ? $# : 2))
bins=("$@")
((${#bins[@]})) || bins=("$build/tincan")
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
answered=$(mktemp -d)
"$build/tincan" --headless --input bench/lean/consent-yes.json --frames 60 --data-dir "$answered" \
  >/dev/null 2>&1 || { echo "cannot answer the consent question with $build/tincan"; exit 1; }
python3 -u - "$build/generated" "$runs" "$answered" "${bins[@]}" <<'PY'
import os, re, shutil, statistics, subprocess, sys, tempfile, time
generated, runs, answered, binaries = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]

def Assets(binary):
    """A binary with content and generated assets beside it (an older build) runs on its own."""
    here = os.path.dirname(binary)
    own = lambda d: os.path.join(here, d) if os.path.isdir(os.path.join(here, d)) else None
    args = ["--generated-dir", own("generated") or generated]
    return args + (["--content-dir", own("content")] if own("content") else [])

def run(binary, args, until, cache):
    """Seconds from launch to the first output line containing until, and that line."""
    data = tempfile.mkdtemp(prefix="tincan-startup-")
    shutil.copytree(answered, data, dirs_exist_ok=True)
    env = dict(os.environ, MESA_SHADER_CACHE_DIR=cache)
    start = time.monotonic()
    p = subprocess.Popen([binary, "--screen", "540x1170", "--data-dir", data] + Assets(binary)
                         + args,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
    seconds, found = None, ""
    for line in p.stdout:
        if until in line:
            seconds, found = time.monotonic() - start, line.strip()
            break
    p.terminate()
    p.wait()
    shutil.rmtree(data, ignore_errors=True)
    return seconds, found

def measure(name, args, until):
    first = {b: [] for b in binaries}
    warm = {b: [] for b in binaries}
    lines = {b: [] for b in binaries}
    for _ in range(runs):
        for b in binaries:
            cache = tempfile.mkdtemp(prefix="tincan-mesa-cache-")
            s, _ = run(b, args, until, cache)
            first[b].append(s)
            s, line = run(b, args, until, cache)
            warm[b].append(s)
            lines[b].append((s or 0, line))
            shutil.rmtree(cache, ignore_errors=True)
    for b in binaries:
        tag = f"{name} [{b}]" if len(binaries) > 1 else name
        if None in first[b] or None in warm[b]:
            print(f"{tag}: never reached ({until!r})")
            continue
        for label, xs in (("first start", first[b]), ("warm start", warm[b])):
            print(f"{tag}, {label}: best {min(xs):.3f} s, median {statistics.median(xs):.3f} s"
                  f" ({runs} runs)")
        ordered = sorted(lines[b], key=lambda x: x[0])
        m = re.search(r"First frame on screen \((.*)\)", ordered[len(ordered) // 2][1])
        if m:
            print(f"{tag}, median warm run's timeline: {m.group(1)}")

measure("start to first frame", ["--scene", "TitleScene"], "First frame on screen")
measure("launch to the title", [], "Scene TitleScene loaded")
PY
rm -rf "$answered"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
