#pragma once
// The game's own wiring, headless: real Bullet physics, scripted pointer input, the visibility
// pass of the renderer (drawing nothing), silent audio and a store in a temp folder. Tests load
// a shipped level or a small inline scene built from the shipped prefabs, throw with swipes and
// read the shared round state and the trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameRuntime.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "gameplay/BallControl.h"
#include "gameplay/GameController.h"
#include "gameplay/ScoreDisplayer.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "support/TempDir.h"
#include "support/TraceCapture.h"

class RoundTest : public ::testing::Test {
protected:
    void SetUp() override { dataDir = FreshTestDir("tincan-round"); }
    void TearDown() override {
        runtime.reset();
        std::filesystem::remove_all(dataDir);
    }

    /// A fresh runtime (statics back at program start); the screen is set after the engine
    /// resets it, before any scene is loaded.
    void Start(int screenWidth = 540, int screenHeight = 960, std::uint64_t seed = 1) {
        runtime.reset();
        AppOptions o;
        o.headless = true;
        o.contentDir = TINCAN_CONTENT_DIR;
        o.dataDir = dataDir.string();
        o.seed = seed;
        runtime = std::make_unique<GameRuntime>(o);
        Screen::Set(screenWidth, screenHeight);
    }
    Engine& engine() { return runtime->engine(); }

    /// Loads a level scene built from the Level prefab plus the given objects (a JSON list
    /// body), under a scene name that decides mode and level number.
    bool LoadInline(const std::string& objects, const std::string& sceneName = "level-1") {
        std::string json =
            R"({"objects": [{"prefab": "SoundFxManager"}, {"prefab": "Level", "name": "Level"})";
        if (!objects.empty()) json += ", " + objects;
        json += "]}";
        return engine().LoadSceneFromJson(json, sceneName);
    }

    void Frames(int n) { engine().RunFrames(n); }
    /// Runs frames until game time has advanced by seconds.
    void GameSeconds(double seconds) {
        double end = Time::time() + seconds;
        for (int i = 0; i < 100000 && Time::time() < end; ++i) engine().RunFrame();
    }
    /// Runs frames until the first ball is in hand and has slid to its resting point.
    BallControl* WaitForBall() {
        for (int i = 0; i < 600; ++i) {
            BallControl* b = GameController::currentBallObject.Get();
            if (b && b->isBallActive && b->transform().position() == b->ballStartPosition) return b;
            engine().RunFrame();
        }
        return nullptr;
    }

    /// A press at `from` and a release at `to` (pixels), a few frames apart.
    void Swipe(Vector2 from, Vector2 to) {
        std::int64_t f = Time::frameCount() + 1;
        AddPointer(ScriptedEvent::Type::PointerDown, f, from);
        AddPointer(ScriptedEvent::Type::PointerMove, f + 2, (from + to) * 0.5f);
        AddPointer(ScriptedEvent::Type::PointerUp, f + 4, to);
        Frames(6);
    }
    /// An upward swipe from the lower middle of the screen, its length given in world units
    /// of the OrthoCamera (the camera the ball measures swipes with).
    void SwipeUp(float worldUnits) {
        Swipe(SwipeStart(), SwipeStart() + Vector2(0, worldUnits / UnitsPerPixel()));
    }

    /// The swipe that throws the ball in hand so that it reaches `target` (the ball's impulse
    /// is (2.9 x, 3.125 y, 20) of the swipe in world units; the flight follows from it).
    void ThrowAt(const Vector3& target) {
        BallControl* ball = GameController::currentBallObject.Get();
        ASSERT_NE(ball, nullptr);
        float mass = ball->GetComponent<Rigidbody>()->mass();
        Vector3 from = ball->ballStartPosition;
        float g = 9.6f;
        float t = (target.z - from.z) / (20.0f / mass);
        float vx = (target.x - from.x) / t;
        float vy = (target.y - from.y + 0.5f * g * t * t) / t;
        Vector2 swipe(mass * vx / 2.9f, mass * vy / 3.125f);
        Swipe(SwipeStart(), SwipeStart() + swipe / UnitsPerPixel());
    }

    float UnitsPerPixel() const {
        Camera* ortho = Camera::FindByName("OrthoCamera");
        return 2.0f * ortho->orthographicSize / static_cast<float>(Screen::height());
    }
    static Vector2 SwipeStart() {
        return {static_cast<float>(Screen::width()) / 2,
                static_cast<float>(Screen::height()) * 0.1f};
    }

    int Count(const std::string& type, const std::string& clip) const {
        int n = 0;
        for (auto& e : trace.OfType(type))
            if (e.Get("clip") == clip) ++n;
        return n;
    }
    int SoundsOf(const std::string& clip) const { return Count("sound started", clip); }

    std::filesystem::path dataDir;
    std::unique_ptr<GameRuntime> runtime;
    TraceCapture trace;

private:
    void AddPointer(ScriptedEvent::Type type, std::int64_t frame, Vector2 at) {
        ScriptedEvent e;
        e.type = type;
        e.frame = frame;
        e.hasPosition = true;
        e.position = at;
        runtime->scriptedInput()->Add(e);
    }
};
