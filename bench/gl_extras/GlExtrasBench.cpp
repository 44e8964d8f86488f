// Costs of the render extras that run on the CPU: baking a font atlas (once per face and
// process), laying out a score-card text, and stepping a can explosion's particles.
#include <benchmark/benchmark.h>

#include "engine/gl/particles/ParticleSimulation.h"
#include "engine/gl/text/FontLibrary.h"
#include "engine/gl/text/SdfFontAtlas.h"
#include "engine/gl/text/TextLayout.h"
#include "platform/Random.h"

namespace {
void BakeFont(benchmark::State& state) {
    const std::string path = FontLibrary::PathOf("DejaVuSans");
    for (auto _ : state) {
        auto atlas = SdfFontAtlas::Bake(path);
        benchmark::DoNotOptimize(atlas);
    }
}
BENCHMARK(BakeFont)->Unit(benchmark::kMillisecond);

void LayOutScoreText(benchmark::State& state) {
    const SdfFontAtlas* font = FontLibrary::Get("DejaVuSans");
    TextStyle style;
    style.anchor = TextAnchor::MiddleCenter;
    style.alignment = TextAlignment::Center;
    style.useGradient = true;
    const std::string text = "Level <color=#FFD000>12</color> cleared!\nCans: 14  Balls left: 2";
    for (auto _ : state) {
        TextLayoutResult r = TextLayout::Build(text, style, *font);
        benchmark::DoNotOptimize(r.quads.data());
    }
}
BENCHMARK(LayOutScoreText)->Unit(benchmark::kMicrosecond);

// One 1/60 s step of an effect holding state.range(0) live particles.
void StepParticles(benchmark::State& state) {
    Random::Seed(3);
    ParticleSimulation sim;
    sim.settings.burstCount = static_cast<int>(state.range(0));
    sim.settings.maxParticles = sim.settings.burstCount;
    sim.settings.rate = 0;
    sim.settings.lifetimeMin = sim.settings.lifetimeMax = 1e6f;
    sim.settings.gravity = Vector3(0, -9.8f, 0);
    sim.Play();
    sim.Step(0, Vector3(0), Quaternion(1, 0, 0, 0));
    for (auto _ : state) sim.Step(1.0f / 60.0f, Vector3(0), Quaternion(1, 0, 0, 0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(StepParticles)->Arg(60)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
