#pragma once
// The play bot: aims every throw at a standing can by working out the swipe that the ball turns
// into the wanted impulse, and feeds that swipe through the same pointer path a player uses, or
// (keys only) moves the round's key aim to the nearest aim to that swipe with the arrows and
// throws with Space, as a keyboard player does.
// When the round ends it reports the outcome as one JSON line; the swipes it fed can be written
// out in the scripted-input format and replayed to the same round.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>

#include "app/KeyAimDriver.h"
#include "engine/core/EngineSubsystem.h"
#include "platform/Math.h"

class Camera;
class GameObject;
class ScriptedInput;
class TargetControl;
class Engine;

struct RoundOutcome {
    bool finished = false;
    bool won = false;
    int ballsUsed = 0;
    int points = 0;
    int throws = 0;
    bool hasHit3InARow = false;
    bool hasMissed = false;
    int numberOfMissedMovingEnemies = 0;
    std::string scene;
    /// Stars the round earns: none for a loss or an escaped moving target, else one for the
    /// win, one for three cans in one throw, one for no throw that touched nothing.
    int Stars() const;
    /// The outcome as one line of JSON.
    std::string ToJson() const;
    /// The round of the loaded scene as it stands now (the shared round state).
    static RoundOutcome FromRound();
};

class PlayBot : public EngineSubsystem {
public:
    /// Aims with the game's seed.
    PlayBot(Engine& engine, ScriptedInput& input);
    /// aimSeed drives the bot's aim errors only, never the game's own randomness; with keys
    /// it aims and throws by key events alone.
    PlayBot(Engine& engine, ScriptedInput& input, std::uint64_t aimSeed, bool keys = false);
    void EndFrame() override;
    const RoundOutcome& outcome() const { return outcome_; }
    /// The pointer and key events fed so far, as a scripted-input file (one event a line).
    std::string SwipesJson() const;
    /// Called once when the round is over.
    std::function<void(const RoundOutcome&)> onFinished;

private:
    /// Picks the target and throws at it; with preAim, only takes the key aim towards it (no
    /// aim error drawn, nothing thrown) while the ball is still coming.
    bool ThrowAtBestCan(bool preAim = false);
    void TrackTargets();
    Vector3 Predict(const TargetControl& t, float seconds) const;
    /// False while a target riding a shuttle would, within `seconds`, go past an end of the
    /// span it has been seen in that it has not been seen turning at.
    bool Foreseeable(const TargetControl& t, float seconds) const;
    /// No scenery between the ball and a target on the throw's arc (other targets may be, and
    /// so may `ignore`).
    bool PathClear(const Vector3& from, const Vector3& velocity, float g, float seconds,
                   const GameObject* ignore = nullptr) const;
    /// The throw's speed across and up (m/s) that takes a static target off a side board (an
    /// object named "Cushion"), when one such throw has a clear way there and back.
    bool BankShot(const TargetControl& t, const Vector3& from, float vz, float g,
                  Vector2& velocity) const;
    /// Feeds the swipe (in the play field's camera units) as pointer events a few frames long,
    /// or sets the key aim off to the aim nearest to it, to throw no earlier than the
    /// `throwNotBefore`th frame of that drive.
    void Feed(Vector2 swipe, const Camera& ortho, int throwNotBefore = 0);
    /// The key aim (steps) nearest to a swipe, within its reach.
    static std::pair<int, int> KeyAimOf(Vector2 swipe);
    /// Seconds of game time from deciding a throw to letting it go: a few frames for a swipe,
    /// the way to the swipe's aim for the keys, and for a moving target a few frames more to
    /// spare, so the throw goes at the planned moment.
    /// `driveFrames` (when given) gets the frame of the key drive the throw is planned for.
    float ReleaseSeconds(Vector2 swipe, bool moving, int* driveFrames = nullptr) const;
    /// A moving target by keys: rather than chase it from where the aim stands, the aim goes to
    /// a point of its way that it reaches in time, and the throw waits for the target to come:
    /// the earliest such moment within a few seconds. `to`, `t` and `driveFrames` (the throw's
    /// frame of the key drive) stay as they are when there is none.
    void InterceptByKeys(const TargetControl& target, const Vector3& from, const Vector3& offset,
                         float vz, const std::function<Vector2(const Vector3&, float)>& swipeTo,
                         Vector3& to, float& t, int& driveFrames) const;
    /// One frame of the keys on their way to the aim, then of Space.
    void DriveKeys();
    /// While the ball slides in: the aim goes ahead towards the throw the bot expects once it
    /// decides, that many frames from now.
    void PreAim(int framesToDecision);
    /// The aim error of the next key throw, in standard deviations across and up: drawn once,
    /// when the bot first aims ahead for that throw, so the aim goes ahead to where the throw
    /// will really go.
    Vector2 KeyNoise();
    void AddKeys(const std::vector<KeyAimDriver::KeyEvent>& events);
    Engine& engine_;
    ScriptedInput& input_;
    bool keys_ = false;
    KeyAimDriver keyDriver_;
    int preAimFrames_ = 0;  // frames since the expected throw was last worked out
    std::optional<Vector2> keyNoise_;
    int aimLeadFrames_ = 0;  // aiming ahead: frames until the throw can be decided
    std::int64_t ballSeenFrame_ = 0;

    RoundOutcome outcome_;
    std::int64_t nextThrowFrame_ = 0;
    std::uint32_t lastBallSerial_ = 0;
    int restFrames_ = 0;
    int waitedFrames_ = 0;  // frames spent waiting for a clear line to a moving target
    // The bot's own stream, so its aim errors never shift the game's random draws.
    std::mt19937 aimNoise_;
    // Where each target was last frame and how fast it went, by component serial: cans riding a
    // platform move with their parent and carry no speed of their own.
    struct Track {
        Vector3 position{0};
        Vector3 velocity{0};
        Vector3 low{0}, high{0};                     // the span it has been seen in
        bool turnedLow = false, turnedHigh = false;  // seen turning round at either end in x
    };
    std::unordered_map<std::uint32_t, Track> tracks_;
};
