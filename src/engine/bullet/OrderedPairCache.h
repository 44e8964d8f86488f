#pragma once
// Bullet's hashed pair cache with its pairs kept in the order of their proxies' ids.
//
// The dynamic tree of Bullet's broadphase rebalances itself by comparing node addresses, so
// the order in which it reports new pairs depends on where the heap put its nodes, which is
// different after every earlier scene. The order of the pairs decides the order of the contact
// manifolds, which decides how the solver resolves a pile and which can a ball touches first;
// it also decides which pairs the broadphase's round-robin clean-up drops first, and so which
// bodies share a simulation island and fall asleep together. Sorting the pairs by ids, which
// count up from 0 in each world, takes the heap out of it.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <vector>

class OrderedPairCache : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    /// Puts the pairs in id order when some came or went since the last call. Their
    /// collision algorithms (and with them the contact points the solver starts from) stay.
    void Order();

private:
    bool changed_ = false;
    std::vector<int> order_, position_, next_;
    btBroadphasePairArray sorted_;
};
