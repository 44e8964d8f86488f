// Frame time of level-like scenes at 540x960 through the offscreen driver (Mesa's software
// rasteriser on a machine without a GPU): sky, floor, wall, boards, cans in stacks of ten,
// a sun with shadows and an orthographic GUI camera on top (with text when the text renderer
// is built).
//   bench_render [--png=DIR] [benchmark flags]   (--png writes one capture per scene)
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/RenderTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/sdl/SdlWindow.h"
#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/World.h"
#ifdef TINCAN_BENCH_TEXT
#include "engine/gl/RenderExtrasTypes.h"
#include "platform/TextMesh.h"
#endif

namespace {
std::string gPngDir;

// The generated texture of that name when the asset generator has made it, else none.
TextureAsset IfGenerated(const std::string& name) {
    bool made = std::filesystem::exists(Assets::GeneratedPath("textures/" + name + ".png"));
    return made ? TextureAsset{name} : TextureAsset{};
}
constexpr int kUiLayer = 5;

MeshRenderer& Box(const char* name, const char* mesh, Vector3 pos, Vector3 scale, Color color,
                  int layer = 0) {
    GameObject& o = World::CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(pos);
    o.transform().SetLocalScale(scale);
    auto* r = o.AddComponent<MeshRenderer>();
    r->SetMesh(mesh);
    r->SetColor(color);
    return *r;
}

// Stacks of ten cans (rows of 4, 3, 2, 1) on boards, three to a row of boards.
void BuildLevel(int stacks) {
    int rows = (stacks + 2) / 3;
    float back = 1.5f * static_cast<float>(rows - 1);
    GameObject& cam = World::CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition(Vector3(0, 2.2f + 0.6f * rows, -6.5f - 1.2f * rows));
    cam.transform().SetEulerAngles(Vector3(12 + 2.0f * rows, 0, 0));
    auto* c = cam.AddComponent<Camera>();
    c->cullingMask = ~(1 << kUiLayer);
    c->clearFlags = CameraClear::Skybox;

    GameObject& sun = World::CreateObject("Sun");
    sun.transform().SetEulerAngles(Vector3(50, -35, 0));
    auto* light = sun.AddComponent<Light>();
    light->color = Color(1, 0.96f, 0.88f, 1);
    GameObject& sky = World::CreateObject("Ambient");
    auto* ambient = sky.AddComponent<Light>();
    ambient->type = LightType::Ambient;
    ambient->color = Color(0.42f, 0.46f, 0.55f, 1);

    // Floor and wall receive shadows but cast none, so the shadow map covers the play field.
    Box("Floor", "plane", Vector3(0, 0, back / 2), Vector3(5, 1, 5), Color(0.55f, 0.7f, 0.45f, 1))
        .castShadows = false;
    Box("Wall", "cube", Vector3(0, 3, 10 + back), Vector3(30, 6, 0.5f),
        Color(0.85f, 0.78f, 0.65f, 1))
        .castShadows = false;
    const Color palette[] = {{0.9f, 0.2f, 0.15f, 1},
                             {0.95f, 0.75f, 0.1f, 1},
                             {0.2f, 0.45f, 0.9f, 1},
                             {0.3f, 0.75f, 0.35f, 1}};
    for (int s = 0; s < stacks; ++s) {
        float x = 2.4f * static_cast<float>(s % 3 - 1);
        float z = 1.5f * static_cast<float>(s / 3);
        float boardTop = 1.0f;
        Box("Board", "cube", Vector3(x, boardTop - 0.05f, z), Vector3(2.0f, 0.1f, 0.7f),
            Color(0.55f, 0.35f, 0.2f, 1));
        Box("Leg", "cube", Vector3(x, (boardTop - 0.1f) / 2, z),
            Vector3(0.15f, boardTop - 0.1f, 0.15f), Color(0.45f, 0.3f, 0.18f, 1));
        int can = 0;
        for (int row = 0; row < 4; ++row)
            for (int i = 0; i < 4 - row; ++i, ++can) {
                Vector3 pos(x + (static_cast<float>(i) - (3 - row) * 0.5f) * 0.42f,
                            boardTop + 0.2f + 0.4f * row, z);
                MeshRenderer& r = Box("Can", "cylinder", pos, Vector3(0.36f, 0.2f, 0.36f),
                                      palette[(s + row) % 4]);
                r.material().SetFloat("_Specular", 0.6f);
                r.material().mainTexture =
                    IfGenerated("can_label_" + std::to_string(1 + (s + row) % 4));
                if (!r.material().mainTexture.empty()) r.SetColor(Color(1, 1, 1, 1));
                r.gameObject().SetTag("Can");
            }
    }
    Box("Ball", "sphere", Vector3(0, 0.9f, -3.5f), Vector3(0.35f), Color(0.95f, 0.95f, 0.95f, 1));

    // The GUI: a score card and three stars over the world.
    GameObject& ui = World::CreateObject("OrthoCamera");
    ui.transform().SetPosition(Vector3(1000, 0, -10));
    auto* uiCam = ui.AddComponent<Camera>();
    uiCam->orthographic = true;
    uiCam->orthographicSize = 8;
    uiCam->depth = 1;
    uiCam->clearFlags = CameraClear::DepthOnly;
    uiCam->cullingMask = 1 << kUiLayer;
    MeshRenderer& card = Box("ScoreCard", "quad", Vector3(1000, 6.6f, 0), Vector3(8, 2, 1),
                             Color(0.1f, 0.12f, 0.2f, 0.6f), kUiLayer);
    card.material().transparent = true;
    card.material().unlit = true;
    for (int i = 0; i < 3; ++i) {
        MeshRenderer& star = Box("Star", "quad", Vector3(998.2f + 1.8f * i, 6.6f, -0.1f),
                                 Vector3(1.2f), Color(1, 0.85f, 0.1f, 1), kUiLayer);
        star.material().unlit = true;
        star.transform().SetEulerAngles(Vector3(0, 0, 45));
    }
#ifdef TINCAN_BENCH_TEXT
    const char* lines[] = {"Score 12", "Balls left 3"};
    for (int i = 0; i < 2; ++i) {
        GameObject& o = World::CreateObject("ScoreText");
        o.SetLayer(kUiLayer);
        o.transform().SetPosition(Vector3(1000, -5.5f - 1.2f * i, -0.2f));
        auto* t = o.AddComponent<TextMesh>();
        t->text = lines[i];
        t->anchor = TextAnchor::MiddleCenter;
        t->alignment = TextAlignment::Center;
        t->SetColor(Color(1, 1, 1, 1));
    }
#endif
}

void RenderScene(benchmark::State& state, int stacks, const char* name) {
    const int shadowMapSize = static_cast<int>(state.range(0));
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RegisterSceneTypes();
    RegisterRenderTypes();
#ifdef TINCAN_BENCH_TEXT
    RegisterRenderExtrasTypes();
#endif
    EngineConfig cfg;
    cfg.headless = true;
    cfg.inMemoryStore = true;
    cfg.generatedDir = TINCAN_GENERATED_DIR;
    Engine engine(cfg);
    SdlWindow window(engine, WindowConfig{});
    if (!window.Open()) {
        state.SkipWithError("no GL context");
        return;
    }
    auto renderer = std::make_unique<GlRenderer>();
    renderer->SetShadowMapSize(shadowMapSize);
    engine.AddSubsystem(&window);
    engine.AddSubsystem(renderer.get());
    BuildLevel(stacks);
    engine.RunFrames(3);  // shaders, meshes and buffers made before timing
    if (!gPngDir.empty() && shadowMapSize == 2048)
        renderer->RequestCapture(gPngDir + "/" + name + ".png");
    engine.RunFrame();
    for (auto _ : state) {
        engine.RunFrame();
        glFinish();  // the software rasteriser works behind the calls; count its work too
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer->stats().drawCalls;
    state.counters["instances"] = renderer->stats().instances;
    state.counters["cans"] = stacks * 10;
    renderer.reset();
}

void BM_ThreeStackLevel(benchmark::State& state) {
    RenderScene(state, 3, "three_stacks");
}
void BM_TwoHundredCans(benchmark::State& state) {
    RenderScene(state, 20, "two_hundred_cans");
}
// The argument is the shadow map size: the default 2048 and a cheaper 1024.
BENCHMARK(BM_ThreeStackLevel)
    ->Arg(2048)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK(BM_TwoHundredCans)
    ->Arg(2048)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
}  // namespace

int main(int argc, char** argv) {
    // Our own flag first; the rest belongs to Google Benchmark.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--png=", 6) == 0)
            gPngDir = argv[i] + 6;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
