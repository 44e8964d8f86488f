#include "app/Game.h"

#include "app/GameRuntime.h"
#include "engine/core/Engine.h"
#include "engine/gl/GlRenderer.h"
#include "engine/scene/ScreenArgs.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"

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
    GameRuntime runtime(o);
    if (!runtime.ok()) return 1;
    Engine& engine = runtime.engine();
    if (!ApplyScreenOptions(o)) return 2;

    std::string scene = o.scene.empty() ? kDefaultScene : o.scene;
    if (!engine.LoadSceneNow(scene)) {
        Log::Error("Cannot start in scene {}", scene);
        return 1;
    }
    if (!o.screenshot.empty()) {
        // Frames run at the fixed duration up to the one that is captured.
        engine.RunFrames(o.atFrame - 1);
        runtime.renderer()->RequestCapture(o.screenshot);
        engine.RunFrame();
        engine.Quit();
        return 0;
    }
    if (o.headless) {
        int frames = o.frames >= 0 ? o.frames : (o.seconds >= 0 ? -1 : 600);
        if (frames >= 0)
            engine.RunFrames(frames);
        else
            engine.RunSeconds(o.seconds);
    } else {
        while (!engine.quitRequested()) engine.RunFrame(-1);
    }
    engine.Quit();
    return 0;
}
