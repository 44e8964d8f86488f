// Whether the game ever waits on the ad network: the same level's frames with no network, a
// healthy one and one that answers after about 5 s, while the ad layer asks for a banner and an
// interstitial and shows every interstitial that arrives. Reports the mean and the worst frame.
#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "ads/AdMobController.h"
#include "ads/NqAdSettings.h"
#include "app/GameRuntime.h"
#include "engine/core/Engine.h"
#include "platform/Log.h"

namespace {
namespace fs = std::filesystem;

void FramesWithAds(benchmark::State& state, const char* ads) {
    Log::SetConsoleLevel(LogLevel::Error);
    fs::path dir = fs::temp_directory_path() / fmt::format("tincan-ads-bench-{}", getpid());
    fs::create_directories(dir);
    AppOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    o.ads = ads;
    auto runtime = std::make_unique<GameRuntime>(o);
    Engine& engine = runtime->engine();
    engine.LoadSceneNow("level-1");
    NqAdSettings::AdMobAndroidBannerId = "bench-banner";
    NqAdSettings::AdMobAndroidInterstitialId = "bench-interstitial";
    // The scene's first frames (start steps, first contacts) are the same in every run.
    engine.RunFrames(10);

    double worst = 0, total = 0;
    long frames = 0;
    for (auto _ : state) {
        // Every half second of frames the ad layer asks again, as screens do on their way.
        if (frames % 30 == 0) {
            AdMobController::ShowTopBannerAd();
            if (AdMobController::IsFullscreenLoaded())
                AdMobController::ShowFullscreen();
            else
                AdMobController::CreateFullscreen();
        }
        auto start = std::chrono::steady_clock::now();
        engine.RunFrame();
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        worst = std::max(worst, ms);
        total += ms;
        ++frames;
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["mean_frame_ms"] = frames ? total / static_cast<double>(frames) : 0;
    runtime.reset();
    fs::remove_all(dir);
}

void BM_FrameAdsOff(benchmark::State& s) {
    FramesWithAds(s, "off");
}
void BM_FrameAdsHealthy(benchmark::State& s) {
    FramesWithAds(s, "");
}
void BM_FrameAdsLatency5(benchmark::State& s) {
    FramesWithAds(s, "latency=5");
}
void BM_FrameAdsChaos(benchmark::State& s) {
    FramesWithAds(s, "fill=0.3,fail-show=0.5,late=0.3,doubled=0.3,after-destroy=0.5");
}
}  // namespace

// 40 s of game frames each: several interstitials come and go in that time.
BENCHMARK(BM_FrameAdsOff)->Iterations(2400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAdsHealthy)->Iterations(2400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAdsLatency5)->Iterations(2400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAdsChaos)->Iterations(2400)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
