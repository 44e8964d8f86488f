// Runtime core costs: an idle frame of many objects, messages by name, scheduled calls, tweens.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/Tween.h"
#include "platform/World.h"

namespace {
// Each hook does a single increment, so the timings show the cost of reaching the component, not
// of its work. Poke and PokeVirtual have the same body, which lets MessageByName and
// DirectVirtualCall differ just in how the call arrives.
class Idle : public Component {
public:
    int n = 0;
    void OnFrame() override { ++n; }
    void Poke() { ++n; }
    virtual void PokeVirtual() { ++n; }
    // Binds the string that SendMessage and Invoke pass below; renaming it here means changing
    // those calls too.
    static void Describe(TypeBuilder<Idle>& t) { t.call("Poke", &Idle::Poke); }
};
class IdleB : public Idle {};
class IdleC : public Idle {};

void Register() {
    // Google Benchmark may enter a benchmark function several times while it settles the iteration
    // count, and each entry comes through MakeEngine. Idle stands for all three types, since they
    // are registered together.
    if (TypeRegistry::Of<Idle>()) return;
    TypeRegistry::Register<Idle, Component>("BenchIdle");
    TypeRegistry::Register<IdleB, Idle>("BenchIdleB");
    TypeRegistry::Register<IdleC, Idle>("BenchIdleC");
}

std::unique_ptr<Engine> MakeEngine() {
    Register();
    Log::SetConsoleLevel(LogLevel::Error);
    EngineConfig cfg;
    cfg.inMemoryStore = true;
    return std::make_unique<Engine>(cfg);
}
}  // namespace

static void FrameOf1000ObjectsWith3Components(benchmark::State& state) {
    auto engine = MakeEngine();
    for (int i = 0; i < 1000; ++i) {
        auto& o = World::CreateObject("o");
        o.AddComponent<Idle>();
        o.AddComponent<IdleB>();
        o.AddComponent<IdleC>();
    }
    // The first frame stays outside the timing, so one-off start work does not blur the idle cost.
    engine->RunFrame();
    for (auto _ : state) engine->RunFrame();
}
BENCHMARK(FrameOf1000ObjectsWith3Components)->Unit(benchmark::kMillisecond);

static void MessageByName(benchmark::State& state) {
    auto engine = MakeEngine();
    auto& o = World::CreateObject("o");
    o.AddComponent<Idle>();
    for (auto _ : state) World::SendMessage(o, "Poke");
}
BENCHMARK(MessageByName);

static void DirectVirtualCall(benchmark::State& state) {
    auto engine = MakeEngine();
    auto& o = World::CreateObject("o");
    Idle* idle = o.AddComponent<Idle>();
    // Hides where the pointer came from, so the compiler cannot turn the virtual call into a
    // direct one.
    benchmark::DoNotOptimize(idle);
    for (auto _ : state) {
        idle->PokeVirtual();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DirectVirtualCall);

static void FrameWith10000PendingScheduledCalls(benchmark::State& state) {
    auto engine = MakeEngine();
    auto& o = World::CreateObject("o");
    Idle* idle = o.AddComponent<Idle>();
    // Delays run from 1000 to 10999, far enough ahead for the calls to stay pending while frames
    // are timed.
    for (int i = 0; i < 10000; ++i) idle->Invoke("Poke", 1000.0f + static_cast<float>(i));
    for (auto _ : state) engine->RunFrame();
}
BENCHMARK(FrameWith10000PendingScheduledCalls)->Unit(benchmark::kMicrosecond);

static void ScheduleAndCancelAmong10000(benchmark::State& state) {
    auto engine = MakeEngine();
    auto& o = World::CreateObject("o");
    Idle* idle = o.AddComponent<Idle>();
    for (int i = 0; i < 10000; ++i) idle->Invoke("Poke", 1000.0f + static_cast<float>(i));
    auto& p = World::CreateObject("p");
    Idle* other = p.AddComponent<Idle>();
    for (auto _ : state) {
        // The first pass finds nothing to cancel; each later one removes the call the pass before
        // it scheduled, so the queue does not grow with the iterations. No frame runs in the loop,
        // so nothing comes due.
        other->CancelInvoke("Poke");
        other->Invoke("Poke", 1.0f);
    }
}
BENCHMARK(ScheduleAndCancelAmong10000)->Unit(benchmark::kMicrosecond);

static void FrameWith1000RunningTweens(benchmark::State& state) {
    auto engine = MakeEngine();
    for (int i = 0; i < 1000; ++i) {
        auto& o = World::CreateObject("t");
        TweenSettings s;
        // Long enough that the tweens are still moving in every timed frame.
        s.time = 1e6f;
        s.ease = Ease::easeInOutSine;
        Tweens::MoveTo(o, {1, 2, 3}, s);
    }
    engine->RunFrame();
    for (auto _ : state) engine->RunFrame();
    // The rate is 1000 tweens times iterations over elapsed time, then inverted to seconds per
    // tween. A 500 µs frame gives 2,000,000 tweens a second, shown as 0.5 µs each.
    state.counters["per_tween"] = benchmark::Counter(
        1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameWith1000RunningTweens)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
