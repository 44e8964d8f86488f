#include "engine/bullet/BodyWaking.h"

#include <btBulletDynamicsCommon.h>

namespace {
// Bodies resting against the object sit within Bullet's margins of its bounds; a centimetre
// more takes in one lying on it that the last step left a hair apart.
constexpr btScalar kReach = 0.01f;

class WakeSleepers : public btBroadphaseAabbCallback {
public:
    explicit WakeSleepers(const btCollisionObject& self) : self_(self) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o == &self_) return true;
        btRigidBody* r = btRigidBody::upcast(o);
        if (r && !r->isStaticOrKinematicObject() && r->getActivationState() == ISLAND_SLEEPING)
            BodyWaking::WakeForAStep(*r);
        return true;
    }

private:
    const btCollisionObject& self_;
};
}  // namespace

void BodyWaking::WakeForAStep(btRigidBody& body) {
    body.activate(true);
    // A body woken while nothing moves it falls asleep again after one step, as it would have
    // stayed; one that starts to move stays awake. Woken stacks would otherwise be simulated
    // for a whole sleep period at every wake, and a stack woken twice a second never rests.
    body.setDeactivationTime(gDeactivationTime);
}

void BodyWaking::WakeAround(btBroadphaseInterface& broadphase, const btCollisionObject& object) {
    btVector3 lo, hi;
    if (const btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        lo = proxy->m_aabbMin;
        hi = proxy->m_aabbMax;
    } else {
        object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    }
    btVector3 reach(kReach, kReach, kReach);
    WakeSleepers wake(object);
    broadphase.aabbTest(lo - reach, hi + reach, wake);
}
