// The campaign's levels one by one, headless: how long each takes to load, and what a frame
// costs while a throw knocks its cans about (the play bot plays the round through; frames from
// each release until 1.5 s of game time later are timed, the mean and the worst reported);
// how many levels a second the play bot gets through, all 76 in turn; and the whole campaign
// through the screens with every round then played alone (the run's first aim seed 1 to 3),
// as a table of rounds that play the same (`same` of `rounds`; the rows that differ go to
// stderr).
#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/CampaignBot.h"
#include "app/GameRuntime.h"
#include "app/PlayBot.h"
#include "app/StartScene.h"
#include "engine/core/Engine.h"
#include "gameplay/BallControl.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace {
namespace fs = std::filesystem;
constexpr int kLevels = 76;

// One game with a store of its own in the temp directory. The folder's name holds only the process
// id, so two of these alive at once would share it, and the first to go would delete it under the
// other. The benchmarks here keep one at a time.
class Run {
public:
    explicit Run(bool bot) {
        dir_ = fs::temp_directory_path() / fmt::format("tincan-levels-bench-{}", getpid());
        fs::create_directories(dir_);
        AppOptions o;
        o.headless = true;
        o.autoplay = bot;
        o.dataDir = dir_.string();
        runtime = std::make_unique<GameRuntime>(o);
    }
    ~Run() {
        // The game goes first, while its data folder still exists. Left to the member destructors,
        // it would be torn down after the folder was removed.
        runtime.reset();
        fs::remove_all(dir_);
    }
    std::unique_ptr<GameRuntime> runtime;

private:
    fs::path dir_;
};

std::string Scene(const benchmark::State& state) {
    return "level-" + std::to_string(state.range(0));
}

// One game serves all the iterations of a level, so its construction stays out of the figure. Only
// the LoadSceneNow call lies between the two clock readings. A failed load ends the benchmark with
// an error instead of a time.
void BM_LevelLoad(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    Run run(false);
    std::string scene = Scene(state);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        bool ok = run.runtime->engine().LoadSceneNow(scene);
        auto t1 = std::chrono::steady_clock::now();
        if (!ok) {
            state.SkipWithError("scene did not load");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}
BENCHMARK(BM_LevelLoad)
    ->DenseRange(1, kLevels)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Each iteration plays a whole round in a fresh game, but only frames inside a window after a
// throw are counted. The round ends when the bot finishes or game time reaches 180 s, so a round
// that never settles cannot hang the run.
void BM_ThrowFrames(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    std::string scene = Scene(state);
    double total = 0, worst = 0;
    int frames = 0;
    for (auto _ : state) {
        Run run(true);
        Engine& engine = run.runtime->engine();
        engine.LoadSceneNow(scene);
        int seenThrows = 0;
        double windowEnd = -1;
        while (!run.runtime->bot()->outcome().finished && Time::time() < 180) {
            // A new throw moves the end of the window rather than opening a second one. Throws
            // seen at 10.0 s and 11.0 s give one window up to 12.5 s, with no frame counted twice.
            if (BallControl::ballUsedCount > seenThrows) {
                seenThrows = BallControl::ballUsedCount;
                windowEnd = Time::time() + 1.5;
            }
            // Decided before the frame runs, because the frame moves game time on. With windowEnd
            // at -1, nothing is timed before the first throw.
            bool timed = Time::time() < windowEnd;
            auto t0 = std::chrono::steady_clock::now();
            engine.RunFrame();
            double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (!timed) continue;
            total += s;
            worst = std::max(worst, s);
            ++frames;
        }
        state.SetIterationTime(frames ? total / frames : 0);
    }
    // Seconds to microseconds: 0.6 s over 300 frames gives 2000. Without a timed frame it stays 0
    // instead of dividing by zero.
    state.counters["mean_us"] = frames ? 1e6 * total / frames : 0;
    state.counters["worst_us"] = 1e6 * worst;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_ThrowFrames)
    ->DenseRange(1, kLevels)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3);

void BM_BotLevels(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    int played = 0;
    for (auto _ : state) {
        for (int n = 1; n <= kLevels; ++n) {
            Run run(true);
            run.runtime->engine().LoadSceneNow("level-" + std::to_string(n));
            while (!run.runtime->bot()->outcome().finished && Time::time() < 180)
                run.runtime->engine().RunFrame();
            ++played;
        }
    }
    state.counters["levels_per_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
// The rate is taken over wall time, which includes building and tearing down a game for each
// level: 76 levels in 38 s would read 2.
BENCHMARK(BM_BotLevels)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_CampaignRoundsAlone(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    std::uint64_t seed = static_cast<std::uint64_t>(state.range(0));
    int rounds = 0, same = 0;
    for (auto _ : state) {
        std::vector<CampaignRound> played;
        {
            // The inner scope ends the campaign's game before the replays start, since they use
            // the same folder. Only the list of rounds outlives it.
            Run run(false);
            Engine& engine = run.runtime->engine();
            engine.LoadSceneNow(kStartScene);
            CampaignBot bot(engine, *run.runtime->scriptedInput(), 1, kLevels,
                            static_cast<std::int64_t>(seed));
            played = bot.Run().rounds;
        }
        for (const CampaignRound& r : played) {
            Run run(false);
            // The replay takes the aim seed recorded for that round, and autoplay is off so that
            // this bot does the playing.
            PlayBot alone(run.runtime->engine(), *run.runtime->scriptedInput(), r.aimSeed);
            run.runtime->engine().AddSubsystem(&alone);
            run.runtime->engine().LoadSceneNow("level-" + std::to_string(r.level));
            while (!alone.outcome().finished && Time::time() < 180)
                run.runtime->engine().RunFrame();
            // The engine holds a pointer to the bot, and the bot is destroyed before the game
            // because it was declared later. It has to be taken out first.
            run.runtime->engine().RemoveSubsystem(&alone);
            const RoundOutcome& o = alone.outcome();
            // All four results must match: equal points with one more ball used still counts as a
            // difference.
            bool agrees = o.won == r.won && o.points == r.points && o.ballsUsed == r.ballsUsed &&
                          o.Stars() == r.stars;
            ++rounds;
            same += agrees ? 1 : 0;
            if (!agrees)
                fmt::print(stderr, "differs: in the run {} alone {}\n", r.ToJson(), o.ToJson());
        }
    }
    state.counters["rounds"] = rounds;
    state.counters["same"] = same;
}
BENCHMARK(BM_CampaignRoundsAlone)
    ->DenseRange(1, 3)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
}  // namespace

BENCHMARK_MAIN();
