#include "engine/bullet/OrderedBroadphase.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>

#include "engine/bullet/OrderedPairCache.h"

namespace {
// Gathers what the tree finds for a ray, pruned by the same ray the caller asked about.
struct GatherRay : btBroadphaseRayCallback {
    GatherRay(const btBroadphaseRayCallback& asked, std::vector<btBroadphaseProxy*>& out)
        : found(out) {
        m_rayDirectionInverse = asked.m_rayDirectionInverse;
        for (int i = 0; i < 3; ++i) m_signs[i] = asked.m_signs[i];
        m_lambda_max = asked.m_lambda_max;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(const_cast<btBroadphaseProxy*>(proxy));
        return true;
    }
    std::vector<btBroadphaseProxy*>& found;
};

struct GatherBox : btBroadphaseAabbCallback {
    explicit GatherBox(std::vector<btBroadphaseProxy*>& out) : found(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(const_cast<btBroadphaseProxy*>(proxy));
        return true;
    }
    std::vector<btBroadphaseProxy*>& found;
};
}  // namespace

OrderedBroadphase::OrderedBroadphase(OrderedPairCache& pairs)
    : btDbvtBroadphase(&pairs), pairs_(pairs) {
    // After a step in which something moved, the tree drops the pairs whose boxes parted. By
    // default it looks at a tenth of them each time, round the list, so a parted pair of cans
    // (and the contact it keeps for the solver's next start) lived on a number of steps that
    // depended on every other pair in the world: an interface button sliding far away changed
    // how the cans fell. Looking at all of them makes a pair end the step its boxes part.
    m_cupdates = 100;
}

btBroadphaseProxy* OrderedBroadphase::createProxy(const btVector3& aabbMin,
                                                  const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup,
                                                  int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
    // The tree numbers a new proxy with ++m_gid and meets it with its neighbours at once, so
    // the id is set up before the call.
    const auto* object = static_cast<const btCollisionObject*>(userPtr);
    int id = object && object->getUserIndex() > 0 ? object->getUserIndex() : nextUnnamedId_--;
    m_gid = id - 1;
    return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                         collisionFilterMask, dispatcher);
}

void OrderedBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Pairs found while bodies moved come in tree order; the clean-up below walks the pairs
    // round-robin by their index, so they are put in order before it and after it.
    pairs_.Order();
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    pairs_.Order();
}

template <typename Callback>
void OrderedBroadphase::Deliver(Callback& callback) {
    std::sort(candidates_.begin(), candidates_.end(),
              [](const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
                  return a->getUid() < b->getUid();
              });
    // A query run from inside a callback of another gets a list of its own.
    std::vector<btBroadphaseProxy*> list;
    list.swap(candidates_);
    for (btBroadphaseProxy* p : list)
        if (!callback.process(p)) break;
    list.clear();
    if (candidates_.empty()) candidates_.swap(list);
}

void OrderedBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                                btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                                const btVector3& aabbMax) {
    candidates_.clear();
    GatherRay gather(rayCallback, candidates_);
    btDbvtBroadphase::rayTest(rayFrom, rayTo, gather, aabbMin, aabbMax);
    Deliver(rayCallback);
}

void OrderedBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
    candidates_.clear();
    GatherBox gather(candidates_);
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, gather);
    Deliver(callback);
}
