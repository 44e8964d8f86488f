#include "app/Game.h"

#include <cstdio>

#include "app/GameTypes.h"
#include "engine/core/Engine.h"
#include "engine/scene/ScreenArgs.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"

namespace {
const char* kDefaultScene = "demo";

bool ApplyScreenOptions(const AppOptions& o) {
    bool ok = true;
    if (!o.screen.empty()) ok = ScreenArgs::ApplySize(o.screen) && ok;
    if (!o.safeArea.empty()) ok = ScreenArgs::ApplySafeArea(o.safeArea) && ok;
    if (o.dpi > 0) Screen::SetDpi(o.dpi);
    return ok;
}
}  // namespace

int RunGame(const AppOptions& o) {
    EngineConfig cfg;
    cfg.contentDir = o.contentDir.empty() ? TINCAN_CONTENT_DIR : o.contentDir;
    cfg.generatedDir = o.generatedDir.empty() ? TINCAN_GENERATED_DIR : o.generatedDir;
    cfg.dataDir = o.dataDir;
    cfg.headless = o.headless;
    cfg.fixedFrameSeconds = o.dt;
    cfg.seed = o.seed;
    cfg.tracePath = o.traceFile;

    RegisterAllTypes();
    Engine engine(cfg);
    if (!ApplyScreenOptions(o)) return 2;

    std::string scene = o.scene.empty() ? kDefaultScene : o.scene;
    if (!engine.LoadSceneNow(scene)) {
        Log::Error("Cannot start in scene {}", scene);
        return 1;
    }
    int frames = o.frames >= 0 ? o.frames : (o.seconds >= 0 ? -1 : 600);
    if (frames >= 0)
        engine.RunFrames(frames);
    else
        engine.RunSeconds(o.seconds);
    engine.Quit();
    return 0;
}
