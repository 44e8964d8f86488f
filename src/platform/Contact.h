#pragma once
// What a contact handler learns about a pair of bodies that began touching.
#include <vector>

#include "platform/Math.h"
#include "platform/ObjectRef.h"

class GameObject;
class Collider;

/// One point where the two bodies touch, in world space.
struct ContactPoint {
    Vector3 point{0};
    /// Points from the other body towards the receiving one.
    Vector3 normal{0, 1, 0};
    /// Negative while the bodies overlap.
    float separation = 0;
};

/// Passed to Component::OnContact once when a pair begins touching.
struct Contact {
    /// The object of the other body's rigid body, or of its collider when it has none. It stays
    /// valid during the handler unless a handler destroys it at once; otherRef reads empty then.
    GameObject* other = nullptr;
    ObjectRef otherRef;
    Collider* otherCollider = nullptr;
    /// The receiving body's velocity minus the other's, just before the step that made contact.
    Vector3 relativeVelocity{0};
    /// Where the other object stood just before that step. Handlers run after the step, when
    /// the solver has already pushed the two apart.
    Vector3 otherPositionBefore{0};
    std::vector<ContactPoint> points;
};
