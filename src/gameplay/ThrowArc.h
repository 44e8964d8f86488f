#pragma once
// Where a throw sends the ball, worked out the way the physics moves it: every 0.02 s step the
// drag slows the ball, gravity adds to its speed, and the speed moves it. The arc ends where the
// ball would first touch something (a swept sphere of the ball's size), so up to there it is the
// flight itself, not an approximation of it.
#include <vector>

#include "platform/Math.h"
#include "platform/ObjectRef.h"

class BallControl;
class GameObject;

struct ThrowArc {
    /// The ball's centre at the throw and after each physics step, up to the first contact.
    std::vector<Vector3> points;
    /// Something stands in the way within the steps looked at.
    bool touches = false;
    /// Where the ball first touches it, and what it touches.
    Vector3 contactPoint{0};
    Vector3 contactNormal{0};
    ObjectRef contactObject;

    /// Steps looked at: three seconds of flight, beyond anything a level holds.
    static constexpr int kMaxSteps = 150;

    /// The flight from `from` at `velocity` under `gravity` of a ball of the radius and drag;
    /// `ball` itself (and triggers) are not in its way.
    static ThrowArc Predict(const Vector3& from, const Vector3& velocity, const Vector3& gravity,
                            float drag, float radius, const GameObject* ball,
                            int maxSteps = kMaxSteps);
    /// The flight the ball in hand would take for this swipe (screen pixels), by the rules
    /// DoInput throws with; false (and an empty arc) when the swipe throws nothing.
    static bool ForSwipe(const BallControl& ball, const Vector3& touchStart,
                         const Vector3& touchEnd, ThrowArc& arc);
};
