#pragma once
// The game fixture for rounds: a shipped level or a small inline scene built from the shipped
// prefabs, a ball to wait for, and swipes that throw it.
#include <cmath>
#include <string>

#include "gameplay/BallControl.h"
#include "gameplay/GameController.h"
#include "gameplay/ScoreDisplayer.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "support/GameFixture.h"

class RoundTest : public GameTest {
protected:
    /// A fresh game on a phone-shaped screen; `options.seed` seeds it.
    void Start(int screenWidth = 540, int screenHeight = 960) {
        GameTest::Start(screenWidth, screenHeight);
    }

    /// Loads a level scene built from the Level prefab plus the given objects (a JSON list
    /// body), under a scene name that decides mode and level number.
    bool LoadInline(const std::string& objects, const std::string& sceneName = "level-1") {
        std::string json =
            R"({"objects": [{"prefab": "SoundFxManager"}, {"prefab": "Level", "name": "Level"})";
        if (!objects.empty()) json += ", " + objects;
        json += "]}";
        return engine().LoadSceneFromJson(json, sceneName);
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

private:
    void AddPointer(ScriptedEvent::Type type, std::int64_t frame, Vector2 at) {
        runtime->scriptedInput()->Add(ScriptedEvent::At(type, frame, at));
    }
};
