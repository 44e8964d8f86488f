// The interface layer's costs: laying out a canvas of 200 elements (a dialog-heavy screen), and
// one click from the pointer going down and up to the handler's message, on a canvas button
// and on a 3D collider seen by a GUI camera.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/bullet/BulletPhysics.h"
#include "engine/bullet/PhysicsTypes.h"
#include "engine/canvas/CanvasTypes.h"
#include "engine/core/Engine.h"
#include "engine/input/InputState.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/scene/SceneTypes.h"
#include "platform/AspectRatioFitter.h"
#include "platform/BoxCollider.h"
#include "platform/Canvas.h"
#include "platform/CanvasButton.h"
#include "platform/CanvasImage.h"
#include "platform/CanvasScaler.h"
#include "platform/CanvasText.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Registration.h"
#include "platform/Screen.h"
#include "platform/World.h"

namespace {
class ClickCounter : public Component {
public:
    long clicks = 0;
    void Clicked(GameObject*) { ++clicks; }
    void OnPointerRelease() override { ++clicks; }
    static void Describe(TypeBuilder<ClickCounter>& t) {
        t.call("HandleCanvasButtonClick", &ClickCounter::Clicked);
    }
};

std::unique_ptr<Engine> MakeEngine() {
    RegisterSceneTypes();
    RegisterPhysicsTypes();
    RegisterCanvasTypes();
    if (!TypeRegistry::Of<ClickCounter>())
        TypeRegistry::Register<ClickCounter, Component>("ClickCounter");
    Log::SetConsoleLevel(LogLevel::Error);
    EngineConfig cfg;
    cfg.inMemoryStore = true;
    auto engine = std::make_unique<Engine>(cfg);
    Screen::Set(1080, 2340);
    return engine;
}

RectTransform& Element(const char* name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                       Vector2 size) {
    GameObject& o = World::CreateObject(name, &parent);
    auto* rt = o.AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = size;
    return *rt;
}

// 20 rows, each a panel with an icon, a title, a caption, a star kept square by a fitter, a
// button holding a label and a badge, a value bar and its fill: 200 elements.
Canvas& BuildCanvas() {
    GameObject& ui = World::CreateObject("UI");
    auto* canvas = ui.AddComponent<Canvas>();
    ui.AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    for (int row = 0; row < 20; ++row) {
        float y = 0.05f + 0.045f * static_cast<float>(row);
        RectTransform& panel =
            Element("Row", ui.transform(), Vector2(0.05f, y), Vector2(0.95f, y), Vector2(0, 80));
        panel.gameObject().AddComponent<CanvasImage>()->cornerRadius = 20;
        Transform& p = panel.transform();
        Element("Icon", p, Vector2(0, 0.5f), Vector2(0, 0.5f), Vector2(64, 64))
            .gameObject()
            .AddComponent<CanvasImage>();
        Element("Title", p, Vector2(0.1f, 0.5f), Vector2(0.6f, 1), Vector2(0))
            .gameObject()
            .AddComponent<CanvasText>()
            ->text = "Level";
        Element("Caption", p, Vector2(0.1f, 0), Vector2(0.6f, 0.5f), Vector2(0))
            .gameObject()
            .AddComponent<CanvasText>()
            ->text = "Three stars";
        RectTransform& star = Element("Star", p, Vector2(0.55f, 0), Vector2(0.6f, 1), Vector2(0));
        star.gameObject().AddComponent<CanvasImage>();
        star.gameObject().AddComponent<AspectRatioFitter>()->aspectMode = AspectMode::FitInParent;
        RectTransform& button =
            Element("Button", p, Vector2(0.7f, 0.1f), Vector2(0.95f, 0.9f), Vector2(0));
        button.gameObject().AddComponent<CanvasImage>();
        button.gameObject().AddComponent<CanvasButton>();
        Element("Label", button.transform(), Vector2(0), Vector2(1), Vector2(0))
            .gameObject()
            .AddComponent<CanvasText>()
            ->text = "PLAY";
        Element("Badge", button.transform(), Vector2(1), Vector2(1), Vector2(24, 24))
            .gameObject()
            .AddComponent<CanvasImage>();
        RectTransform& bar =
            Element("Bar", p, Vector2(0.62f, 0.2f), Vector2(0.68f, 0.8f), Vector2(0));
        bar.gameObject().AddComponent<CanvasImage>();
        Element("Fill", bar.transform(), Vector2(0), Vector2(1), Vector2(0))
            .gameObject()
            .AddComponent<CanvasImage>()
            ->type = ImageType::Filled;
    }
    return *canvas;
}
// One press and one release per iteration through the pointer dispatcher, as two frames of
// input would bring them.
void TapRepeatedly(benchmark::State& state, const Vector2& at) {
    PointerDispatcher pointer;
    InputState& input = InputState::Get();
    std::int64_t frame = 1000;
    for (auto _ : state) {
        input.BeginFrame(++frame);
        input.PointerDown(0, at);
        pointer.DispatchPointer();
        input.BeginFrame(++frame);
        input.PointerUp(0, at);
        pointer.DispatchPointer();
    }
}
}  // namespace

static void CanvasLayout200Elements(benchmark::State& state) {
    auto engine = MakeEngine();
    Canvas& canvas = BuildCanvas();
    engine->RunFrame();
    for (auto _ : state) {
        canvas.UpdateLayout();
        benchmark::DoNotOptimize(canvas.elements().data());
    }
    state.counters["elements"] = static_cast<double>(canvas.elements().size());
}
BENCHMARK(CanvasLayout200Elements);

// One press and one release through the pointer dispatcher; the button's message reaches the
// handler at the release. The canvas is laid out again at each of the two pointer steps, as in
// a real frame.
static void ClickOnCanvasButton(benchmark::State& state) {
    auto engine = MakeEngine();
    BuildCanvas();
    auto* counter = World::CreateObject("ScreenController").AddComponent<ClickCounter>();
    engine->RunFrame();
    // The first row's button: 70..95 % across, around 5 % up.
    TapRepeatedly(state, Vector2(1080 * 0.82f, 2340 * 0.05f));
    if (counter->clicks != static_cast<long>(state.iterations()))
        state.SkipWithError("a click did not reach the handler");
}
BENCHMARK(ClickOnCanvasButton);

static void ClickOnGuiCollider(benchmark::State& state) {
    auto engine = MakeEngine();
    auto physics = std::make_unique<BulletPhysics>();
    engine->AddSubsystem(physics.get());
    GameObject& cam = World::CreateObject("GUICamera");
    cam.transform().SetPosition(Vector3(0, 0, -10));
    cam.AddComponent<Camera>()->orthographic = true;
    GameObject& button = World::CreateObject("PlayButton");
    button.AddComponent<BoxCollider>()->SetSize(Vector3(2, 1, 0.2f));
    auto* counter = button.AddComponent<ClickCounter>();
    engine->RunFrame();
    TapRepeatedly(state, Vector2(540, 1170));
    if (counter->clicks != static_cast<long>(state.iterations()))
        state.SkipWithError("a click did not reach the collider");
    engine.reset();
}
BENCHMARK(ClickOnGuiCollider);

BENCHMARK_MAIN();
