#pragma once
// The world ray casts ask: a copy of every enabled collider, each where its object stands now,
// kept apart from the simulated world. Bullet's broadphase remembers every box it was told of
// (it widens a body's box when the body leaves it, and keeps pairs whose boxes have parted
// until a later clean-up), so placing bodies for a ray would change which pairs the next step
// sees; asking here moves nothing the simulation steps with. How often and when the game asks
// (the pointer hovering, the bots aiming) never changes how a round plays, and a collider made
// or moved this frame is found at once. Nothing is built until the first question.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Physics.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btOverlappingPairCache;

class QueryWorld {
public:
    QueryWorld();
    ~QueryWorld();
    QueryWorld(const QueryWorld&) = delete;
    QueryWorld& operator=(const QueryWorld&) = delete;

    /// A collider was enabled.
    void Add(Collider& collider);
    /// A collider was disabled or destroyed.
    void Remove(Collider& collider);
    /// Its size, centre, trigger flag or material changed.
    void Changed(Collider& collider);

    /// The nearest hit between from and to; of equally near ones, the collider made first.
    bool Raycast(const Vector3& from, const Vector3& to, RaycastHit& hit, int layerMask,
                 bool hitTriggers);
    /// Every hit between from and to, nearest first (equally near ones in making order).
    std::vector<RaycastHit> RaycastAll(const Vector3& from, const Vector3& to, int layerMask,
                                       bool hitTriggers);
    /// Every collider a sphere of the radius meets on its way from from to to, nearest first.
    std::vector<RaycastHit> SphereCastAll(const Vector3& from, const Vector3& to, float radius,
                                          int layerMask, bool hitTriggers);

private:
    struct Entry;
    void Sync();
    void Build(Entry& e);
    std::vector<RaycastHit> Cast(const Vector3& from, const Vector3& to, int layerMask,
                                 bool hitTriggers, bool nearestOnly);

    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btOverlappingPairCache> pairs_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Collider*, Entry*> byCollider_;
    bool changed_ = true;
    std::uint64_t syncedStamp_ = 0;  // Transform::latestChangeStamp() at the last sync
};
