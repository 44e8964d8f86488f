#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/KeptRoundFolder.h"
#include "engine/core/SceneFlow.h"
#include "engine/core/SceneLibrary.h"
#include "engine/core/TraceFile.h"
#include "engine/core/TweenRunner.h"
#include "engine/core/WorldState.h"
#include "platform/Assets.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/StaticReset.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/TypeRegistry.h"

namespace {
Engine* gEngine = nullptr;
std::unique_ptr<TraceFile> gTraceFile;
// A frame at 60 Hz and the round's time scale owes one or two steps, one at 15 Hz five.
constexpr int kMaxPhysicsStepsPerFrame = 8;
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    gEngine = this;
    Clock::Reset();
    SceneFlow::Get().Reset();
    TweenRunner::Clear();
    SceneLibrary::Get().Clear();
    world_ = std::make_unique<WorldState>();
    WorldState::SetCurrent(world_.get());
    RegisterCoreTypes();
    Assets::SetDirs(config_.contentDir, config_.generatedDir);
    SceneLibrary::Get().Scan(config_.contentDir);
    Random::Seed(config_.seed);
    SetKeptRoundFolder("");
    Store::SetInstance(nullptr);
    // Game statics start from their program-start values with every engine.
    StaticReset::ResetAll();
    if (!config_.tracePath.empty()) gTraceFile = std::make_unique<TraceFile>(config_.tracePath);
}

Engine::~Engine() {
    for (auto* s : subsystems_) s->SceneUnloading();
    world_->DestroyAll();
    for (auto it = subsystems_.rbegin(); it != subsystems_.rend(); ++it) (*it)->Shutdown();
    Store::Instance().Flush();
    Store::SetInstance(nullptr);
    WorldState::SetCurrent(nullptr);
    world_.reset();
    gTraceFile.reset();
    if (gEngine == this) gEngine = nullptr;
}

bool Engine::FlushTrace() {
    return !gTraceFile || gTraceFile->Finish();
}

Engine* Engine::Current() {
    return gEngine;
}

void Engine::AddSubsystem(EngineSubsystem* s) {
    if (s && std::find(subsystems_.begin(), subsystems_.end(), s) == subsystems_.end())
        subsystems_.push_back(s);
}

void Engine::RemoveSubsystem(EngineSubsystem* s) {
    std::erase(subsystems_, s);
}

void Engine::SetStore(KeyValueStore* store) {
    Store::SetInstance(store);
}

void Engine::RunFrame(double dt) {
    if (dt < 0) dt = config_.fixedFrameSeconds > 0 ? config_.fixedFrameSeconds : MeasureFrame();
    for (auto* s : subsystems_) s->FrameSeconds(dt);
    if (!(dt >= 0)) dt = 0;
    Clock& c = Clock::Get();
    WorldState& w = *world_;

    // The frame number is this frame's from its first step on, so input applied in step 1 is
    // stamped with the frame that sees it.
    c.frameCount += 1;

    // 1. Platform events.
    for (auto* s : subsystems_) s->PollEvents();
    ApplyAppPauses();

    // 2. Clocks.
    c.unscaledDeltaTime = static_cast<float>(dt);
    c.realTime += dt;
    if (appPaused_) {
        // The game stands still under the cover; only the cover runs, and the frame is drawn.
        c.deltaTime = 0;
        for (auto* s : subsystems_) s->WhileAppPaused();
        for (auto* s : subsystems_) s->Render();
        for (auto* s : subsystems_) s->EndFrame();
        Store::Instance().Flush();
        return;
    }
    double capped = std::min(dt, static_cast<double>(Time::maximumDeltaTime));
    c.deltaTime = static_cast<float>(capped * c.timeScale);
    c.gameTime += c.deltaTime;

    // 3. Start steps, also of components created during this pass.
    w.RunStartPass();

    // 4. Physics steps due on the game clock, at most kMaxPhysicsStepsPerFrame of them: a
    // window whose frame came late would otherwise owe more steps, which make the next frame
    // later still. What is left over is let go, and the world runs slower until frames keep up.
    c.physicsAccumulator += c.deltaTime;
    const double step = Time::fixedDeltaTime;
    for (int steps = 0; c.physicsAccumulator >= step - 1e-9; ++steps) {
        if (steps == kMaxPhysicsStepsPerFrame) {
            c.physicsAccumulator = std::fmod(c.physicsAccumulator, step);
            break;
        }
        c.physicsAccumulator -= step;
        w.RunStep(kStepPhysics);
        for (auto* s : subsystems_) s->StepPhysics(Time::fixedDeltaTime);
    }

    // 5. Pointer steps on objects, then the keys to the front dialog or the screen.
    for (auto* s : subsystems_) s->DispatchPointer();
    for (auto* s : subsystems_) s->RouteKeys();

    // 6. Frame steps.
    w.RunStep(kStepFrame);

    // 7. Scheduled calls and routines that are due.
    w.scheduler().RunDueCalls(c.gameTime);
    w.scheduler().RunRoutines(c.gameTime, c.realTime);

    // 8. Tweens.
    TweenRunner::AdvanceAll(c.deltaTime, dt);

    // 9. Late frame steps.
    w.RunStep(kStepLateFrame);

    // 10 and 11. Visibility, then drawing.
    for (auto* s : subsystems_) s->UpdateVisibility();
    for (auto* s : subsystems_) s->Render();

    // 12. End of frame: destructions, scene changes, background loads, the store's commit.
    for (auto* s : subsystems_) s->EndFrame();
    w.EndOfFrame(c.gameTime);
    SceneFlow::Get().EndOfFrame();
    w.EndOfFrame(c.gameTime);
    Store::Instance().Flush();
}

void Engine::PauseApp(bool paused) {
    appPauseRequests_.push_back(paused);
}

void Engine::ApplyAppPauses() {
    // Swapped out first: a component told of the pause may ask again, for the next frame.
    std::vector<bool> requests;
    requests.swap(appPauseRequests_);
    for (bool paused : requests) {
        if (paused == appPaused_) continue;
        appPaused_ = paused;
        Trace::Event(paused ? "app paused" : "app resumed", {});
        for (auto* s : subsystems_) s->AppPaused(paused);
        if (paused) {
            SendFocus(false);
            SendBackground(true);
        } else {
            SendBackground(false);
            SendFocus(true);
        }
    }
}

double Engine::MeasureFrame() {
    // A window's frames advance the clocks by whole sixtieths of a second: what a frame lasted,
    // rounded, with what the rounding left over carried to the next, so the clocks keep time
    // with the wall. A round is then its input and a short list of frame lengths (at 60 Hz all
    // of them 1/60), which plays back exactly. The first frame counts as a nominal 1/60 s.
    auto now = std::chrono::steady_clock::now();
    double measured = lastFrameStart_
                          ? std::chrono::duration<double>(now - *lastFrameStart_).count()
                          : 1.0 / 60.0;
    lastFrameStart_ = now;
    frameCarry_ += measured;
    double sixtieths = std::round(frameCarry_ * 60.0);
    frameCarry_ -= sixtieths / 60.0;
    return sixtieths / 60.0;
}

void Engine::RunFrames(int count, double dt) {
    for (int i = 0; i < count && !quitRequested_; ++i) RunFrame(dt);
}

void Engine::RunSeconds(double seconds, double dt) {
    double end = Clock::Get().realTime + seconds - 1e-9;
    if (dt == 0) dt = -1;  // frames of no length would never get there
    while (Clock::Get().realTime < end && !quitRequested_) RunFrame(dt);
}

bool Engine::LoadSceneNow(std::string_view name) {
    const bool hadScene = !SceneFlow::Get().activeScene.empty();
    bool ok = SceneFlow::Get().LoadNow(std::string(name));
    if (!ok && hadScene) Log::Error("Scene {} cannot be loaded; the current scene stays", name);
    world_->EndOfFrame(Clock::Get().gameTime);
    return ok;
}

bool Engine::LoadSceneFromJson(std::string_view json, std::string_view sceneName) {
    bool ok = SceneFlow::Get().LoadFromText(std::string(json), std::string(sceneName),
                                            std::string(sceneName) + " (inline scene)");
    world_->EndOfFrame(Clock::Get().gameTime);
    return ok;
}

namespace {
template <typename F>
void ForEachComponent(WorldState& w, F f) {
    for (auto* o : w.LiveObjects()) {
        if (!o->activeInHierarchy()) continue;
        std::size_t n = o->components().size();
        for (std::size_t i = 0; i < n; ++i) {
            Component& c = *o->components()[i];
            if (!c.destroyed() && c.enabled()) f(c);
        }
    }
}
}  // namespace

void Engine::SendBackground(bool paused) {
    ForEachComponent(*world_, [&](Component& c) { c.OnBackground(paused); });
    if (paused) Store::Instance().Flush();
}

void Engine::SendFocus(bool focused) {
    ForEachComponent(*world_, [&](Component& c) { c.OnFocus(focused); });
}

void Engine::Quit() {
    ForEachComponent(*world_, [&](Component& c) { c.OnQuit(); });
    Store::Instance().Flush();
    quitRequested_ = true;
}
