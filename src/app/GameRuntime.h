#pragma once
// Owns the engine and its backends for one run of the game, in the order they must be made and
// torn down: the store first, then the engine, then the backends that need its world. The
// engine goes before the backends, since destroying its objects still calls into them.
#include <memory>

#include "app/AppOptions.h"

class Engine;
class KeyValueStore;
class BulletPhysics;
class ScriptedInput;
class TapePlayer;
class SdlInput;
class PointerDispatcher;
class FocusRouter;
class OpenAlAudio;
class SdlWindow;
class GlRenderer;
class PlayBot;
class SimulatedAdNetwork;
class CurlHttpClient;
class LocalGamesService;
class DesktopBrowser;
class SimulatedTrackingAuthorization;
class RouteReachability;

class GameRuntime {
public:
    /// Headless runs: how long every web answer takes, on the driver's clock.
    static constexpr double kHeadlessHttpLatencySeconds = 0.1;

    explicit GameRuntime(const AppOptions& options);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    /// False when the run cannot start as asked (the reason is logged); exitCode() says how.
    bool ok() const { return exitCode_ == 0; }
    int exitCode() const { return exitCode_; }
    Engine& engine() { return *engine_; }
    ScriptedInput* scriptedInput() { return scripted_.get(); }
    GlRenderer* renderer() { return renderer_.get(); }
    SdlWindow* window() { return window_.get(); }
    PlayBot* bot() { return bot_.get(); }
    SimulatedAdNetwork* ads() { return ads_.get(); }
    CurlHttpClient* http() { return http_.get(); }
    /// The simulated iPhone's tracking authorisation (--device-platform ios), else null.
    SimulatedTrackingAuthorization* tracking() { return tracking_.get(); }

private:
    void Fail(int exitCode) { exitCode_ = exitCode; }

    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<BulletPhysics> physics_;
    std::unique_ptr<ScriptedInput> scripted_;
    std::unique_ptr<TapePlayer> tapes_;
    std::unique_ptr<SdlInput> sdlInput_;
    std::unique_ptr<PointerDispatcher> pointer_;
    std::unique_ptr<FocusRouter> focus_;
    std::unique_ptr<OpenAlAudio> audio_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<PlayBot> bot_;
    std::unique_ptr<SimulatedAdNetwork> ads_;
    std::unique_ptr<CurlHttpClient> http_;
    std::unique_ptr<DesktopBrowser> browser_;
    std::unique_ptr<SimulatedTrackingAuthorization> tracking_;
    std::unique_ptr<RouteReachability> reachability_;
    std::unique_ptr<LocalGamesService> games_;
    std::unique_ptr<Engine> engine_;
    int exitCode_ = 0;
};
