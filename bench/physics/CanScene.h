#pragma once
// The benchmark scene: pyramids of ten cans on a floor, one ball in front of each, described
// once so the game's world and the bare Bullet world are built alike.
#include <vector>

#include "platform/Math.h"

struct CanScene {
    static constexpr float kCanRadius = 0.05f;
    static constexpr float kCanHeight = 0.12f;
    static constexpr float kCanMass = 0.1f;
    static constexpr float kBallRadius = 0.06f;
    static constexpr float kBallMass = 0.3f;
    static constexpr int kSettleSteps = 200;  // the stacks settle and fall asleep
    static constexpr int kImpactSteps = 25;   // half a second from the throw
    /// The throw of every ball: 15 m/s forward, a little up.
    static Vector3 Impulse() { return {0, 0.3f, 4.5f}; }

    /// Cans in pyramids of 4, 3, 2 and 1; count is rounded up to whole pyramids.
    explicit CanScene(int count);
    std::vector<Vector3> cans;
    std::vector<Vector3> balls;
    float floorHalfWidth = 0;
};

/// A world holding a CanScene that can be stepped and told to throw.
class CanWorld {
public:
    virtual ~CanWorld() = default;
    virtual void Step() = 0;
    virtual void Throw() = 0;
    virtual int Awake() const = 0;
    /// A weighted sum of every can's position, to show two worlds moved alike.
    virtual double Checksum() const = 0;
};
