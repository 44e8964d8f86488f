#include "app/GameRuntime.h"

#include <SDL.h>

#include "app/GameTypes.h"
#include "app/PlayBot.h"
#include "engine/bullet/BulletPhysics.h"
#include "engine/core/Engine.h"
#include "engine/gl/GlRenderer.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/input/ScriptedInput.h"
#include "engine/openal/OpenAlAudio.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sqlite/SqliteStore.h"
#include "platform/Log.h"

GameRuntime::GameRuntime(const AppOptions& o) {
    EngineConfig cfg;
    cfg.contentDir = o.contentDir.empty() ? TINCAN_CONTENT_DIR : o.contentDir;
    cfg.generatedDir = o.generatedDir.empty() ? TINCAN_GENERATED_DIR : o.generatedDir;
    cfg.dataDir = o.dataDir;
    cfg.headless = o.headless;
    cfg.fixedFrameSeconds = o.headless || !o.screenshot.empty() ? o.dt : 0;
    cfg.seed = o.seed;
    cfg.tracePath = o.traceFile;

    RegisterAllTypes();
    engine_ = std::make_unique<Engine>(cfg);

    std::string storePath =
        o.dataDir.empty() ? SqliteStore::DefaultPath() : o.dataDir + "/store.db";
    store_ = SqliteStore::Open(storePath);
    engine_->SetStore(store_.get());

    physics_ = std::make_unique<BulletPhysics>();
    engine_->AddSubsystem(physics_.get());

    bool windowed = !o.headless;
    if (windowed) {
        sdlInput_ = std::make_unique<SdlInput>();
        engine_->AddSubsystem(sdlInput_.get());
        WindowConfig wc;
        wc.offscreen =
            !o.screenshot.empty() && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY");
        window_ = std::make_unique<SdlWindow>(*engine_, wc);
        if (!window_->Open()) {
            ok_ = false;
            return;
        }
        window_->AddListener([this](const SDL_Event& e) { sdlInput_->HandleEvent(e); });
        engine_->AddSubsystem(window_.get());
    }
    if (!o.inputFile.empty() || o.headless || o.autoplay) {
        scripted_ = std::make_unique<ScriptedInput>();
        if (!o.inputFile.empty()) scripted_->LoadFile(o.inputFile);
        engine_->AddSubsystem(scripted_.get());
    }
    if (o.autoplay) {
        bot_ = std::make_unique<PlayBot>(*engine_, *scripted_);
        engine_->AddSubsystem(bot_.get());
    }
    pointer_ = std::make_unique<PointerDispatcher>();
    engine_->AddSubsystem(pointer_.get());

    audio_ = std::make_unique<OpenAlAudio>(o.headless || !o.screenshot.empty() ? AudioMode::Silent
                                                                               : AudioMode::Device);
    engine_->AddSubsystem(audio_.get());

    // Headless runs still need visibility (cans that leave the view score); they draw nothing.
    renderer_ = std::make_unique<GlRenderer>();
    renderer_->SetRenderOnlyOnCapture(o.headless || !o.screenshot.empty());
    engine_->AddSubsystem(renderer_.get());
}

GameRuntime::~GameRuntime() {
    // The engine's teardown destroys objects whose components still talk to the backends.
    engine_.reset();
    bot_.reset();
    renderer_.reset();
    window_.reset();
}
