/*
 * Sorts the dispatcher's contact manifolds by the broadphase ids of their two bodies. Getting or
 * releasing a manifold only sets a flag, and the sort waits for Order, so a call with nothing
 * changed costs one test.
 */
#include "engine/bullet/OrderedDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <utility>

namespace {
int IdOf(const btCollisionObject* o) {
    const btBroadphaseProxy* p = o->getBroadphaseHandle();
    return p ? p->getUid() : 0;
}

// The smaller id goes first, so the key does not depend on which body is body 0: ids 7 and 3 give
// (3, 7) either way round. A body without a broadphase proxy counts as id 0.
std::pair<int, int> Key(const btPersistentManifold* m) {
    int a = IdOf(m->getBody0()), b = IdOf(m->getBody1());
    return a < b ? std::pair(a, b) : std::pair(b, a);
}
}  // namespace

OrderedDispatcher::OrderedDispatcher(btCollisionConfiguration* config)
    : btCollisionDispatcher(config) {}

btPersistentManifold* OrderedDispatcher::getNewManifold(const btCollisionObject* b0,
                                                        const btCollisionObject* b1) {
    changed_ = true;
    return btCollisionDispatcher::getNewManifold(b0, b1);
}

void OrderedDispatcher::releaseManifold(btPersistentManifold* manifold) {
    changed_ = true;
    btCollisionDispatcher::releaseManifold(manifold);
}

void OrderedDispatcher::Order() {
    if (!changed_) return;
    changed_ = false;
    int n = getNumManifolds();
    if (n < 2) return;
    btPersistentManifold** first = getInternalManifoldPointer();
    std::stable_sort(first, first + n,
                     [](const btPersistentManifold* a, const btPersistentManifold* b) {
                         return Key(a) < Key(b);
                     });
    // Releasing a manifold finds it by this index.
    for (int i = 0; i < n; ++i) first[i]->m_index1a = i;
}
