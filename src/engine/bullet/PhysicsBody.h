#pragma once
// One Bullet collision object and the components it stands for: a rigid body with the colliders
// that make up its shape, or one static collider.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"

class Transform;
class btCollisionObject;
class btCollisionShape;
class btRigidBody;
class Collider;
class Rigidbody;

/// A pair of colliders that touched in a recent step, kept on one of the two bodies.
struct PhysicsTouch {
    std::uint64_t key = 0;
    std::uint32_t step = 0;  // the last step that saw the pair touching
    int pending = -1;        // index of the contact to deliver, when it began touching this step
};

struct PhysicsBody {
    PhysicsBody();
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    btRigidBody* rigid() const { return rigidObject; }
    bool isStatic() const { return rigidbody == nullptr; }

    std::uint32_t id = 0;
    std::size_t index = 0;                      // position in the world's body list
    Rigidbody* rigidbody = nullptr;             // nullptr: one static collider
    std::vector<Collider*> colliders;           // child i of a compound shape is colliders[i]
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when rigidbody is set
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // children first, compound last
    std::vector<Vector3> builtScales;  // each collider's world scale when the shape was built
    std::vector<Vector3> stepExtents;  // each collider's half extents as the last step had them
    bool growing = false;              // grew since the last step, which then pushes
    float thinnest = 0;                // inner radius of the thinnest solid collider (0: none)
    std::vector<PhysicsTouch> touches;
    // Kept here so the per-step passes over every body touch as little memory as they can.
    btRigidBody* rigidObject = nullptr;
    Transform* anchor = nullptr;   // the rigid body's transform, or the static collider's
    bool otherTransforms = false;  // some collider sits on another object than the anchor
    bool kinematic = false;
    Vector3 preStepVelocity{0};
    bool stillBeforeStep = false;  // asleep or without speed when the step began
    Vector3 preStepPosition{0};    // where the anchor stood before the step that last moved it
    std::uint32_t movedInStep = 0;
    std::uint64_t syncedStamp = 0;
    bool inWorld = false;
    bool addedKinematic = false;
    bool dirtyQueued = false;
};
