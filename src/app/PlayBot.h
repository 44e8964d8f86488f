#pragma once
// The play bot: aims every throw at a standing can by working out the swipe that the ball turns
// into the wanted impulse, and feeds that swipe through the same pointer path a player uses.
// When the round ends it reports the outcome as one JSON line; the swipes it fed can be written
// out in the scripted-input format and replayed to the same round.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <unordered_map>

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
    /// aimSeed drives the bot's aim errors only, never the game's own randomness.
    PlayBot(Engine& engine, ScriptedInput& input, std::uint64_t aimSeed);
    void EndFrame() override;
    const RoundOutcome& outcome() const { return outcome_; }
    /// The pointer events fed so far, as a scripted-input file (one event a line).
    std::string SwipesJson() const;
    /// Called once when the round is over.
    std::function<void(const RoundOutcome&)> onFinished;

private:
    bool ThrowAtBestCan();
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
    /// Feeds the swipe (in the play field's camera units) as pointer events a few frames long.
    void Feed(Vector2 swipe, const Camera& ortho);
    Engine& engine_;
    ScriptedInput& input_;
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
