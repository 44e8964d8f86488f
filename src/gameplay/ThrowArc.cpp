/*
 * Steps a ball forward in fixed time slices and sweeps a sphere along each slice, collecting the
 * centres until something is hit or the steps run out. ForSwipe turns a swipe into a start speed
 * and the ball's properties, and Predict does the stepping.
 */
#include "gameplay/ThrowArc.h"

#include <algorithm>
#include <cmath>

#include "gameplay/BallControl.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Time.h"

ThrowArc ThrowArc::Predict(const Vector3& from, const Vector3& velocity, const Vector3& gravity,
                           float drag, float radius, const GameObject* ball, int maxSteps) {
    ThrowArc arc;
    arc.points.push_back(from);
    const float dt = Time::fixedDeltaTime;
    // With a drag of 1 and a step of 0.02 s the speed is multiplied by 1 / 1.02, about 0.98,
    // before gravity is added.
    const float slow = drag > 0 ? 1.0f / (1.0f + drag * dt) : 1.0f;
    Vector3 p = from, v = velocity;
    for (int i = 0; i < maxSteps; ++i) {
        v = v * slow + gravity * dt;
        Vector3 next = p + v * dt;
        Vector3 d = next - p;
        float len = glm::length(d);
        // A step of almost no length has no direction to sweep along, and d / len would divide by
        // zero.
        if (len > 1e-6f)
            for (const RaycastHit& hit :
                 Physics::SphereCastAll(Ray{p, d / len}, radius, len, -1, false)) {
                const GameObject* o = hit.object.Get();
                if (!o || o == ball) continue;
                arc.touches = true;
                arc.contactPoint = hit.point;
                arc.contactNormal = hit.normal;
                arc.contactObject = hit.object;
                // The last point is the ball's centre at the touch, not the contact point on the
                // surface.
                arc.points.push_back(p + d / len * hit.distance);
                return arc;
            }
        arc.points.push_back(next);
        p = next;
    }
    return arc;
}

bool ThrowArc::ForSwipe(const BallControl& ball, const Vector3& touchStart, const Vector3& touchEnd,
                        ThrowArc& arc) {
    arc = ThrowArc{};
    Vector3 impulse;
    if (!BallControl::ImpulseOfSwipe(touchStart, touchEnd, impulse)) return false;
    const Rigidbody* body = ball.GetComponent<Rigidbody>();
    // A missing body or a mass of 0 counts as mass 1, which keeps the division below valid.
    float mass = body && body->mass() > 0 ? body->mass() : 1.0f;
    float drag = body ? body->drag() : 0.0f;
    float radius = 0.16f;
    if (const Collider* c = ball.GetComponent<Collider>()) {
        Vector3 e = c->bounds().extents;
        radius = std::max({e.x, e.y, e.z});
    }
    arc = Predict(ball.ballStartPosition, impulse / mass, BallControl::kThrowGravity, drag, radius,
                  &ball.gameObject());
    return true;
}
