#include "app/PlayBot.h"

#include <cmath>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "gameplay/BallControl.h"
#include "gameplay/GameController.h"
#include "gameplay/MonsterTargetControl.h"
#include "gameplay/MovingTargetControl.h"
#include "gameplay/ScoreDisplayer.h"
#include "gameplay/TargetControl.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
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
constexpr float kAimError = 0.06f;  // world units at the target
constexpr int kReleaseFrames = 5;   // from the decision to the frame the swipe ends

/// Folds x back into [low, high] the way a shuttle turns round at the ends of its run.
float Fold(float x, float low, float high) {
    if (high - low < 0.05f) return x;
    for (int i = 0; i < 4 && (x < low || x > high); ++i) x = x > high ? 2 * high - x : 2 * low - x;
    return x;
}

bool Walking(const TargetControl& t) {
    const Rigidbody* body = t.GetComponent<Rigidbody>();
    return body && body->isKinematic() && glm::dot(t.speed, t.speed) > 1e-6f;
}

bool Standing(const TargetControl& t) {
    if (t.pointsAdded || !t.gameObject().CompareTag("Can")) return false;
    if (t.gameObject().name().find("Exploded") != std::string::npos) return false;
    // Cans already lying on the floor or tumbling away are left to score on their own; walkers
    // and monsters go along the floor and still have to be hit.
    return t.transform().position().y > 0.45f || Walking(t);
}

bool Explosive(const TargetControl& t) {
    return t.gameObject().name().find("Explosive") != std::string::npos;
}

bool Upright(const TargetControl& t) {
    return std::fabs(t.transform().up().y) > 0.9f;
}

/// Lower is better. Walkers first, nearest first (they cost a ball when they get away), then
/// upright extra-ball cans (a ball won back), then the bottom of the biggest heap: a low can
/// that holds others up brings them down with it.
float Priority(const TargetControl& t, const std::vector<TargetControl*>& standing) {
    Vector3 p = t.transform().position();
    if (Walking(t) && dynamic_cast<const MovingTargetControl*>(&t)) return -1000 + p.z;
    if (t.gameObject().name().find("Extra") != std::string::npos && Upright(t)) return -500 + p.z;
    if (Explosive(t) && Upright(t)) return -400 + p.z;
    float meanX = 0;
    int held = 0;
    for (auto* o : standing) {
        Vector3 q = o->transform().position();
        meanX += q.x;
        if (o != &t && std::fabs(q.x - p.x) < 0.5f && std::fabs(q.z - p.z) < 0.5f &&
            q.y > p.y + 0.2f)
            ++held;
    }
    meanX /= static_cast<float>(standing.size());
    // A monster never escapes and falls only to a direct hit: the cans that a hit can bring
    // down together come first.
    float later = dynamic_cast<const MonsterTargetControl*>(&t) ? 4.0f : 0.0f;
    return later + p.y * 1.5f + std::fabs(p.x - meanX) * 0.3f - static_cast<float>(held) * 0.8f;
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

PlayBot::PlayBot(Engine& engine, ScriptedInput& input)
    : engine_(engine), input_(input), aimNoise_(static_cast<std::uint32_t>(engine.config().seed)) {}

Vector3 PlayBot::Predict(const TargetControl& t, float seconds) const {
    Vector3 p = t.transform().position();
    const Rigidbody* body = t.GetComponent<Rigidbody>();
    auto it = tracks_.find(t.serial());
    if (!body || !body->isKinematic() || it == tracks_.end()) return p;
    const Track& track = it->second;
    p += track.velocity * seconds;
    // A can carried on a shuttle turns round where it turned before.
    p.x = Fold(p.x, track.low.x, track.high.x);
    return p;
}

void PlayBot::TrackTargets() {
    float dt = Time::deltaTime();
    std::unordered_map<std::uint32_t, Track> next;
    for (auto* t : World::FindObjectsOfType<TargetControl>()) {
        Track track;
        track.position = track.low = track.high = t->transform().position();
        auto it = tracks_.find(t->serial());
        if (it != tracks_.end()) {
            if (dt > 0) track.velocity = (track.position - it->second.position) / dt;
            track.low = glm::min(it->second.low, track.position);
            track.high = glm::max(it->second.high, track.position);
        }
        next.emplace(t->serial(), track);
    }
    tracks_ = std::move(next);
}

void PlayBot::EndFrame() {
    if (outcome_.finished) return;
    TrackTargets();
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

    std::vector<TargetControl*> standing;
    for (auto* t : World::FindObjectsOfType<TargetControl>())
        if (Standing(*t)) standing.push_back(t);
    if (standing.empty()) {
        // Nothing upright is left but the round goes on: whatever still counts is worth a ball.
        for (auto* t : World::FindObjectsOfType<TargetControl>())
            if (!t->pointsAdded && t->gameObject().CompareTag("Can") &&
                t->gameObject().name().find("Exploded") == std::string::npos)
                standing.push_back(t);
    }
    TargetControl* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (auto* t : standing) {
        float score = Priority(*t, standing);
        if (score < bestScore) {
            bestScore = score;
            best = t;
        }
    }
    if (!best) return false;

    // The forward impulse is fixed, so the flight time follows from the distance; aim where the
    // target will be by then.
    float vz = kImpulseZ / mass;
    Vector3 p = best->transform().position();
    Vector3 offset(0, 0.06f, 0);
    // A figure stands on its feet: aim at the middle of its body.
    if (const Collider* c = best->GetComponent<Collider>()) offset.y += c->bounds().center.y - p.y;
    if (!Explosive(*best)) {
        // Aim at the gap between the can and its nearest neighbour in the row: the ball then
        // takes both.
        float nearest = 0.5f;
        for (auto* o : standing) {
            Vector3 q = o->transform().position();
            float dx = q.x - p.x;
            if (o != best && std::fabs(q.y - p.y) < 0.15f && std::fabs(q.z - p.z) < 0.3f &&
                std::fabs(dx) < std::fabs(nearest) && Walking(*o) == Walking(*best))
                nearest = dx;
        }
        if (std::fabs(nearest) < 0.5f) offset.x = nearest * 0.5f;
    }
    Vector3 to = p + offset;
    // The swipe is let go a few frames from now; the target keeps moving meanwhile.
    float release = static_cast<float>(kReleaseFrames) * Time::deltaTime();
    float t = 0.5f;
    for (int i = 0; i < 4; ++i) {
        t = std::max(0.05f, (to.z - from.z) / vz);
        to = Predict(*best, t + release) + offset;
    }
    // A decent player, not a perfect one: each throw lands a few centimetres off the mark.
    std::uniform_real_distribution<float> miss(-kAimError, kAimError);
    to.x += miss(aimNoise_);
    to.y += miss(aimNoise_);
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
    add(ScriptedEvent::Type::PointerUp, f + kReleaseFrames - 1, end);
    outcome_.throws += 1;
    Log::Info("Play bot throws at {} ({:.2f}, {:.2f}, {:.2f})", best->gameObject().name(), to.x,
              to.y, to.z);
    return true;
}
