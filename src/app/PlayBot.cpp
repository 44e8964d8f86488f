#include "app/PlayBot.h"

#include <cmath>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/input/KeyNames.h"
#include "engine/input/ScriptedInput.h"
#include "gameplay/BallControl.h"
#include "gameplay/GameController.h"
#include "gameplay/KeyAim.h"
#include "gameplay/MonsterTargetControl.h"
#include "gameplay/MovingTargetControl.h"
#include "gameplay/ScoreDisplayer.h"
#include "gameplay/TargetControl.h"
#include "gameplay/simpleRotate.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Input.h"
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
// A player's swipe is off by a little, and so is the ball's speed: the miss at the target
// grows with the flight, so a far can is harder to hit than a near one.
constexpr float kAimSpread = 0.2f;  // m/s, one standard deviation of each speed component
constexpr int kReleaseFrames = 5;   // from the decision to the frame the swipe ends
constexpr float kBallRadius = 0.16f;
constexpr int kMaxWaitFrames = 240;  // then a blocked throw is tried all the same
constexpr int kKeySlackFrames = 2;   // frames to spare when a throw at a moving target is timed
constexpr int kMaxInterceptFrames = 240;  // how far ahead a moving target's way is looked at
constexpr int kRestFrames = 30;           // a new ball rests this long before a throw is decided
constexpr float kSlideSeconds = 1.0f;     // a new ball's slide to its resting point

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
    // a struck figure plays its fall and scores once it is out of sight
    if (auto* m = dynamic_cast<const MonsterTargetControl*>(&t); m && m->isKilled) return false;
    // Cans already lying on the floor or tumbling away are left to score on their own; walkers
    // and monsters go along the floor and still have to be hit.
    return t.transform().position().y > 0.45f || Walking(t);
}

bool Moving(const TargetControl& t) {
    const Rigidbody* body = t.GetComponent<Rigidbody>();
    return body && body->isKinematic();
}

/// The can's turning table, when it rides one.
const Transform* Turntable(const TargetControl& t) {
    const Transform* parent = t.transform().parent();
    return parent && parent->gameObject().GetComponent<simpleRotate>() ? parent : nullptr;
}

bool IsTarget(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<TargetControl>()) return true;
    return false;
}

/// Pixels with two decimals: what the bot feeds is exactly what a written file replays.
float Pixel(float v) {
    return static_cast<float>(std::round(static_cast<double>(v) * 100.0) / 100.0);
}

const char* TypeName(ScriptedEvent::Type type) {
    switch (type) {
        case ScriptedEvent::Type::PointerDown:
            return "pointerDown";
        case ScriptedEvent::Type::PointerMove:
            return "pointerMove";
        case ScriptedEvent::Type::PointerUp:
            return "pointerUp";
        case ScriptedEvent::Type::KeyDown:
            return "keyDown";
        case ScriptedEvent::Type::KeyUp:
            return "keyUp";
        default:
            return nullptr;
    }
}

bool Explosive(const TargetControl& t) {
    return t.gameObject().name().find("Explosive") != std::string::npos;
}

bool Upright(const TargetControl& t) {
    return std::fabs(t.transform().up().y) > 0.9f;
}

/// Where on the target a throw aims, from its position: a little above a can's middle, and the
/// middle of a figure's body (it stands on its feet).
Vector3 AimOffset(const TargetControl& t) {
    Vector3 offset(0, 0.06f, 0);
    if (const Collider* c = t.GetComponent<Collider>())
        offset.y += c->bounds().center.y - t.transform().position().y;
    return offset;
}

/// Lower is better. Walkers and walking figures first, nearest first (one that gets away costs
/// a ball and every star), then upright extra-ball cans (a ball won back), then the bottom of
/// the biggest heap: a low can that holds others up brings them down with it.
float Priority(const TargetControl& t, const std::vector<TargetControl*>& standing) {
    Vector3 p = t.transform().position();
    if (Walking(t) && (dynamic_cast<const MovingTargetControl*>(&t) ||
                       dynamic_cast<const MonsterTargetControl*>(&t)))
        return -1000 + p.z;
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
    // A figure that stands still falls only to a direct hit: the cans that a hit can bring down
    // together come first.
    float later = dynamic_cast<const MonsterTargetControl*>(&t) ? 4.0f : 0.0f;
    return later + p.y * 1.5f + std::fabs(p.x - meanX) * 0.3f - static_cast<float>(held) * 0.8f;
}
}  // namespace

int RoundOutcome::Stars() const {
    if (!won || numberOfMissedMovingEnemies > 0) return 0;
    return 1 + (hasHit3InARow ? 1 : 0) + (hasMissed ? 0 : 1);
}

RoundOutcome RoundOutcome::FromRound() {
    RoundOutcome o;
    const GameController* gc = World::FindObjectOfType<GameController>();
    o.finished = gc && gc->hasShownEndGameScreen;
    o.won = GameController::OnScreenCansCount < 1;
    o.ballsUsed = BallControl::ballUsedCount;
    o.points = ScoreDisplayer::pointsGainedCount;
    o.hasHit3InARow = GameController::hasHit3InARow;
    o.hasMissed = GameController::hasMissed;
    o.numberOfMissedMovingEnemies = GameController::numberOfMissedMovingEnemies;
    o.scene = SceneManager::ActiveSceneName();
    return o;
}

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
    j["stars"] = Stars();
    return j.dump();
}

PlayBot::PlayBot(Engine& engine, ScriptedInput& input)
    : PlayBot(engine, input, engine.config().seed) {}

PlayBot::PlayBot(Engine& engine, ScriptedInput& input, std::uint64_t aimSeed, bool keys)
    : engine_(engine), input_(input), keys_(keys), aimNoise_(static_cast<std::uint32_t>(aimSeed)) {}

std::string PlayBot::SwipesJson() const {
    std::string out = "[";
    const char* sep = "";
    for (const ScriptedEvent& e : input_.events()) {
        const char* type = TypeName(e.type);
        if (!type || e.byTime) continue;
        bool key = e.type == ScriptedEvent::Type::KeyDown || e.type == ScriptedEvent::Type::KeyUp;
        if (key)
            out += fmt::format("{}{{\"frame\": {}, \"type\": \"{}\", \"key\": \"{}\"}}", sep,
                               e.frame, type, KeyName(e.key));
        else if (e.hasPosition)
            out +=
                fmt::format("{}{{\"frame\": {}, \"type\": \"{}\", \"x\": {:.2f}, \"y\": {:.2f}}}",
                            sep, e.frame, type, e.position.x, e.position.y);
        else
            continue;
        sep = ",\n ";
    }
    return out + "]\n";
}

bool PlayBot::PathClear(const Vector3& from, const Vector3& velocity, float g, float seconds,
                        const GameObject* ignore) const {
    // Stop short of the target by the ball's and a can's radius: up to there nothing but
    // targets may stand in the way of the ball (a shelf's edge, a leg, a board, a table).
    float vz = std::max(velocity.z, 1.0f);
    float end = seconds - (kBallRadius + 0.2f) / vz;
    // the ball's middle and its rim, and across it every few centimetres: a fence post is
    // narrower than the ball
    const float r = kBallRadius;
    const Vector3 offsets[] = {Vector3(0),
                               Vector3(r, 0, 0),
                               Vector3(-r, 0, 0),
                               Vector3(0, r, 0),
                               Vector3(0, -r, 0),
                               Vector3(r / 3, 0, 0),
                               Vector3(-r / 3, 0, 0),
                               Vector3(2 * r / 3, 0, 0),
                               Vector3(-2 * r / 3, 0, 0)};
    auto at = [&](float t) { return from + velocity * t + Vector3(0, -0.5f * g * t * t, 0); };
    const float step = 0.02f;
    for (float t = 0.03f; t < end; t += step) {
        float t1 = std::min(t + step, end);
        Vector3 a = at(t), b = at(t1);
        Vector3 d = b - a;
        float len = glm::length(d);
        if (len < 1e-4f) continue;
        for (const Vector3& o : offsets) {
            RaycastHit hit;
            if (!Physics::Raycast(Ray{a + o, d / len}, hit, len, -1, false)) continue;
            GameObject* obj = hit.object.Get();
            if (!obj || obj == ignore || IsTarget(*obj)) continue;
            if (obj->name().find("Ball") != std::string::npos) continue;
            return false;
        }
    }
    return true;
}

Vector3 PlayBot::Predict(const TargetControl& t, float seconds) const {
    Vector3 p = t.transform().position();
    const Rigidbody* body = t.GetComponent<Rigidbody>();
    auto it = tracks_.find(t.serial());
    if (!body || !body->isKinematic() || it == tracks_.end()) return p;
    const Track& track = it->second;
    if (const Transform* table = Turntable(t)) {
        // Round the table's centre at the speed it was seen turning.
        Vector3 c = table->position();
        float rx = p.x - c.x, rz = p.z - c.z;
        float r2 = rx * rx + rz * rz;
        if (r2 < 1e-4f) return p;
        float w = (rz * track.velocity.x - rx * track.velocity.z) / r2;
        float a = w * seconds;
        return Vector3(c.x + rx * std::cos(a) + rz * std::sin(a), p.y,
                       c.z - rx * std::sin(a) + rz * std::cos(a));
    }
    p += track.velocity * seconds;
    // A can carried on a shuttle turns round where it turned before; an end it has not been
    // seen turning at is not known yet (the span seen before the first turn is not the run).
    constexpr float kOpen = 1e6f;
    p.x =
        Fold(p.x, track.turnedLow ? track.low.x : -kOpen, track.turnedHigh ? track.high.x : kOpen);
    return p;
}

std::pair<int, int> PlayBot::KeyAimOf(Vector2 swipe) {
    auto steps = [](float units, int lo, int hi) {
        float n = std::round(units / KeyAim::kStep);
        return std::isfinite(n)
                   ? static_cast<int>(std::clamp(n, static_cast<float>(lo), static_cast<float>(hi)))
                   : 0;
    };
    return {steps(swipe.x, KeyAim::kMinX, KeyAim::kMaxX),
            steps(std::max(swipe.y, BallControl::kSwipeThreshold + 0.05f), KeyAim::kMinY,
                  KeyAim::kMaxY)};
}

float PlayBot::ReleaseSeconds(Vector2 swipe, bool moving, int* driveFrames) const {
    if (!keys_) return static_cast<float>(kReleaseFrames) * Time::deltaTime();
    const GameController* gc = World::FindObjectOfType<GameController>();
    if (!gc) return static_cast<float>(kReleaseFrames) * Time::deltaTime();
    const KeyAim& aim = gc->keyThrow().aim();
    auto [x, y] = KeyAimOf(swipe);
    int frames = KeyAimDriver::FramesToThrow(aim.x(), aim.y(), x, y, Time::unscaledDeltaTime());
    // Aiming ahead, the throw comes no earlier than the decision.
    frames = std::max(frames, aimLeadFrames_);
    if (moving) frames += kKeySlackFrames;
    if (driveFrames) *driveFrames = moving ? frames : 0;
    // The driver's first frame comes the frame after the decision.
    return static_cast<float>(frames + 1) * Time::deltaTime();
}

void PlayBot::AddKeys(const std::vector<KeyAimDriver::KeyEvent>& events) {
    for (const KeyAimDriver::KeyEvent& k : events) {
        ScriptedEvent e;
        e.type = k.down ? ScriptedEvent::Type::KeyDown : ScriptedEvent::Type::KeyUp;
        e.key = k.key;
        e.frame = Time::frameCount() + 1;
        input_.Add(e);
    }
}

void PlayBot::DriveKeys() {
    if (!keyDriver_.busy()) return;
    const GameController* gc = World::FindObjectOfType<GameController>();
    const BallControl* ball = GameController::currentBallObject.Get();
    if (!gc || !ball || !ball->isBallActive) {
        AddKeys(keyDriver_.Cancel());
        return;
    }
    const KeyAim& aim = gc->keyThrow().aim();
    bool threw = false;
    AddKeys(keyDriver_.Frame(
        aim.x(), aim.y(), [](KeyCode k) { return Input::GetKey(k); }, threw));
    if (threw) nextThrowFrame_ = Time::frameCount() + 12;
}

void PlayBot::InterceptByKeys(const TargetControl& target, const Vector3& from,
                              const Vector3& offset, float vz,
                              const std::function<Vector2(const Vector3&, float)>& swipeTo,
                              Vector3& to, float& t, int& driveFrames) const {
    const GameController* gc = World::FindObjectOfType<GameController>();
    if (!gc) return;
    const KeyAim& aim = gc->keyThrow().aim();
    float dt = Time::deltaTime();
    for (int release = aimLeadFrames_ + kKeySlackFrames + 2; release <= kMaxInterceptFrames;
         release += 2) {
        float lead = static_cast<float>(release + 1) * dt;
        Vector3 at = target.transform().position() + offset;
        float ft = 0.5f;
        for (int i = 0; i < 3; ++i) {
            ft = std::max(0.05f, (at.z - from.z) / vz);
            at = Predict(target, ft + lead) + offset;
        }
        // No further than its way is known.
        if (!Walking(target) && !Foreseeable(target, ft + lead + 0.2f)) return;
        auto [x, y] = KeyAimOf(swipeTo(at, ft));
        int drive = KeyAimDriver::FramesToThrow(aim.x(), aim.y(), x, y, Time::unscaledDeltaTime());
        if (drive + kKeySlackFrames <= release) {
            to = at;
            t = ft;
            driveFrames = release;
            return;
        }
    }
}

Vector2 PlayBot::KeyNoise() {
    if (!keyNoise_) {
        std::normal_distribution<float> unit(0.0f, 1.0f);
        float across = unit(aimNoise_);
        float up = unit(aimNoise_);
        keyNoise_ = Vector2(across, up);
    }
    return *keyNoise_;
}

void PlayBot::PreAim(int framesToDecision) {
    // Working the throw out takes ray casts: often enough to follow a walker, no more.
    if (preAimFrames_++ % 8 == 0) {
        aimLeadFrames_ = framesToDecision;
        ThrowAtBestCan(true);
        aimLeadFrames_ = 0;
    }
    DriveKeys();
}

void PlayBot::Feed(Vector2 swipe, const Camera& ortho, int throwNotBefore) {
    swipe.y = std::max(swipe.y, BallControl::kSwipeThreshold + 0.05f);
    if (keys_) {
        auto [x, y] = KeyAimOf(swipe);
        keyDriver_.Aim(x, y, throwNotBefore);
        keyNoise_.reset();
        outcome_.throws += 1;
        return;
    }

    float unitsPerPixel = 2.0f * ortho.orthographicSize / static_cast<float>(Screen::height());
    float width = static_cast<float>(Screen::width());
    Vector2 start(width / 2, static_cast<float>(Screen::height()) * 0.2f);
    Vector2 end = start + swipe / unitsPerPixel;
    // A wide swipe starts off the middle, as a player's thumb would, so it ends on the screen.
    float margin = width * 0.04f, shift = 0;
    if (end.x > width - margin) shift = width - margin - end.x;
    if (end.x < margin) shift = margin - end.x;
    start.x += shift;
    end.x += shift;
    start = Vector2(Pixel(start.x), Pixel(start.y));
    end = Vector2(Pixel(end.x), Pixel(end.y));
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
    Vector2 mid = (start + end) * 0.5f;
    add(ScriptedEvent::Type::PointerMove, f + 2, Vector2(Pixel(mid.x), Pixel(mid.y)));
    add(ScriptedEvent::Type::PointerUp, f + kReleaseFrames - 1, end);
    outcome_.throws += 1;
}

bool PlayBot::BankShot(const TargetControl& t, const Vector3& from, float vz, float g,
                       Vector2& velocity) const {
    const Collider* ballShape = GameController::currentBallObject.Get()
                                    ? GameController::currentBallObject->GetComponent<Collider>()
                                    : nullptr;
    PhysicMaterial ball = ballShape ? ballShape->material() : PhysicMaterial{};
    Vector3 p = t.transform().position() + Vector3(0, 0.06f, 0);
    for (auto* c : World::FindObjectsOfType<Collider>()) {
        const GameObject& board = c->gameObject();
        if (board.name().find("Cushion") == std::string::npos) continue;
        Bounds b = c->bounds();
        float side = b.center.x > from.x ? 1.0f : -1.0f;
        // the plane the ball's middle touches the board in
        float plane = side > 0 ? b.min().x - kBallRadius : b.max().x + kBallRadius;
        float out = side * (plane - from.x), back = side * (plane - p.x);
        if (out <= 0 || back <= 0) continue;
        // Surfaces meet with the mean of their spring and grip: the ball keeps e of its speed
        // across the board, and the grip takes some of its speed along it.
        float e = (ball.bounciness + c->material().bounciness) / 2;
        float grip = (ball.friction + c->material().friction) / 2;
        if (e < 0.2f) continue;
        // Where along the lane it strikes the board: the later, the less it comes back across.
        auto across = [&](float zb, float& vx, float& vz2, float& t2) {
            vx = out * vz / (zb - from.z);
            vz2 = vz - grip * (1 + e) * vx;
            if (vz2 < 1.0f) return -1e6f;
            t2 = (p.z - zb) / vz2;
            return back - e * vx * t2;
        };
        float lo = from.z + 0.3f, hi = p.z - 0.2f, vx = 0, vz2 = 0, t2 = 0;
        if (hi <= lo || across(lo, vx, vz2, t2) > 0 || across(hi, vx, vz2, t2) < 0) continue;
        for (int i = 0; i < 30; ++i) {
            float mid = (lo + hi) / 2;
            (across(mid, vx, vz2, t2) < 0 ? lo : hi) = mid;
        }
        float zb = (lo + hi) / 2;
        across(zb, vx, vz2, t2);
        if (zb < b.min().z || zb > b.max().z) continue;
        float t1 = (zb - from.z) / vz, total = t1 + t2;
        float vy = (p.y - from.y + 0.5f * g * total * total) / total;
        float yb = from.y + vy * t1 - 0.5f * g * t1 * t1;
        if (yb < b.min().y + kBallRadius || yb > b.max().y - kBallRadius) continue;
        Vector3 first(side * vx, vy, vz);
        Vector3 bounce(plane, yb, zb);
        Vector3 second(-side * e * vx, vy - g * t1, vz2);
        if (!PathClear(from, first, g, t1, &board) || !PathClear(bounce, second, g, t2, &board))
            continue;
        velocity = Vector2(side * vx, vy);
        return true;
    }
    return false;
}

bool PlayBot::Foreseeable(const TargetControl& t, float seconds) const {
    auto it = tracks_.find(t.serial());
    if (!Moving(t) || Turntable(t) || it == tracks_.end()) return true;
    const Track& track = it->second;
    float x = track.position.x + track.velocity.x * seconds;
    constexpr float kSlack = 0.02f;
    return (x <= track.high.x + kSlack || track.turnedHigh) &&
           (x >= track.low.x - kSlack || track.turnedLow);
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
            constexpr float kTurning = 0.05f;  // m/s, well under any shuttle's speed
            float was = it->second.velocity.x, now = track.velocity.x;
            track.turnedLow = it->second.turnedLow || (was < -kTurning && now > kTurning);
            track.turnedHigh = it->second.turnedHigh || (was > kTurning && now < -kTurning);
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
        // Whatever the keys were doing, nothing stays held into the screens after the round.
        if (keys_) AddKeys(keyDriver_.Cancel());
        int throws = outcome_.throws;
        outcome_ = RoundOutcome::FromRound();
        outcome_.throws = throws;
        if (onFinished) onFinished(outcome_);
        return;
    }
    if (keys_ && keyDriver_.committed()) {
        DriveKeys();
        return;
    }
    BallControl* ball = GameController::currentBallObject.Get();
    if (!ball || !ball->isBallActive || Time::frameCount() < nextThrowFrame_) {
        restFrames_ = 0;
        if (keys_) DriveKeys();
        return;
    }
    // Wait until the new ball has slid in and the cans hit by the last one have settled a bit.
    if (ball->serial() != lastBallSerial_) {
        lastBallSerial_ = ball->serial();
        ballSeenFrame_ = Time::frameCount();
        restFrames_ = 0;
        preAimFrames_ = 0;
    }
    bool sliding = Tweens::Count(ball->gameObject()) > 0;
    if (sliding || ++restFrames_ < kRestFrames) {
        // The decision comes once the ball has slid in (a second of real time) and rested.
        if (keys_) {
            int slide = static_cast<int>(std::lround(kSlideSeconds / Time::unscaledDeltaTime()));
            int slid = static_cast<int>(Time::frameCount() - ballSeenFrame_);
            PreAim(kRestFrames - restFrames_ + (sliding ? std::max(1, slide - slid) : 0));
        }
        return;
    }
    if (ThrowAtBestCan()) {
        nextThrowFrame_ = Time::frameCount() + 12;
        waitedFrames_ = 0;
    } else {
        ++waitedFrames_;
        // Waiting for a target to come clear, the keys follow it meanwhile.
        if (keys_) PreAim(1);
    }
}

bool PlayBot::ThrowAtBestCan(bool preAim) {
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
    std::vector<std::pair<float, TargetControl*>> ranked;
    for (auto* t : standing) ranked.emplace_back(Priority(*t, standing), t);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (ranked.empty()) return false;

    float vz = kImpulseZ / mass;
    TargetControl* best = nullptr;
    bool anyMoving = false;
    for (auto& [score, t] : ranked) {
        anyMoving = anyMoving || Moving(*t);
        float flight = (t->transform().position().z - from.z) / vz;
        // Where a shuttle turns is known only once it has been seen turning there; the keys
        // take a while to aim, and the shuttle goes on meanwhile (a walker keeps its way).
        // Aiming ahead looks no further than the pointer does: a shuttle whose far end is not
        // known yet is still the one to aim near.
        float aiming = 0;
        if (keys_ && !preAim && Moving(*t) && !Walking(*t)) {
            Vector3 q = t->transform().position();
            float ft = std::max(0.05f, flight);
            aiming =
                ReleaseSeconds(Vector2(mass * (q.x - from.x) / ft / kImpulseX,
                                       mass * (q.y - from.y + 0.5f * g * ft * ft) / ft / kImpulseY),
                               true);
        }
        if (!Foreseeable(*t, flight + 0.2f + aiming)) continue;
        // judged on the throw that would be made: at the figure's body, not its feet
        Vector3 p = Predict(*t, flight) + AimOffset(*t);
        float ft = std::max(0.05f, (p.z - from.z) / vz);
        Vector3 v((p.x - from.x) / ft, (p.y - from.y + 0.5f * g * ft * ft) / ft, vz);
        // Aiming ahead, a walker still behind something is worth the aim: it comes out.
        if ((preAim && Walking(*t)) || PathClear(from, v, g, ft)) {
            best = t;
            break;
        }
    }
    if (!best) {
        // A can that no straight throw reaches may still fall to one off a side board.
        for (auto& [score, t] : ranked) {
            Vector2 bank;
            if (Moving(*t) || !BankShot(*t, from, vz, g, bank)) continue;
            if (keys_) {
                bank += KeyNoise() * kAimSpread;
                Vector2 swipe(mass * bank.x / kImpulseX, mass * bank.y / kImpulseY);
                if (preAim) {
                    auto [x, y] = KeyAimOf(swipe);
                    keyDriver_.MoveTo(x, y);
                    return true;
                }
                Feed(swipe, *ortho);
                Log::Debug("Play bot banks a throw at {}", t->gameObject().name());
                return true;
            }
            std::normal_distribution<float> miss(0.0f, kAimSpread);
            bank += Vector2(miss(aimNoise_), miss(aimNoise_));
            Feed(Vector2(mass * bank.x / kImpulseX, mass * bank.y / kImpulseY), *ortho);
            Log::Debug("Play bot banks a throw at {}", t->gameObject().name());
            return true;
        }
        // Everything is behind something: a moving target may come clear in a moment, so wait
        // for it a while; otherwise the best aim is still worth a try.
        if (anyMoving && waitedFrames_ < kMaxWaitFrames) {
            if (!preAim) return false;
            // Aiming ahead while the bot waits: at the first moving target, where it will be.
            for (auto& [score, t] : ranked)
                if (!best && Moving(*t)) best = t;
            if (!best) return false;
        }
        if (!best) best = ranked.front().second;
    }

    // The forward impulse is fixed, so the flight time follows from the distance; aim where the
    // target will be by then.
    Vector3 p = best->transform().position();
    Vector3 offset = AimOffset(*best);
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
    auto swipeTo = [&](const Vector3& at, float ft) {
        float sx = (at.x - from.x) / ft, sy = (at.y - from.y + 0.5f * g * ft * ft) / ft;
        return Vector2(mass * sx / kImpulseX, mass * sy / kImpulseY);
    };
    // The swipe is let go a few frames from now (the keys take longer, the further the aim has
    // to go); the target keeps moving meanwhile.
    // The keys go to the aim with its error in it (drawn ahead), so their way is known.
    auto keySwipeTo = [&](Vector3 at, float ft) {
        Vector2 miss = KeyNoise() * (kAimSpread * ft);
        return swipeTo(at + Vector3(miss, 0), ft);
    };
    float t = 0.5f;
    int driveFrames = 0;
    for (int i = 0; i < 4; ++i) {
        t = std::max(0.05f, (to.z - from.z) / vz);
        Vector2 guess = keys_ ? keySwipeTo(to, t) : swipeTo(to, t);
        to = Predict(*best, t + ReleaseSeconds(guess, Moving(*best), &driveFrames)) + offset;
    }
    if (keys_ && Moving(*best))
        InterceptByKeys(*best, from, offset, vz, keySwipeTo, to, t, driveFrames);
    // A decent player, not a perfect one: each throw lands off the mark, by about 7 cm at four
    // metres and twice that at eight.
    if (keys_) {
        Vector2 miss = KeyNoise() * (kAimSpread * t);
        to.x += miss.x;
        to.y += miss.y;
        if (preAim) {
            auto [x, y] = KeyAimOf(swipeTo(to, t));
            keyDriver_.MoveTo(x, y);
            return true;
        }
    } else {
        std::normal_distribution<float> miss(0.0f, kAimSpread * t);
        to.x += miss(aimNoise_);
        to.y += miss(aimNoise_);
    }
    float vx = (to.x - from.x) / t;
    float vy = (to.y - from.y + 0.5f * g * t * t) / t;
    Feed(Vector2(mass * vx / kImpulseX, mass * vy / kImpulseY), *ortho, driveFrames);
    Log::Debug("Play bot throws at {} ({:.2f}, {:.2f}, {:.2f})", best->gameObject().name(), to.x,
               to.y, to.z);
    return true;
}
