// The runtime's per-frame leanness: heap allocations in a steady casual round (headless and in a
// window), and how evenly a window paces its frames at 60 Hz.
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <fmt/core.h>
#include <unistd.h>

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "app/GameRuntime.h"
#include "engine/core/Engine.h"
#include "engine/gl/GlRenderer.h"
#include "engine/input/InputState.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/SdlWindow.h"
#include "platform/Screen.h"

// Every operator new in the process is counted; the game allocates through new and the
// standard containers, so this is its allocation count.
namespace {
std::atomic<std::uint64_t> gAllocations{0};

// With LEAN_ALLOC_SITES=N in the environment, the measured frames also record the call stack
// of every allocation, and the N commonest stacks are printed after each run: that is how the
// allocations are found. The records are a fixed array, so recording allocates nothing.
struct AllocationSite {
    void* frames[14];
    int depth;
};
constexpr int kMaxSites = 20000;
AllocationSite gSites[kMaxSites];
std::atomic<int> gSiteCount{0};
std::atomic<bool> gRecordSites{false};
thread_local bool tRecording = false;

__attribute__((noinline)) void RecordSite() {
    if (!gRecordSites.load(std::memory_order_relaxed) || tRecording) return;
    const int i = gSiteCount.fetch_add(1, std::memory_order_relaxed);
    if (i >= kMaxSites) return;
    tRecording = true;
    gSites[i].depth = backtrace(gSites[i].frames, 14);
    tRecording = false;
}
}  // namespace
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    RecordSite();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// The game on the phone's shape, its store in a scratch folder; with the bot, it plays.
struct GameRun {
    explicit GameRun(bool headless, int width = 540, int height = 1170, bool bot = false)
        : dir(fs::temp_directory_path() / fmt::format("tincan-lean-bench-{}", getpid())) {
        fs::create_directories(dir);
        AppOptions o;
        o.headless = headless;
        o.autoplay = bot;
        o.dataDir = dir.string();
        o.screen = fmt::format("{}x{}", width, height);
        runtime = std::make_unique<GameRuntime>(o);
        Screen::Set(width, height);
    }
    ~GameRun() {
        runtime->engine().Quit();
        runtime.reset();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::unique_ptr<GameRuntime> runtime;
};

// The scenes measured: casual mode, a level with turning cans waiting for the throw, the title.
constexpr const char* kScenes[] = {"casualMode", "level-60", "TitleScene"};

/// Prints the commonest allocation stacks recorded since the last call, and forgets them.
void PrintSites(const char* label, int top) {
    gRecordSites = false;
    const int count = std::min(gSiteCount.exchange(0), kMaxSites);
    // The first two frames are RecordSite and operator new.
    auto key = [](const AllocationSite& s) {
        return std::vector<void*>(s.frames + std::min(s.depth, 2), s.frames + s.depth);
    };
    std::map<std::vector<void*>, int> stacks;
    for (int i = 0; i < count; ++i) ++stacks[key(gSites[i])];
    std::vector<std::pair<int, std::vector<void*>>> sorted;
    for (auto& [stack, n] : stacks) sorted.emplace_back(n, stack);
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::fprintf(stderr, "== %s: %d allocations, %zu stacks\n", label, count, sorted.size());
    for (int i = 0; i < top && i < static_cast<int>(sorted.size()); ++i) {
        auto& [n, stack] = sorted[i];
        std::fprintf(stderr, "-- %d x\n", n);
        char** names = backtrace_symbols(stack.data(), static_cast<int>(stack.size()));
        for (std::size_t f = 0; f < stack.size(); ++f) {
            std::string line = names ? names[f] : "?";
            // "binary(mangled+0x1f) [addr]": demangle the name part.
            const auto open = line.find('('), plus = line.find('+', open);
            if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
                int status = 0;
                char* plain = abi::__cxa_demangle(line.substr(open + 1, plus - open - 1).c_str(),
                                                  nullptr, nullptr, &status);
                if (status == 0 && plain) line = plain;
                std::free(plain);
            }
            std::fprintf(stderr, "     %.160s\n", line.c_str());
        }
        std::free(names);
    }
}

/// Loads the scene into the run; false (and the benchmark skipped) when it cannot.
bool Start(benchmark::State& state, GameRun& run, const char* scene) {
    state.SetLabel(scene);
    if (!run.runtime->ok()) {
        state.SkipWithError("no window");
        return false;
    }
    if (!run.runtime->engine().LoadSceneNow(scene)) {
        state.SkipWithError("scene does not load");
        return false;
    }
    return true;
}

// Arguments: 0 in a window (offscreen where there is no display) or 1 headless; the scene.
void BM_AllocationsPerFrame(benchmark::State& state) {
    GameRun run(state.range(0) == 1);
    const char* scene = kScenes[state.range(1)];
    if (!Start(state, run, scene)) return;
    Engine& engine = run.runtime->engine();
    // In a window the mouse rests over the game, so the hover path runs every frame; a phone
    // has no pointer until a touch.
    if (state.range(0) == 0)
        InputState::Get().PointerMove(Vector2(270, 500));
    else
        InputState::Reset();
    // Past the first frames' loading, the cans settling and the ad banner's arrival, which
    // waits on the real clock: the warm-up frames keep a real window's pace.
    const auto warmStart = Clock::now();
    for (int i = 1; i <= 180; ++i) {
        engine.RunFrame(1.0 / 60.0);
        std::this_thread::sleep_until(warmStart + i * std::chrono::microseconds(16667));
    }
    const char* sites = std::getenv("LEAN_ALLOC_SITES");
    if (sites) {
        void* warm[2];
        backtrace(warm, 2);  // loads the unwinder before the first counted frame
        gRecordSites = true;
    }
    std::uint64_t frames = 0;
    const std::uint64_t before = gAllocations.load();
    for (auto _ : state) {
        engine.RunFrame(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
    if (sites)
        PrintSites(fmt::format("{} {}", state.range(0) ? "headless" : "window", scene).c_str(),
                   std::atoi(sites));
}
BENCHMARK(BM_AllocationsPerFrame)
    ->ArgsProduct({{1, 0}, {0, 1, 2}})
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

/// Periods of 300 frames at 60 Hz with 2-8 ms of work each, spaced by wait (seconds to sleep).
template <typename Sleep>
std::vector<double> Periods(Sleep sleep) {
    std::vector<double> periods;
    auto last = Clock::now();
    for (int i = 0; i < 301; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + (i * 1237) % 6000));
        sleep();
        const auto now = Clock::now();
        if (i > 0) periods.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    return periods;
}

void Report(benchmark::State& state, const std::vector<double>& periods) {
    const auto within = std::count_if(periods.begin(), periods.end(), [](double ms) {
        return ms >= 1000.0 / 60 - 1.5 && ms <= 1000.0 / 60 + 1.5;
    });
    state.counters["within_1.5ms_pct"] = 100.0 * static_cast<double>(within) / periods.size();
    state.counters["min_ms"] = *std::min_element(periods.begin(), periods.end());
    state.counters["max_ms"] = *std::max_element(periods.begin(), periods.end());
}

// The real window with its own pacer and swap, on a display (run it under xvfb-run where there
// is none): the period of every frame over LEAN_WINDOW_SECONDS (default 60) of the scene.
// Argument 1 is the window's height (its width 9/19.5 of it): a software rasteriser's cost
// grows with the pixels, so a small window shows the pacing apart from the drawing.
void BM_WindowFramePeriod(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs a display (xvfb-run)");
        return;
    }
    const char* seconds = std::getenv("LEAN_WINDOW_SECONDS");
    const double duration = seconds ? std::atof(seconds) : 60.0;
    const int height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        GameRun run(false, height * 6 / 13, height);
        if (!Start(state, run, kScenes[state.range(0)])) return;
        Engine& engine = run.runtime->engine();
        engine.RunSeconds(2.0);  // the first frames' shader builds and loads are not pacing
        std::vector<double> periods;
        auto last = Clock::now();
        const auto end = last + std::chrono::duration<double>(duration);
        while (last < end && !engine.quitRequested()) {
            engine.RunFrame();
            const auto now = Clock::now();
            periods.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        }
        if (periods.empty()) {
            state.SkipWithError("no frame ran");
            return;
        }
        Report(state, periods);
        std::sort(periods.begin(), periods.end());
        state.counters["frames"] = static_cast<double>(periods.size());
        state.counters["p50_ms"] = periods[periods.size() / 2];
        state.counters["p95_ms"] = periods[periods.size() * 95 / 100];
    }
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What a drawn frame costs in the real window: the process's CPU time (every thread, the
// software rasteriser's included) per buffer swap, with the bot playing casual mode or level 72,
// at a phone's 540x960 and a tall phone's 1080x2340. With a software rasteriser the cameras draw
// at most about half a megapixel at either size, so the larger costs little more than the
// smaller. Run it under xvfb-run; LEAN_WINDOW_SECONDS (default 60) per case.
void BM_WindowFrameCost(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs a display (xvfb-run)");
        return;
    }
    const char* seconds = std::getenv("LEAN_WINDOW_SECONDS");
    const double duration = seconds ? std::atof(seconds) : 60.0;
    constexpr const char* kPlayed[] = {"casualMode", "level-72"};
    constexpr int kSizes[][2] = {{540, 960}, {1080, 2340}};
    const int* size = kSizes[state.range(1)];
    for (auto _ : state) {
        GameRun run(false, size[0], size[1], true);
        if (!Start(state, run, kPlayed[state.range(0)])) return;
        state.SetLabel(fmt::format("{} {}x{}", kPlayed[state.range(0)], size[0], size[1]));
        Engine& engine = run.runtime->engine();
        SdlWindow& window = *run.runtime->window();
        engine.RunSeconds(2.0);  // the first frames' shader builds and loads
        std::vector<double> periods;
        const long long swaps = window.swapCount();
        const double cpu = ProcessCpuSeconds();
        auto last = Clock::now();
        const auto end = last + std::chrono::duration<double>(duration);
        while (last < end && !engine.quitRequested()) {
            engine.RunFrame();
            const auto now = Clock::now();
            periods.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        }
        const long long drawn = window.swapCount() - swaps;
        if (drawn <= 0) {
            state.SkipWithError("no frame was shown");
            return;
        }
        Report(state, periods);
        state.counters["swaps"] = static_cast<double>(drawn);
        state.counters["cpu_ms_per_frame"] = (ProcessCpuSeconds() - cpu) * 1000.0 / drawn;
        const auto [pw, ph] = run.runtime->renderer()->renderScale().PictureSize();
        state.counters["picture_pixels"] = static_cast<double>(pw) * ph;
    }
}
BENCHMARK(BM_WindowFrameCost)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The pacer the window uses.
void BM_FramePeriod(benchmark::State& state) {
    for (auto _ : state) {
        FramePacer pacer;
        Report(state, Periods([&] { pacer.SleepUntilNextFrame(60); }));
    }
}
BENCHMARK(BM_FramePeriod)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFramePeriod)
    ->ArgsProduct({{0, 1, 2}, {1170, 390}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// For comparison, the same schedule slept in whole milliseconds (the window's former delay).
void BM_FramePeriodWholeMilliseconds(benchmark::State& state) {
    for (auto _ : state) {
        FramePacer pacer;
        Report(state, Periods([&] {
                   const double now =
                       std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
                   const double wait = pacer.Wait(now, 60);
                   std::this_thread::sleep_for(
                       std::chrono::milliseconds(static_cast<int>(wait * 1000.0)));
               }));
    }
}
BENCHMARK(BM_FramePeriodWholeMilliseconds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
