#pragma once
// The engine: owns the world, the clocks, the schedulers, the store and the subsystems, and runs
// the frame in its fixed order. The headless driver, the window loop and the tests all drive it.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineConfig.h"
#include "engine/core/EngineSubsystem.h"

class KeyValueStore;
class WorldState;

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine that is running (the last one constructed and not yet destroyed).
    static Engine* Current();

    /// Adds a subsystem (not owned); hooks run in the order subsystems were added.
    void AddSubsystem(EngineSubsystem* subsystem);
    void RemoveSubsystem(EngineSubsystem* subsystem);
    const std::vector<EngineSubsystem*>& subsystems() const { return subsystems_; }

    /// Uses store for the game's saved state (not owned); an in-memory store until then.
    void SetStore(KeyValueStore* store);

    /// Runs one frame of dt real seconds (dt < 0: the configured fixed frame duration, or the
    /// measured time since the last frame when none is configured).
    void RunFrame(double dt = -1);
    void RunFrames(int count, double dt = -1);
    /// Runs frames until seconds of real time have passed.
    void RunSeconds(double seconds, double dt = -1);

    /// Loads a scene by name now (not at the end of a frame); false when it cannot be loaded.
    bool LoadSceneNow(std::string_view name);
    /// Loads a scene from JSON text now; sceneName names it in log lines and for the scene name.
    bool LoadSceneFromJson(std::string_view json, std::string_view sceneName);

    /// Pauses the app while something covers it (a full-screen ad), or resumes it. The change
    /// takes effect after the next frame's platform events: the components lose the focus and
    /// go to the background (in that order; on resume the reverse), and while paused a frame
    /// runs only the platform events, the real clock, the subsystems' paused step and the
    /// drawing. Game time, physics, frame steps, scheduled calls, routines, tweens and scene
    /// changes all wait. A pause and a resume asked for within one frame are both delivered.
    void PauseApp(bool paused);
    bool appPaused() const { return appPaused_; }

    /// Tells every component the app went to (true) or came back from the background.
    void SendBackground(bool paused);
    void SendFocus(bool focused);
    /// Runs the quit steps and flushes the store.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    /// Ends the run after this frame; a code other than 0 says it failed (the program's exit
    /// code).
    void RequestQuit(int exitCode = 0) {
        quitRequested_ = true;
        if (exitCode != 0) quitExitCode_ = exitCode;
    }
    int quitExitCode() const { return quitExitCode_; }
    /// Pushes the trace file (when one was asked for) to disk; false when it could not be
    /// opened or a line of it could not be written, which the log has said once.
    bool FlushTrace();

    const EngineConfig& config() const { return config_; }
    WorldState& world() { return *world_; }

private:
    EngineConfig config_;
    std::unique_ptr<WorldState> world_;
    std::vector<EngineSubsystem*> subsystems_;
    bool quitRequested_ = false;
    int quitExitCode_ = 0;
    bool appPaused_ = false;
    std::vector<bool> appPauseRequests_;
    std::optional<std::chrono::steady_clock::time_point> lastFrameStart_;
    double frameCarry_ = 0;  // measured time not yet given to a frame (may be below 0)

    double MeasureFrame();
    /// Carries out the pauses and resumes asked for since the last frame.
    void ApplyAppPauses();
};
