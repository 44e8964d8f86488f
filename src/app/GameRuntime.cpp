#include "app/GameRuntime.h"

#include <SDL.h>

#include <filesystem>

#include "app/AdConfig.h"
#include "app/GameTypes.h"
#include "app/GamesConfig.h"
#include "app/InstallLayout.h"
#include "app/PlayBot.h"
#include "app/StartScene.h"
#include "app/WebConfig.h"
#include "display/PlayerOptions.h"
#include "engine/ads_sim/SimulatedAdNetwork.h"
#include "engine/browser/DesktopBrowser.h"
#include "engine/bullet/BulletPhysics.h"
#include "engine/core/Engine.h"
#include "engine/core/KeptRoundFolder.h"
#include "engine/core/SceneLibrary.h"
#include "engine/core/StartupTimeline.h"
#include "engine/curl/CurlHttpClient.h"
#include "engine/device/RouteReachability.h"
#include "engine/device/SimulatedTrackingAuthorization.h"
#include "engine/games/LocalGamesService.h"
#include "engine/gl/GlRenderer.h"
#include "engine/input/FocusRouter.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TapePlayer.h"
#include "engine/openal/OpenAlAudio.h"
#include "engine/scene/ScreenArgs.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sqlite/SqliteStore.h"
#include "platform/Connectivity.h"
#include "platform/Log.h"
#include "platform/RenderSettings.h"
#include "platform/Screen.h"
#include "platform/ScreenCapture.h"
#include "platform/World.h"
#include "screens/SceneLoadNotice.h"

GameRuntime::GameRuntime(const AppOptions& o) {
    EngineConfig cfg;
    AssetDirs dirs = DefaultAssetDirs();
    cfg.contentDir = o.contentDir.empty() ? dirs.content : o.contentDir;
    cfg.generatedDir = o.generatedDir.empty() ? dirs.generated : o.generatedDir;
    cfg.dataDir = o.dataDir;
    cfg.headless = o.headless;
    cfg.fixedFrameSeconds = o.headless || !o.screenshot.empty() ? o.dt : 0;
    cfg.seed = o.seed;
    cfg.tracePath = o.traceFile;

    RegisterAllTypes();
    StartupTimeline::Mark("types");
    engine_ = std::make_unique<Engine>(cfg);
    StartupTimeline::Mark("engine and scene list");
    // A scene the game is sent to that cannot be loaded leads back to the title.
    SceneLoadNotice::Install();
    // A run asked to leave its record must be able to.
    if (!engine_->FlushTrace()) {
        Fail(kFailureExitCode);
        return;
    }

    std::string storePath =
        o.dataDir.empty() ? SqliteStore::DefaultPath() : o.dataDir + "/store.db";
    store_ = SqliteStore::Open(storePath);
    engine_->SetStore(store_.get());
    // The player's best rounds are kept beside the store.
    SetKeptRoundFolder((std::filesystem::path(storePath).parent_path() / "rounds").string());
    RenderScaleChoice renderScale = RenderScaleChoice::Auto;
    if (RenderSettings::Parse(o.renderScale, renderScale))
        RenderSettings::SetForThisRun(renderScale);
    RenderSettings::LoadFromStore();
    StartupTimeline::Mark("store");

    // A scene asked for by name must exist; the player's plain start picks its own scene.
    if (!o.scene.empty() && !SceneLibrary::Get().HasScene(o.scene)) {
        std::string names;
        for (auto& n : SceneLibrary::Get().SceneNames()) names += (names.empty() ? "" : ", ") + n;
        Log::Error("No scene \"{}\"; the scenes are: {}", o.scene, names);
        Fail(kUsageExitCode);
        return;
    }

    // The ad network answers at the start of a frame, before anything of the game runs.
    AdSimOptions adOptions;
    adOptions.seed = o.seed;
    std::string adError;
    if (!AdSimOptions::Parse(o.ads, adOptions, adError)) {
        Log::Error("{}", adError);
        Fail(kUsageExitCode);
        return;
    }
    LoadAdConfig(cfg.contentDir + "/config/ads.json");
    // Headless, each answer runs at the frame its simulated latency names, on any machine.
    adOptions.waitForWorker = o.headless;
    ads_ = std::make_unique<SimulatedAdNetwork>(adOptions);
    AdSdk::Set(ads_.get());
    engine_->AddSubsystem(ads_.get());

    // Web answers, like ad answers, run at the start of a frame.
    LoadWebConfig(cfg.contentDir + "/config/web.json", o.webBase);
    Connectivity::SimulateOffline(o.offline);
    reachability_ =
        o.headless ? RouteReachability::CheckedOnce() : std::make_unique<RouteReachability>();
    Connectivity::SetSource(reachability_.get());
    http_ = std::make_unique<CurlHttpClient>();
    // Headless runs go faster than real time: an answer runs at a driver time fixed by its
    // request, waiting for the worker when needed; in a window nothing ever waits.
    if (o.headless) http_->SetFixedTiming(kHeadlessHttpLatencySeconds);
    HttpClient::Set(http_.get());
    engine_->AddSubsystem(http_.get());
    // Headless runs (tests, bots) open nothing on the desktop; they only log what they would.
    DesktopBrowser::Launcher launcher;
    if (o.headless) launcher = [](const std::vector<std::string>&) { return true; };
    browser_ = std::make_unique<DesktopBrowser>(cfg.contentDir + "/web", launcher);
    browser_->onClosed = [] { World::Broadcast("onBrowserClosed"); };
    Browser::Set(browser_.get());

    // The desktop has no tracking status; a simulated iPhone asks, answering at a frame's start.
    if (o.devicePlatform == "ios") {
        TrackingAuthorization::Status start = TrackingAuthorization::Status::NotDetermined;
        TrackingAuthorization::Status answer = TrackingAuthorization::Status::Authorized;
        if ((!o.trackingStatus.empty() && !ParseTrackingStatus(o.trackingStatus.c_str(), start)) ||
            (!o.trackingAnswer.empty() && !ParseTrackingStatus(o.trackingAnswer.c_str(), answer))) {
            Log::Error("Unknown tracking status \"{}\" or answer \"{}\"", o.trackingStatus,
                       o.trackingAnswer);
            Fail(kUsageExitCode);
            return;
        }
        tracking_ = std::make_unique<SimulatedTrackingAuthorization>(start, answer);
        TrackingAuthorization::Set(tracking_.get());
        engine_->AddSubsystem(tracking_.get());
    }
    // The games service answers at the start of a frame too; its state lives in the store.
    games_ = std::make_unique<LocalGamesService>(
        LoadGamesCatalogue(cfg.contentDir + "/config/games.json"),
        o.gamesService == "fail-sign-in");
    GamesService::Set(games_.get());
    engine_->AddSubsystem(games_.get());

    StartupTimeline::Mark("ads, web, browser and tracking");
    physics_ = std::make_unique<BulletPhysics>();
    engine_->AddSubsystem(physics_.get());
    StartupTimeline::Mark("physics");

    // A picture needs a GL context: headless runs take it in an offscreen window.
    bool windowed = !o.headless || !o.screenshot.empty();
    if (!o.headless) {
        sdlInput_ = std::make_unique<SdlInput>();
        engine_->AddSubsystem(sdlInput_.get());
    }
    // Headless runs still need visibility (cans that leave the view score); they draw nothing.
    // A window's first scene starts decoding its textures now, while the window opens.
    renderer_ = std::make_unique<GlRenderer>();
    renderer_->SetRenderOnlyOnCapture(o.headless || !o.screenshot.empty());
    renderer_->PrefetchScene(o.scene.empty() ? kStartScene : o.scene);
    if (windowed) {
        WindowConfig wc;
        wc.offscreen = o.headless || (!o.screenshot.empty() && !SDL_getenv("DISPLAY") &&
                                      !SDL_getenv("WAYLAND_DISPLAY"));
        wc.openGlEs = o.openGlEs;
        // Open at the asked size, so the window and the screen the game believes agree.
        if (!o.screen.empty()) ScreenArgs::ParseSize(o.screen, wc.width, wc.height);
        // The cameras draw straight into the window where their picture is its size: always on
        // "full", and on "auto" where even a software rasteriser's budget covers the window. A
        // larger window is drawn smaller and scaled up there, and its depth buffer would only
        // take memory (10 MB at 1080x2340).
        wc.depthBuffer =
            RenderSettings::renderScale() == RenderScaleChoice::Full ||
            static_cast<double>(wc.width) * wc.height <= RenderScale::kSoftwarePixelBudget;
        window_ = std::make_unique<SdlWindow>(*engine_, wc);
        if (!window_->Open()) {
            Fail(kFailureExitCode);
            return;
        }
        if (sdlInput_)
            window_->AddListener([this](const SDL_Event& e) { sdlInput_->HandleEvent(e); });
        // The window's own full-screen key changes the player's setting as the options do.
        window_->AddListener([](const SDL_Event& e) {
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
                PlayerOptions::RememberFullScreen(Screen::fullScreen());
        });
        PlayerOptions::ApplyFullScreen();
        engine_->AddSubsystem(window_.get());
    }
    if (!o.inputFile.empty() || o.headless || o.autoplay) {
        scripted_ = std::make_unique<ScriptedInput>();
        // Without its input the run would not be the one asked for.
        if (!o.inputFile.empty() && !scripted_->LoadFile(o.inputFile)) {
            Fail(kFailureExitCode);
            return;
        }
        engine_->AddSubsystem(scripted_.get());
    }
    if (o.autoplay) {
        bot_ = std::make_unique<PlayBot>(
            *engine_, *scripted_, o.botSeed >= 0 ? static_cast<std::uint64_t>(o.botSeed) : o.seed,
            o.keys);
        engine_->AddSubsystem(bot_.get());
    }
    // A demo's tape reaches the input after the devices and the scripts have.
    tapes_ = std::make_unique<TapePlayer>();
    engine_->AddSubsystem(tapes_.get());
    pointer_ = std::make_unique<PointerDispatcher>();
    engine_->AddSubsystem(pointer_.get());
    focus_ = std::make_unique<FocusRouter>();
    engine_->AddSubsystem(focus_.get());

    StartupTimeline::Mark("input");
    audio_ = std::make_unique<OpenAlAudio>(o.headless || !o.screenshot.empty() ? AudioMode::Silent
                                                                               : AudioMode::Device);
    engine_->AddSubsystem(audio_.get());
    StartupTimeline::Mark("audio device");

    engine_->AddSubsystem(renderer_.get());
    // A window a player watches lowers the picture's pixels while its frames run late. Runs at
    // a fixed frame duration (headless, captures) keep the scale they start with, so their
    // pictures do not depend on how busy the machine was.
    if (window_ && !o.headless && o.screenshot.empty())
        window_->onFrameShown = [r = renderer_.get()](double busy, double period) {
            r->renderScale().ReportFrame(busy, period);
        };
    // Game code (the screenshot key) asks for pictures without knowing the renderer.
    ScreenCapture::SetHandler(
        [r = renderer_.get()](const std::string& path) { r->RequestCapture(path); });
    StartupTimeline::Mark("renderer");
}

GameRuntime::~GameRuntime() {
    // The engine's teardown destroys objects whose components still talk to the backends.
    engine_.reset();
    AdSdk::Set(nullptr);
    ads_.reset();
    HttpClient::Set(nullptr);
    http_.reset();
    Browser::Set(nullptr);
    browser_.reset();
    TrackingAuthorization::Set(nullptr);
    tracking_.reset();
    if (Connectivity::source() == reachability_.get()) Connectivity::SetSource(nullptr);
    reachability_.reset();
    GamesService::Set(nullptr);
    games_.reset();
    bot_.reset();
    ScreenCapture::SetHandler(nullptr);
    if (window_) window_->onFrameShown = nullptr;
    renderer_.reset();
    window_.reset();
}
