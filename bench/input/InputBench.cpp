// Camera and input costs game code pays every frame: finding the main camera among many
// objects, converting points, and reading named axes and buttons.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/input/InputState.h"
#include "engine/scene/SceneTypes.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace {
// Creates the plain objects first and the two cameras after them, so an argument of 100 gives 102
// objects. The caller must hold the returned engine for as long as it uses the objects or a Camera
// pointer.
std::unique_ptr<Engine> MakeEngine(int objects) {
    RegisterSceneTypes();
    Log::SetConsoleLevel(LogLevel::Error);
    EngineConfig cfg;
    cfg.inMemoryStore = true;
    auto engine = std::make_unique<Engine>(cfg);
    for (int i = 0; i < objects; ++i) World::CreateObject("o");
    auto& gui = World::CreateObject("GuiCamera");
    gui.AddComponent<Camera>()->depth = 1;
    auto& main = World::CreateObject("Main Camera");
    // The tag sets this camera apart from GuiCamera, which has none and a depth of 1.
    main.SetTag("MainCamera");
    main.transform().SetPosition(Vector3(0, 2, -10));
    main.AddComponent<Camera>();
    return engine;
}
}  // namespace

static void MainCameraAmongObjects(benchmark::State& state) {
    auto engine = MakeEngine(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Camera::main());
}
BENCHMARK(MainCameraAmongObjects)->Arg(100)->Arg(1000);

static void AllCamerasAmongObjects(benchmark::State& state) {
    auto engine = MakeEngine(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Camera::allCameras());
}
BENCHMARK(AllCamerasAmongObjects)->Arg(100)->Arg(1000);

static void ScreenToWorldAndBack(benchmark::State& state) {
    auto engine = MakeEngine(0);
    // With zero plain objects MakeEngine still adds both cameras, so there is a main one to find.
    Camera* cam = Camera::main();
    Vector3 p(270, 480, 10);
    for (auto _ : state) {
        // Each pass starts from the point the last one produced, so the conversions form a chain
        // that cannot be moved out of the loop. Any rounding error carries on into the next pass.
        p = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p));
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(ScreenToWorldAndBack);

static void ScreenPointToRay(benchmark::State& state) {
    auto engine = MakeEngine(0);
    Camera* cam = Camera::main();
    for (auto _ : state) benchmark::DoNotOptimize(cam->ScreenPointToRay(Vector2(100, 700)));
}
BENCHMARK(ScreenPointToRay);

static void NamedAxesAndButtons(benchmark::State& state) {
    auto engine = MakeEngine(0);
    for (auto _ : state) {
        // No input is fed in, so this times the lookup by name with everything at rest. Adding the
        // axes keeps both results in use.
        benchmark::DoNotOptimize(Input::GetAxis("Horizontal") + Input::GetAxis("Vertical"));
        benchmark::DoNotOptimize(Input::GetButtonDown("BButton"));
    }
}
BENCHMARK(NamedAxesAndButtons);

// N distinct fingers down in one frame, then each moved once: the time per touch should not
// grow with N.
static void DistinctTouchBegins(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // This benchmark makes no engine, so it sets the log level that MakeEngine would otherwise
    // set.
    Log::SetConsoleLevel(LogLevel::Error);
    std::int64_t frame = 0;
    for (auto _ : state) {
        // No finger is ever lifted here, so without the reset the next pass would begin touches
        // that are already down. The reset is inside the timed loop and counts towards the result.
        InputState::Reset();
        InputState& input = InputState::Get();
        // The frame number keeps rising across resets, so no two passes of a run share one.
        input.BeginFrame(++frame);
        // Fingers differ by id, not by place: x wraps at 1000, so finger 1234 lands at x 234, as
        // finger 234 does.
        for (int finger = 0; finger < count; ++finger)
            input.TouchBegin(finger, Vector2(static_cast<float>(finger % 1000), 0));
        // Moves start once all fingers are down, so each must be matched among the full count. A
        // linear search would show here: a million fingers would take about half a million million
        // comparisons.
        for (int finger = 0; finger < count; ++finger) input.TouchMove(finger, Vector2(1, 1));
        benchmark::DoNotOptimize(input.touches().data());
    }
    // One item is a finger's begin and move together, so 10 passes of 1000 fingers make 10,000
    // items. Items per second should stay level from 1000 to 1,000,000 fingers; a steep fall means
    // the cost per touch grows.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(DistinctTouchBegins)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
