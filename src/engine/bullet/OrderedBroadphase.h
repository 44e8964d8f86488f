#pragma once
// Bullet's dynamic-tree broadphase with answers that do not depend on where its tree nodes
// sit in memory: the pairs are kept in id order (OrderedPairCache), and a ray or box query
// hands its candidates on in id order, so of two equally near hits the same one is first.
//
// A pair whose boxes part is dropped in the step they part, whatever else the world holds.
//
// A proxy's id is the user index of its collision object when that is above 0: a number the
// owner keeps for the object whenever it leaves and rejoins the world (Bullet would count up
// on each add, so the ids, and with them which body of a pair Bullet makes the first, would
// depend on how often and when objects were re-added).
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

class OrderedPairCache;

class OrderedBroadphase : public btDbvtBroadphase {
public:
    /// The cache stays the caller's.
    explicit OrderedBroadphase(OrderedPairCache& pairs);

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                   int shapeType, void* userPtr, int collisionFilterGroup,
                                   int collisionFilterMask, btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                 btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                 const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;

private:
    /// Hands the proxies gathered in candidates_ to callback, lowest id first.
    template <typename Callback>
    void Deliver(Callback& callback);

    OrderedPairCache& pairs_;
    int nextUnnamedId_ = -1;  // for objects whose owner gave no index, counting down
    std::vector<btBroadphaseProxy*> candidates_;
};
