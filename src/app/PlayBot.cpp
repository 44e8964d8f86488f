#include "app/PlayBot.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "gameplay/BallControl.h"
#include "gameplay/GameController.h"
#include "gameplay/MovingTargetControl.h"
#include "gameplay/ScoreDisplayer.h"
#include "gameplay/TargetControl.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/World.h"

namespace {
constexpr float kImpulseX = 2.9f;
constexpr float kImpulseY = 2.5f * 1.25f;
constexpr float kImpulseZ = 20.0f;

/// Where a target will be after `seconds` of game time on its scripted path.
Vector3 Predict(const TargetControl& t, float seconds) {
    Vector3 p = t.transform().position();
    const Rigidbody* body = t.GetComponent<Rigidbody>();
    if (body && body->isKinematic()) p += t.speed * seconds;
    return p;
}

bool Standing(const TargetControl& t) {
    if (t.pointsAdded || !t.gameObject().CompareTag("Can")) return false;
    if (t.gameObject().name().find("Exploded") != std::string::npos) return false;
    // Cans already lying on the floor or tumbling away are left to score on their own.
    return t.transform().position().y > 0.45f;
}
}  // namespace

std::string RoundOutcome::ToJson() const {
    nlohmann::json j;
    j["scene"] = scene;
    j["result"] = won ? "won" : "lost";
    j["ballsUsed"] = ballsUsed;
    j["points"] = points;
    j["throws"] = throws;
    j["hasHit3InARow"] = hasHit3InARow;
    j["hasMissed"] = hasMissed;
    j["numberOfMissedMovingEnemies"] = numberOfMissedMovingEnemies;
    return j.dump();
}

PlayBot::PlayBot(Engine& engine, ScriptedInput& input) : engine_(engine), input_(input) {}

void PlayBot::EndFrame() {
    if (outcome_.finished) return;
    GameController* gc = World::FindObjectOfType<GameController>();
    if (!gc) return;
    if (gc->hasShownEndGameScreen) {
        outcome_.finished = true;
        outcome_.won = GameController::OnScreenCansCount < 1;
        outcome_.ballsUsed = BallControl::ballUsedCount;
        outcome_.points = ScoreDisplayer::pointsGainedCount;
        outcome_.hasHit3InARow = GameController::hasHit3InARow;
        outcome_.hasMissed = GameController::hasMissed;
        outcome_.numberOfMissedMovingEnemies = GameController::numberOfMissedMovingEnemies;
        outcome_.scene = SceneManager::ActiveSceneName();
        if (onFinished) onFinished(outcome_);
        return;
    }
    BallControl* ball = GameController::currentBallObject.Get();
    if (!ball || !ball->isBallActive || Time::frameCount() < nextThrowFrame_) {
        restFrames_ = 0;
        return;
    }
    // Wait until the new ball has slid in and the cans hit by the last one have settled a bit.
    if (ball->serial() != lastBallSerial_) {
        lastBallSerial_ = ball->serial();
        restFrames_ = 0;
    }
    if (Tweens::Count(ball->gameObject()) > 0 || ++restFrames_ < 30) return;
    if (ThrowAtBestCan()) nextThrowFrame_ = Time::frameCount() + 12;
}

bool PlayBot::ThrowAtBestCan() {
    BallControl* ball = GameController::currentBallObject.Get();
    GameObject* orthoObj = World::Find("OrthoCamera");
    Camera* ortho = orthoObj ? orthoObj->GetComponent<Camera>() : nullptr;
    if (!ball || !ortho) return false;
    const Rigidbody* body = ball->GetComponent<Rigidbody>();
    float mass = body ? body->mass() : 1.0f;
    Vector3 from = ball->ballStartPosition;
    float g = -Physics::gravity().y;
    if (g <= 0) g = 9.6f;

    // Moving targets first (they cost a ball when they get away), then the lowest standing can
    // nearest the middle of what is left: knocking out the bottom brings the rest down.
    TargetControl* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    float meanX = 0;
    int count = 0;
    for (auto* t : World::FindObjectsOfType<TargetControl>())
        if (Standing(*t)) {
            meanX += t->transform().position().x;
            ++count;
        }
    if (count == 0) return false;
    meanX /= static_cast<float>(count);
    for (auto* t : World::FindObjectsOfType<TargetControl>()) {
        if (!Standing(*t)) continue;
        Vector3 p = t->transform().position();
        float score = p.y * 4 + std::fabs(p.x - meanX);
        if (dynamic_cast<MovingTargetControl*>(t)) score -= 100;
        if (score < bestScore) {
            bestScore = score;
            best = t;
        }
    }
    if (!best) return false;

    // The forward impulse is fixed, so the flight time follows from the distance; aim where the
    // target will be by then.
    float vz = kImpulseZ / mass;
    Vector3 to = best->transform().position() + Vector3(0, 0.06f, 0);
    float t = 0.5f;
    for (int i = 0; i < 4; ++i) {
        t = std::max(0.05f, (to.z - from.z) / vz);
        to = Predict(*best, t);
    }
    float vx = (to.x - from.x) / t;
    float vy = (to.y - from.y + 0.5f * g * t * t) / t;
    Vector2 swipe(mass * vx / kImpulseX, mass * vy / kImpulseY);
    swipe.y = std::max(swipe.y, BallControl::kSwipeThreshold + 0.05f);

    float unitsPerPixel = 2.0f * ortho->orthographicSize / static_cast<float>(Screen::height());
    Vector2 start(static_cast<float>(Screen::width()) / 2,
                  static_cast<float>(Screen::height()) * 0.2f);
    Vector2 end = start + swipe / unitsPerPixel;
    std::int64_t f = Time::frameCount() + 1;
    auto add = [&](ScriptedEvent::Type type, std::int64_t frame, Vector2 at) {
        ScriptedEvent e;
        e.type = type;
        e.frame = frame;
        e.hasPosition = true;
        e.position = at;
        input_.Add(e);
    };
    add(ScriptedEvent::Type::PointerDown, f, start);
    add(ScriptedEvent::Type::PointerMove, f + 2, (start + end) * 0.5f);
    add(ScriptedEvent::Type::PointerUp, f + 4, end);
    outcome_.throws += 1;
    return true;
}
