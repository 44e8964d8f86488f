#!/usr/bin/env bash
# The game in a real window, side by side with an older build of ours and with Neverball (the
# nearest desktop game on the same SDL2 + OpenGL stack), all on one Xvfb server and Mesa's
# software rasteriser: how evenly frames come (periods within 16.7 +- 1.5 ms), the process CPU
# per drawn frame and its growth from 540x960 to 1080x2340, peak memory, and launch to the
# first frame; then the worst frame of each scene change (bench_menus, where a build has it).
# Nothing is changed in the programs: a small preloaded library (swapclock.c) notes the time
# and the process CPU at every buffer swap.
#
# Usage: bench/lean/window_side_by_side.sh [BUILD_DIR] [BASE_BUILD_DIR]
#   BUILD_DIR       this build (default build/release)
#   BASE_BUILD_DIR  an older build to compare, e.g. a worktree of an earlier commit built
#                   with the release preset (default: none)
# Environment: RUN_SECONDS (default 30) per run, SIZES (default "540x960 1080x2340"),
# NEVERBALL (default /usr/games/neverball when installed; "" to leave it out), XVFB_SCREEN
# (default 1280x2400x24). Quote the figures with the load average printed beside them: other
# work on the machine takes the rasteriser's threads and moves every figure.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="$(realpath "${1:-build/release}")"
base="${2:+$(realpath "$2")}"
nb="${NEVERBALL-/usr/games/neverball}"
[[ -n "$nb" && ! -x "$nb" ]] && nb=""
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/swapclock.so" bench/lean/swapclock.c -ldl
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
unset SDL_VIDEODRIVER
xvfb-run -a -s "-screen 0 ${XVFB_SCREEN:-1280x2400x24}" python3 -u - "$work" "$build" "$base" \
  "$nb" "${RUN_SECONDS:-30}" "${SIZES:-540x960 1080x2340}" <<'PY'
import os, re, signal, statistics, subprocess, sys, time
work, build, base, neverball, seconds, sizes = sys.argv[1:7]
seconds, sizes = float(seconds), sizes.split()
WARM = 2.0  # seconds after the first frame not counted: loading and the shaders' first builds

def loadavg():
    return " ".join(open("/proc/loadavg").read().split()[:3])

def ours(build_dir, scene, size, bot):
    data = os.path.join(work, "data")
    os.makedirs(data, exist_ok=True)
    args = [os.path.join(build_dir, "tincan"), "--scene", scene, "--screen", size,
            "--data-dir", data]
    gen = os.path.join(build_dir, "generated")
    if os.path.isdir(gen): args += ["--generated-dir", gen]
    return args + (["--autoplay"] if bot else []), {}

def peer(size):
    home = os.path.join(work, "neverball-home")
    os.makedirs(os.path.join(home, ".neverball"), exist_ok=True)
    w, h = size.split("x")
    with open(os.path.join(home, ".neverball", "neverballrc"), "w") as f:
        f.write(f"width {w}\nheight {h}\nfullscreen 0\n")
    return [neverball], {"HOME": home}

def status(pid):
    try:
        text = open(f"/proc/{pid}/status").read()
    except OSError:
        return None
    get = lambda k: int(re.search(rf"{k}:\s+(\d+)", text).group(1)) if k in text else 0
    return get("VmHWM"), get("RssAnon")

def run(args, env):
    """One run: launch, sample memory, stop after the time; the swaps it drew."""
    swaps = os.path.join(work, "swaps.txt")
    if os.path.exists(swaps): os.remove(swaps)
    env = dict(os.environ, LD_PRELOAD=os.path.join(work, "swapclock.so"), SWAPCLOCK_OUT=swaps,
               **env)
    start = time.monotonic()
    p = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    hwm = anon = 0
    while time.monotonic() < start + seconds + WARM and p.poll() is None:
        s = status(p.pid)
        if s: hwm, anon = max(hwm, s[0]), max(anon, s[1])
        time.sleep(0.05)
    s = status(p.pid)
    if s: hwm, anon = max(hwm, s[0]), max(anon, s[1])
    if p.poll() is None:
        p.send_signal(signal.SIGTERM)
        try:
            p.wait(5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
    rows = []
    if os.path.exists(swaps):
        rows = [tuple(int(x) for x in line.split()) for line in open(swaps) if line.strip()]
    return start, rows, hwm, anon

def figures(start, rows, hwm, anon):
    f = {"first frame s": (rows[0][0] / 1e9 - start) if rows else None,
         "peak MB": hwm / 1024, "anon MB": anon / 1024}
    counted = [r for r in rows if rows and r[0] - rows[0][0] >= WARM * 1e9]
    if len(counted) < 3:
        return f
    periods = [(b[0] - a[0]) / 1e6 for a, b in zip(counted, counted[1:])]
    within = sum(1 for p in periods if abs(p - 1000 / 60) <= 1.5)
    f["frames"] = len(periods)
    f["within %"] = 100.0 * within / len(periods)
    f["p50 ms"] = statistics.median(periods)
    f["p95 ms"] = sorted(periods)[len(periods) * 95 // 100]
    f["cpu ms/frame"] = (counted[-1][1] - counted[0][1]) / 1e6 / len(periods)
    return f

programs = [("this build", build)] + ([("before", base)] if base else [])
cases = []
for size in sizes:
    for name, d in programs:
        for scene, bot in (("casualMode", True), ("level-72", True), ("TitleScene", False)):
            cases.append((name, f"{scene}{' + bot' if bot else ''}", size,
                          lambda d=d, scene=scene, size=size, bot=bot: ours(d, scene, size, bot)))
    if neverball:
        cases.append(("Neverball", "title", size, lambda size=size: peer(size)))

print(f"{seconds:.0f} s a run after {WARM:.0f} s of warm-up; llvmpipe threads: "
      f"{os.environ.get('LP_NUM_THREADS', 'default (one per core)')}; "
      f"{os.cpu_count()} cores; load average at the start: {loadavg()}")
results = []
for name, scene, size, make in cases:
    args, env = make()
    f = figures(*run(args, env))
    f["load"] = loadavg().split()[0]
    results.append((name, scene, size, f))
    print(f"  ran {name:10s} {scene:18s} {size:9s} load {f['load']}", flush=True)

cpu = {(n, s, z): f.get("cpu ms/frame") for n, s, z, f in results}
cols = ["frames", "within %", "p50 ms", "p95 ms", "cpu ms/frame", "x CPU of 540x960",
        "peak MB", "anon MB", "first frame s", "load"]
print()
print(f"| program | scene | size | " + " | ".join(cols) + " |")
print("|" + "---|" * (3 + len(cols)))
for n, s, z, f in results:
    small = cpu.get((n, s, sizes[0]))
    if f.get("cpu ms/frame") and small and z != sizes[0]:
        f["x CPU of 540x960"] = f["cpu ms/frame"] / small
    cell = lambda v: "-" if v is None else (v if isinstance(v, str) else
                                            f"{v:.0f}" if isinstance(v, int) else f"{v:.2f}")
    print(f"| {n} | {s} | {z} | " + " | ".join(cell(f.get(c)) for c in cols) + " |")
# The worst frame of each scene change in a window (bench_menus), where the build has it.
import json
print()
print("| program | worst frame of a scene change, ms (start's first frame apart) | load |")
print("|---|---|---|")
for name, d in programs:
    bench = os.path.join(d, "bench", "menus", "bench_menus")
    figure = "-"
    if os.path.exists(bench):
        r = subprocess.run([bench, "--benchmark_filter=SceneChangeWorstFrame/0",
                            "--benchmark_format=json"], capture_output=True, text=True,
                           env=dict(os.environ, ALSOFT_DRIVERS="null"), timeout=600)
        try:
            b = json.loads(r.stdout)["benchmarks"][0]
            if "error_message" in b:
                figure = "does not run: " + b["error_message"]
            else:
                changes = {k[:-3]: v for k, v in b.items()
                           if k.endswith("_ms") and k not in ("worst_ms", "start_first_frame_ms")}
                figure = ", ".join(f"{k} {v:.0f}" for k, v in changes.items())
                figure += f"; worst {b['worst_ms']:.0f}"
                if "start_first_frame_ms" in b:
                    figure += f" (start's first frame {b['start_first_frame_ms']:.0f})"
        except (ValueError, KeyError, IndexError):
            figure = "no result"
    print(f"| {name} | {figure} | {loadavg().split()[0]} |")
print(f"\nload average at the end: {loadavg()}")
print("targets: within % >= 95 at both sizes; x CPU of 540x960 <= 1.6; at 540x960 peak MB <= 120"
      " and anon MB (heap + anonymous) <= 50 in casual mode and the title; first frame <= 0.15 s;"
      " no scene change over 50 ms")
PY
