#!/usr/bin/env bash
# The game's footprint in a window: install size, peak resident and private memory over a
# casual-mode run, and the time from process start to the first frame on screen.
# Usage: bench/lean/footprint.sh [BUILD_DIR] (default build/release). Needs no display: the
# offscreen video driver and OpenAL's null device stand in.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/release}"
bin="$build/tincan"
gen="$build/generated"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

# Install size: the stripped binary, the content folder and the generated assets the game loads.
stripped=$(mktemp)
strip -o "$stripped" "$bin"
kb() { du -sk --apparent-size "$@" | awk '{s+=$1} END {print s}'; }
bin_kb=$(kb "$stripped"); rm -f "$stripped"
content_kb=$(kb content)
# Only what the game reads: a sound is its .ogg when there is one, else its .wav.
sounds_kb=0
for f in "$gen"/sounds/*; do
  base="${f%.*}"
  [[ "$f" == *.wav && -e "$base.ogg" ]] && continue
  sounds_kb=$((sounds_kb + $(kb "$f")))
done
textures_kb=$(kb "$gen/textures")
total_kb=$((bin_kb + content_kb + sounds_kb + textures_kb))
printf 'install: %.1f MB (binary %.1f, content %.1f, sounds %.1f, textures %.1f)\n' \
  "$(bc -l <<<"$total_kb/1024")" "$(bc -l <<<"$bin_kb/1024")" "$(bc -l <<<"$content_kb/1024")" \
  "$(bc -l <<<"$sounds_kb/1024")" "$(bc -l <<<"$textures_kb/1024")"

# Peak memory: sampled every 20 ms over 600 frames of casual mode.
data=$(mktemp -d)
"$bin" --scene casualMode --screen 540x1170 --data-dir "$data" --generated-dir "$gen" \
  --screenshot "$data/shot.png" --at-frame 600 >/dev/null 2>&1 &
pid=$!
peak_rss=0; peak_private=0
while kill -0 "$pid" 2>/dev/null; do
  read -r rss private < <(awk '/^Rss:/ {r=$2} /^Private_(Clean|Dirty):/ {p+=$2} END {print r+0, p+0}' \
    "/proc/$pid/smaps_rollup" 2>/dev/null || echo "0 0")
  ((rss > peak_rss)) && peak_rss=$rss
  ((private > peak_private)) && peak_private=$private
  sleep 0.02
done
wait "$pid" || true
printf 'memory: peak resident %d MB, peak private %d MB\n' $((peak_rss / 1024)) $((peak_private / 1024))

# Start to first frame: from the launch to the window's "First frame on screen" log line.
python3 - "$bin" "$data" "$gen" <<'PY'
import subprocess, sys, time
best = None
for _ in range(5):
    start = time.monotonic()
    p = subprocess.Popen([sys.argv[1], "--scene", "TitleScene", "--screen", "540x1170",
                          "--data-dir", sys.argv[2], "--generated-dir", sys.argv[3]],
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
