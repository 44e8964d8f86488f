#pragma once
// The physics world as game code sees it: gravity and ray casts. Bodies and colliders are the
// components declared in the headers included here.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/Collider.h"
#include "platform/Contact.h"
#include "platform/CylinderCollider.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"

/// The nearest thing a ray met.
struct RaycastHit {
    Collider* collider = nullptr;
    /// The collider's object.
    ObjectRef object;
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;
};

class Physics {
public:
    /// World gravity in metres per second squared; (0, -9.81, 0) at program start.
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    /// Physics steps taken since program start, in every world; contact handlers of one step
    /// see the same number.
    static std::uint64_t stepCount();

    /// The nearest collider on the ray within maxDistance whose object's layer is in layerMask.
    /// A zero direction is an error (logged); the direction need not be normalised.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = -1, bool hitTriggers = true);
    /// Every collider on the ray within maxDistance, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
        int layerMask = -1, bool hitTriggers = true);
    /// Every collider a sphere of the radius meets when swept from the ray's origin along it
    /// within maxDistance, nearest first: `point` is where the sphere first touches it and
    /// `distance` how far the sphere's centre had gone by then.
    static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                                 int layerMask = -1, bool hitTriggers = true);
};
