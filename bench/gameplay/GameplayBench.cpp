// Headless cost of a round: one frame (physics and game logic) while a throw knocks cans down in
// the shipped level with the most targets, and how many levels the play bot finishes a second.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "app/PlayBot.h"
#include "engine/bullet/BulletPhysics.h"
#include "engine/core/Engine.h"
#include "gameplay/BallControl.h"
#include "gameplay/TargetControl.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
namespace fs = std::filesystem;

std::vector<std::string> LevelScenes() {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(fs::path(TINCAN_CONTENT_DIR) / "scenes")) {
        std::string stem = e.path().stem().string();
        if (stem.rfind("level-", 0) == 0 || stem == "casualMode") names.push_back(stem);
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// A headless runtime with the play bot, its store in a scratch folder.
class BotRun {
public:
    explicit BotRun(bool autoplay = true) {
        dir_ = fs::temp_directory_path() / fmt::format("tincan-gameplay-bench-{}", getpid());
        fs::create_directories(dir_);
        AppOptions o;
        o.headless = true;
        o.autoplay = autoplay;
        o.dataDir = dir_.string();
        runtime = std::make_unique<GameRuntime>(o);
    }
    ~BotRun() {
        runtime.reset();
        fs::remove_all(dir_);
    }
    Engine& engine() { return runtime->engine(); }
    bool finished() { return runtime->bot()->outcome().finished || Time::time() > 120; }
    std::unique_ptr<GameRuntime> runtime;

private:
    fs::path dir_;
};

struct Level {
    std::string scene;
    std::size_t targets = 0;
};

Level HeaviestLevel() {
    Level best;
    for (const std::string& scene : LevelScenes()) {
        BotRun run;
        if (!run.engine().LoadSceneNow(scene)) continue;
        std::size_t n = World::FindObjectsOfType<TargetControl>().size();
        if (n > best.targets) best = {scene, n};
    }
    return best;
}

// Frames from each release of the ball until 1.5 s of game time later, as the bot plays the
// level through; the frames in between (aiming, the next ball sliding in) are not timed.
void BM_FrameDuringThrow(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    static const Level level = HeaviestLevel();
    const std::string& scene = level.scene;
    if (scene.empty()) {
        state.SkipWithError("no level scene");
        return;
    }
    std::unique_ptr<BotRun> run;
    int seenThrows = 0;
    double windowEnd = -1;
    for (auto _ : state) {
        for (;;) {
            if (!run || run->finished()) {
                run.reset();  // one engine at a time: the old one's teardown uses the current
                run = std::make_unique<BotRun>();
                run->engine().LoadSceneNow(scene);
                seenThrows = 0;
                windowEnd = -1;
            }
            if (BallControl::ballUsedCount > seenThrows) {
                seenThrows = BallControl::ballUsedCount;
                windowEnd = Time::time() + 1.5;
            }
            if (Time::time() < windowEnd) break;
            run->engine().RunFrame();
        }
        auto t0 = std::chrono::steady_clock::now();
        run->engine().RunFrame();
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.SetLabel(scene);
    state.counters["targets"] = static_cast<double>(level.targets);
}
BENCHMARK(BM_FrameDuringThrow)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One whole round per iteration, the shipped levels in turn.
void BM_BotLevels(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    std::vector<std::string> scenes = LevelScenes();
    std::size_t next = 0;
    int won = 0;
    for (auto _ : state) {
        BotRun run;
        run.engine().LoadSceneNow(scenes[next++ % scenes.size()]);
        while (!run.finished()) run.engine().RunFrame();
        won += run.runtime->bot()->outcome().won ? 1 : 0;
    }
    state.counters["levels_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["won"] = won;
}
BENCHMARK(BM_BotLevels)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A frame of a level whose cans were all spawned at one point: every can touches every other at
// once, and each contact asks to wake all targets.
void BM_CansSpawnedAtOnePoint(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    const int cans = static_cast<int>(state.range(0));
    std::string objects;
    for (int i = 0; i < cans; ++i)
        objects +=
            fmt::format(R"(, {{"prefab": "Can", "name": "Can {}", "position": [0, 1, 5]}})", i);
    std::string json =
        R"({"objects": [{"prefab": "Level", "name": "Level"}, {"name": "Targets", "children": [)" +
        objects.substr(2) + "]}]}";
    BotRun run;
    if (!run.engine().LoadSceneFromJson(json, "level-1")) {
        state.SkipWithError("scene did not load");
        return;
    }
    for (auto _ : state) run.engine().RunFrame();
    state.counters["cans"] = cans;
}
BENCHMARK(BM_CansSpawnedAtOnePoint)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

// A frame of a level whose cans stand at rest on one long shelf, packed side by side in stacks
// five high, once the pile has had ten seconds to settle (the periodic target checks go on
// waking them). The cost per can should not grow with the pile: compare per_can of 100 and
// 2,000.
void BM_PileOfCans(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    const int cans = static_cast<int>(state.range(0));
    constexpr int kHigh = 5, kDeep = 10;
    constexpr float kPitch = 0.362f;  // a can is 0.36 across: neighbours touch
    constexpr float kRise = 0.501f;   // and 0.5 high
    constexpr float kShelfTop = 1.0f;
    const int wide = (cans + kHigh * kDeep - 1) / (kHigh * kDeep);
    std::string objects;
    for (int i = 0; i < cans; ++i) {
        int level = i % kHigh, row = (i / kHigh) % kDeep, column = i / (kHigh * kDeep);
        float x = (static_cast<float>(column) - static_cast<float>(wide - 1) / 2) * kPitch;
        float y = kShelfTop + kRise * (static_cast<float>(level) + 0.5f);
        float z = 5.0f + static_cast<float>(row) * kPitch;
        objects += fmt::format(
            R"(, {{"prefab": "Can", "name": "Can {}", "position": [{}, {}, {}]}})", i, x, y, z);
    }
    float shelfWidth = static_cast<float>(wide) * kPitch + 1;
    std::string shelf = fmt::format(
        R"({{"name": "Shelf", "position": [0, {}, {}], "scale": [{}, 0.1, {}],)"
        R"( "components": [{{"type": "BoxCollider", "fields": {{"material": [0.6, 0.0]}}}}]}})",
        kShelfTop - 0.05f, 5.0f + kPitch * (kDeep - 1) / 2, shelfWidth, kPitch * kDeep + 0.2f);
    std::string json = R"({"objects": [{"prefab": "Level", "name": "Level"}, )" + shelf +
                       R"(, {"name": "Targets", "children": [)" + objects.substr(2) + "]}]}";
    BotRun run(false);  // nobody throws
    if (!run.engine().LoadSceneFromJson(json, "level-1")) {
        state.SkipWithError("scene did not load");
        return;
    }
    while (Time::time() < 10) run.engine().RunFrame();
    std::uint64_t steps0 = BulletPhysics::StepsSinceStart();
    long awake = 0;
    for (auto _ : state) {
        run.engine().RunFrame();
        state.PauseTiming();
        for (int i = 0; i < BulletPhysics::Current()->world().getNumCollisionObjects(); ++i)
            if (BulletPhysics::Current()->world().getCollisionObjectArray()[i]->isActive() &&
                !BulletPhysics::Current()
                     ->world()
                     .getCollisionObjectArray()[i]
                     ->isStaticOrKinematicObject())
                ++awake;
        state.ResumeTiming();
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["cans"] = cans;
    state.counters["per_can"] = benchmark::Counter(
        cans, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["awake"] = static_cast<double>(awake) / frames;
    state.counters["steps"] =
        static_cast<double>(BulletPhysics::StepsSinceStart() - steps0) / frames;
}
BENCHMARK(BM_PileOfCans)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace

BENCHMARK_MAIN();
