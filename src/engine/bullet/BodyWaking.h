#pragma once
// Waking bodies at rest: one for a step, or every one around a body that goes, moves or changes
// shape, so nothing sleeps on in the air where its support was.
class btBroadphaseInterface;
class btCollisionObject;
class btRigidBody;

namespace BodyWaking {
/// Wakes a body; left still by everything, it falls asleep again after one step.
void WakeForAStep(btRigidBody& body);
/// Wakes for a step every sleeping dynamic body whose bounds touch the object's (not the object
/// itself), using the bounds the broadphase holds for it now.
void WakeAround(btBroadphaseInterface& broadphase, const btCollisionObject& object);
}  // namespace BodyWaking
