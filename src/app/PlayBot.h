#pragma once
// The play bot: aims every throw at a standing can by working out the swipe that the ball turns
// into the wanted impulse, and feeds that swipe through the same pointer path a player uses.
// When the round ends it reports the outcome as one JSON line.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <unordered_map>

#include "engine/core/EngineSubsystem.h"
#include "platform/Math.h"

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
    /// The outcome as one line of JSON.
    std::string ToJson() const;
};

class PlayBot : public EngineSubsystem {
public:
    PlayBot(Engine& engine, ScriptedInput& input);
    void EndFrame() override;
    const RoundOutcome& outcome() const { return outcome_; }
    /// Called once when the round is over.
    std::function<void(const RoundOutcome&)> onFinished;

private:
    bool ThrowAtBestCan();
    void TrackTargets();
    Vector3 Predict(const TargetControl& t, float seconds) const;
    Engine& engine_;
    ScriptedInput& input_;
    RoundOutcome outcome_;
    std::int64_t nextThrowFrame_ = 0;
    std::uint32_t lastBallSerial_ = 0;
    int restFrames_ = 0;
    // The bot's own stream, so its aim errors never shift the game's random draws.
    std::mt19937 aimNoise_;
    // Where each target was last frame and how fast it went, by component serial: cans riding a
    // platform move with their parent and carry no speed of their own.
    struct Track {
        Vector3 position{0};
        Vector3 velocity{0};
        Vector3 low{0}, high{0};  // the span it has been seen in
    };
    std::unordered_map<std::uint32_t, Track> tracks_;
};
