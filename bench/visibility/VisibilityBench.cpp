// The visibility pass alone: 1,000 mesh renderers against 3 cameras, no GL involved.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/gl/RenderTypes.h"
#include "engine/gl/RendererVisibility.h"
#include "engine/scene/SceneTypes.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/World.h"

// Only Update is timed. Nothing moves between iterations, so each pass works on the same scene.
static void VisibilityOf1000RenderersAnd3Cameras(benchmark::State& state) {
    RegisterSceneTypes();
    RegisterRenderTypes();
    Log::SetConsoleLevel(LogLevel::Error);
    EngineConfig cfg;
    cfg.inMemoryStore = true;
    Engine engine(cfg);
    for (int i = 0; i < 3; ++i) {
        auto& cam = World::CreateObject("Camera " + std::to_string(i));
        auto* c = cam.AddComponent<Camera>();
        // Cameras 0 and 1 are perspective and camera 2 orthographic, so both projections are
        // covered from one position.
        c->orthographic = i == 2;
        c->depth = static_cast<float>(i);
        cam.transform().SetPosition({0, 2, -5});
    }
    // A grid of cans, some in front of the cameras and some behind them.
    for (int i = 0; i < 1000; ++i) {
        auto& o = World::CreateObject("can");
        o.AddComponent<MeshRenderer>()->SetMesh("cylinder");
        // Forty columns, five rows and five layers in depth, at z = -8, -2, 4, 10 and 16. Can 567
        // lands at x = -13, y = 4, z = 4.
        o.transform().SetPosition({static_cast<float>(i % 40) - 20.0f,
                                   static_cast<float>(i / 40 % 5),
                                   static_cast<float>(i / 200) * 6.0f - 8.0f});
    }
    // One full frame runs first, so work the new objects cause on it stays out of the timing.
    engine.RunFrame();
    RendererVisibility pass;
    for (auto _ : state) pass.Update();
}
BENCHMARK(VisibilityOf1000RenderersAnd3Cameras)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
