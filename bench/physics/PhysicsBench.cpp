// A physics step of the can scene with 20, 100 and 1,000 cans, at rest and during an impact,
// in the game's world (scene objects, components, the backend's sync and contact handling)
// and in the same world built with bare Bullet calls. Compare the pairs; wall time drifts
// between runs, so for instruction counts run one case under callgrind:
//   valgrind --tool=callgrind --instr-atstart=no bench_physics --callgrind=ours|bare [cans] [rest]
// and to see that both worlds move alike: bench_physics --compare
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "BareCanWorld.h"
#include "OurCanWorld.h"
#include "platform/Log.h"

namespace {
template <typename W>
std::unique_ptr<CanWorld> Settled(int cans) {
    CanScene scene(cans);
    auto world = std::make_unique<W>(scene);
    for (int i = 0; i < CanScene::kSettleSteps; ++i) world->Step();
    return world;
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Both worlds step in turn within one run, so drift of the machine's speed hits both alike;
// the iteration time is ours, and the counters give both and their ratio.
struct PairedTimes {
    double ours = 0, bare = 0;
    long steps = 0;
    // Who goes first alternates, so neither always meets the caches as the other left them.
    void StepBoth(CanWorld& a, CanWorld& b) {
        bool oursFirst = steps % 2 == 0;
        CanWorld& first = oursFirst ? a : b;
        CanWorld& second = oursFirst ? b : a;
        auto t0 = Clock::now();
        first.Step();
        auto t1 = Clock::now();
        second.Step();
        auto t2 = Clock::now();
        ours += oursFirst ? Seconds(t0, t1) : Seconds(t1, t2);
        bare += oursFirst ? Seconds(t1, t2) : Seconds(t0, t1);
        ++steps;
    }
    void Report(benchmark::State& state, int awake) const {
        state.counters["ours_us"] = ours / static_cast<double>(steps) * 1e6;
        state.counters["bare_us"] = bare / static_cast<double>(steps) * 1e6;
        state.counters["ratio"] = ours / bare;
        state.counters["awake"] = awake;
    }
};

void AtRest(benchmark::State& state) {
    int cans = static_cast<int>(state.range(0));
    auto ours = Settled<OurCanWorld>(cans);
    auto bare = Settled<BareCanWorld>(cans);
    PairedTimes times;
    for (auto _ : state) {
        double before = times.ours;
        times.StepBoth(*ours, *bare);
        state.SetIterationTime(times.ours - before);
    }
    times.Report(state, ours->Awake());
}

// Each iteration builds and settles fresh scenes (untimed), throws, and times the steps of
// the impact; the iteration time is per step.
void Impact(benchmark::State& state) {
    int cans = static_cast<int>(state.range(0));
    PairedTimes times;
    int awake = 0;
    for (auto _ : state) {
        auto ours = Settled<OurCanWorld>(cans);
        auto bare = Settled<BareCanWorld>(cans);
        ours->Throw();
        bare->Throw();
        double before = times.ours;
        for (int i = 0; i < CanScene::kImpactSteps; ++i) times.StepBoth(*ours, *bare);
        state.SetIterationTime((times.ours - before) / CanScene::kImpactSteps);
        awake = ours->Awake();
    }
    times.Report(state, awake);
}

template <typename W>
int CountSteps(int cans, bool impact) {
    auto world = Settled<W>(cans);
    if (impact) world->Throw();
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < CanScene::kImpactSteps; ++i) world->Step();
    CALLGRIND_STOP_INSTRUMENTATION;
    std::printf("%d impact steps of %d cans done; divide Ir by %d\n", CanScene::kImpactSteps, cans,
                CanScene::kImpactSteps);
    return 0;
}
}  // namespace

BENCHMARK(AtRest)->Name("rest")->Arg(20)->Arg(100)->Arg(1000)->UseManualTime();
BENCHMARK(Impact)->Name("impact")->Arg(20)->Arg(100)->Arg(1000)->UseManualTime()->Iterations(20);

int main(int argc, char** argv) {
    Log::SetConsoleLevel(LogLevel::Error);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--callgrind=", 12) != 0) continue;
        std::string which = argv[i] + 12;
        int cans = i + 1 < argc ? std::atoi(argv[i + 1]) : 100;
        bool impact = !(i + 2 < argc && std::strcmp(argv[i + 2], "rest") == 0);
        return which == "bare" ? CountSteps<BareCanWorld>(cans, impact)
                               : CountSteps<OurCanWorld>(cans, impact);
    }
    if (argc > 1 && std::strcmp(argv[1], "--compare") == 0) {
        // Both worlds must simulate the same thing for the timings to compare.
        for (int n : {20, 100, 1000}) {
            auto ours = Settled<OurCanWorld>(n);
            auto bare = Settled<BareCanWorld>(n);
            std::printf("%4d cans at rest:  ours %.9f bare %.9f\n", n, ours->Checksum(),
                        bare->Checksum());
            ours->Throw();
            bare->Throw();
            for (int k = 0; k < CanScene::kImpactSteps; ++k) {
                ours->Step();
                bare->Step();
            }
            std::printf("%4d cans after the impact: ours %.9f bare %.9f\n", n, ours->Checksum(),
                        bare->Checksum());
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
