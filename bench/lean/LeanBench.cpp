// The runtime's per-frame leanness: heap allocations in a steady casual round (headless and in a
// window), and how evenly a window paces its frames at 60 Hz.
#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "app/GameRuntime.h"
#include "engine/core/Engine.h"
#include "engine/sdl/FramePacer.h"
#include "platform/Screen.h"

// Every operator new in the process is counted; the game allocates through new and the
// standard containers, so this is its allocation count.
namespace {
std::atomic<std::uint64_t> gAllocations{0};
}
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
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

/// A casual round on the phone's shape, its store in a scratch folder.
struct CasualRun {
    explicit CasualRun(bool headless)
        : dir(fs::temp_directory_path() / fmt::format("tincan-lean-bench-{}", getpid())) {
        fs::create_directories(dir);
        AppOptions o;
        o.headless = headless;
        o.dataDir = dir.string();
        o.screen = "540x1170";
        runtime = std::make_unique<GameRuntime>(o);
        Screen::Set(540, 1170);
    }
    ~CasualRun() {
        runtime->engine().Quit();
        runtime.reset();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::unique_ptr<GameRuntime> runtime;
};

// Argument 0: in a window (offscreen where there is no display); 1: headless.
void BM_AllocationsPerFrame(benchmark::State& state) {
    CasualRun run(state.range(0) == 1);
    if (!run.runtime->ok()) {
        state.SkipWithError("no window");
        return;
    }
    Engine& engine = run.runtime->engine();
    engine.LoadSceneNow("casualMode");
    engine.RunFrames(120);  // past the first frames' loading and the cans settling
    std::uint64_t frames = 0;
    const std::uint64_t before = gAllocations.load();
    for (auto _ : state) {
        engine.RunFrame(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_AllocationsPerFrame)->Arg(1)->Arg(0)->Iterations(300)->Unit(benchmark::kMicrosecond);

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

// The pacer the window uses.
void BM_FramePeriod(benchmark::State& state) {
    for (auto _ : state) {
        FramePacer pacer;
        Report(state, Periods([&] { pacer.SleepUntilNextFrame(60); }));
    }
}
BENCHMARK(BM_FramePeriod)->Iterations(1)->Unit(benchmark::kMillisecond);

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
