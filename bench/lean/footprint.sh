#!/usr/bin/env bash
# The game's footprint in a window: install size, peak resident and private memory over a
# casual-mode run, and the time from process start to the first frame on screen.
# Usage: bench/lean/footprint.sh [BUILD_DIR] (default build/release), at SCREEN (default
# 540x960, a phone's window; 540x1170 was used before). Needs no display: the
# offscreen video driver and OpenAL's null device stand in. RUNS (default 5) memory runs give
# medians; LP_NUM_THREADS (default 4) fixes llvmpipe's rasteriser threads, which otherwise
# follow the core count and with it the driver's memory.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/release}"
bin="$build/tincan"
gen="$build/generated"
content="${CONTENT_DIR:-content}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
export LP_NUM_THREADS="${LP_NUM_THREADS:-4}"
screen="${SCREEN:-540x960}"
echo "screen $screen; load average: $(cut -d' ' -f1-3 /proc/loadavg), llvmpipe threads: $LP_NUM_THREADS"

# Install size: what `cmake --install` puts in a player's copy (the stripped binary, the content
# the game loads and the generated assets it reads), and beside it the older count of the whole
# content folder and every generated sound, so the two can be compared.
kb() { du -sk --apparent-size "$@" | awk '{s+=$1} END {print s}'; }
mb() { bc -l <<<"$1/1024"; }
prefix=$(mktemp -d)
cmake --install "$build" --prefix "$prefix" >/dev/null
share="$prefix/share/tincan"
bin_kb=$(kb "$prefix/bin/tincan")
content_kb=$(kb "$share/content")
sounds_kb=$(kb "$share/generated/sounds")
textures_kb=$(kb "$share/generated/textures")
fonts_kb=$(kb "$share/generated/fonts")
total_kb=$(kb "$prefix")
files=$(find "$prefix" -type f | wc -l)
file_bytes=$(find "$prefix" -type f -printf '%s\n' | awk '{s+=$1} END {print s}')
printf 'install (installed tree): %.2f MB, %d KB with its folders; %d files, %.2f MB of file bytes (binary %.2f, content %.2f, sounds %.2f, textures %.2f, fonts %.2f)\n' \
  "$(mb "$total_kb")" "$total_kb" "$files" "$(bc -l <<<"$file_bytes/1048576")" "$(mb "$bin_kb")" \
  "$(mb "$content_kb")" "$(mb "$sounds_kb")" "$(mb "$textures_kb")" "$(mb "$fonts_kb")"
rm -rf "$prefix"
# The older count: the stripped binary, the whole content folder (developer scenes, scripted
# inputs and the level proofs too) and every generated sound (.ogg before a stale .wav).
stripped=$(mktemp)
strip -o "$stripped" "$bin"
old_bin_kb=$(kb "$stripped"); rm -f "$stripped"
old_content_kb=$(kb "$content")
old_sounds_kb=0
for f in "$gen"/sounds/*; do
  base="${f%.*}"
  [[ "$f" == *.wav && -e "$base.ogg" ]] && continue
  old_sounds_kb=$((old_sounds_kb + $(kb "$f")))
done
old_total_kb=$((old_bin_kb + old_content_kb + old_sounds_kb + $(kb "$gen/textures") + $(kb "$gen/fonts")))
printf 'install (whole content folder, as counted before): %.2f MB (content %.2f)\n' \
  "$(mb "$old_total_kb")" "$(mb "$old_content_kb")"

# Memory: casual mode in a window for 10 s, sampled every 20 ms, then stopped like a player
# would (no screenshot, whose encoder would add its own buffers to the peak). Library code pages
# count as private only while no other process maps the same library, so they swing with what
# else runs on the machine; what the process allocates (heap and anonymous mappings, ours and
# the driver's on our behalf) does not, and is the figure to compare.
data=$(mktemp -d)
python3 - "$bin" "$data" "$gen" "${RUNS:-5}" "$content" "$screen" <<'PY'
import collections, re, signal, statistics, subprocess, sys, time
binary, data, gen, runs, content = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5]
screen = sys.argv[6]

def kind(path):
    if path in ("[heap]", ""): return "heap" if path else "anonymous"
    if path.startswith("["): return "anonymous"
    if "LLVM" in path: return "LLVM code"
    if "/dri/" in path: return "Mesa driver code"
    if path.endswith("/tincan"): return "our binary"
    return "other libraries"

def sample(pid):
    rss, by = 0, collections.Counter()
    name = ""
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                parts = line.split(None, 5)
                name = kind(parts[5].strip() if len(parts) > 5 else "")
            elif line.startswith("Rss:"):
                rss += int(line.split()[1])
            elif line.startswith(("Private_Clean:", "Private_Dirty:")):
                by[name] += int(line.split()[1])
    return rss, by

figures = collections.defaultdict(list)
for _ in range(runs):
    p = subprocess.Popen([binary, "--scene", "casualMode", "--screen", screen,
                          "--data-dir", data, "--generated-dir", gen, "--content-dir", content],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    peak, end = None, time.monotonic() + 10
    try:
        while time.monotonic() < end and p.poll() is None:
            s = sample(p.pid)
            if peak is None or s[0] > peak[0]: peak = s
            time.sleep(0.02)
        with open(f"/proc/{p.pid}/status") as f:
            hwm = int(re.search(r"VmHWM:\s+(\d+)", f.read()).group(1))
    except (FileNotFoundError, ProcessLookupError):
        print("memory: the game stopped early"); sys.exit(1)
    p.send_signal(signal.SIGTERM)
    p.wait()
    rss, by = peak
    figures["peak resident"].append(hwm)
    figures["allocated (heap + anonymous)"].append(by["heap"] + by["anonymous"])
    figures["private"].append(sum(by.values()))
    for k in ("heap", "anonymous", "LLVM code", "Mesa driver code", "our binary", "other libraries"):
        figures["  " + k].append(by[k])
mb = lambda kb: "%.1f" % (kb / 1024)
print(f"memory, median of {runs} runs (min-max), MB at the resident peak:")
for k, v in figures.items():
    print(f"  {k:32s} {mb(statistics.median(v)):>6s}  ({mb(min(v))}-{mb(max(v))})")
PY

# Start to first frame: from the launch to the window's "First frame on screen" log line.
python3 - "$bin" "$data" "$gen" "$content" "$screen" <<'PY'
import subprocess, sys, time
best = None
for _ in range(5):
    start = time.monotonic()
    p = subprocess.Popen([sys.argv[1], "--scene", "TitleScene", "--screen", sys.argv[5],
                          "--data-dir", sys.argv[2], "--generated-dir", sys.argv[3],
                          "--content-dir", sys.argv[4]],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    for line in p.stdout:
        if "First frame on screen" in line:
            s = time.monotonic() - start
            best = s if best is None else min(best, s)
            break
    p.terminate()
    p.wait()
print("start to first frame: best of 5 %.3f s" % best if best is not None else
      "start to first frame: no first frame")
PY
rm -rf "$data"
