/*
 * Turns the growth of a shape into velocity for the dynamic bodies it overlaps. Extents measures
 * each collider's box, and the caller keeps one such list from before the shapes are rebuilt,
 * since Grew and Push both compare it with a later one. Push runs a contact test whose callback
 * keeps one contact per body touched, then works out how fast the grower's surface moved there and
 * applies an impulse for whatever speed the body lacks.
 */
#include "engine/bullet/GrowthPush.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/bullet/BulletMath.h"
#include "engine/bullet/PhysicsBody.h"
#include "platform/Collider.h"
#include "platform/Transform.h"

namespace {
// Only what the grown surface has reached is pushed; the closest-point test also reports
// bodies a few centimetres off.
constexpr btScalar kReached = 2e-3f;

struct Touch {
    btRigidBody* other = nullptr;
    int child = 0;  // the grower's collider
    btVector3 onGrower, onOther, outward;
    btScalar distance = 0;
};

// The deepest point of every dynamic body the grower overlaps, in the order found.
class DeepestPoints : public btCollisionWorld::ContactResultCallback {
public:
    explicit DeepestPoints(const btCollisionObject& grower) : grower_(grower) {}

    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        if (p.getDistance() > kReached) return 0;
        bool growerFirst = w0->getCollisionObject() == &grower_;
        const btCollisionObject* o = (growerFirst ? w1 : w0)->getCollisionObject();
        btRigidBody* other = btRigidBody::upcast(const_cast<btCollisionObject*>(o));
        // Static and kinematic bodies take no impulse, and bodies without contact response, such
        // as triggers, must not be pushed.
        if (!other || other->isStaticOrKinematicObject() || !other->hasContactResponse()) return 0;
        Touch t;
        t.other = other;
        t.child = growerFirst ? index0 : index1;
        // Bullet's normal points from the second object towards the first.
        t.outward = growerFirst ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
        t.onGrower = growerFirst ? p.getPositionWorldOnA() : p.getPositionWorldOnB();
        t.onOther = growerFirst ? p.getPositionWorldOnB() : p.getPositionWorldOnA();
        t.distance = p.getDistance();
        // A body can report several points; keeping one means one impulse per body. Overlap is a
        // negative distance, so -0.03 replaces -0.01.
        auto it = std::find_if(touches.begin(), touches.end(),
                               [&](const Touch& k) { return k.other == other; });
        if (it == touches.end())
            touches.push_back(t);
        else if (t.distance < it->distance)
            *it = t;
        return 0;
    }

    std::vector<Touch> touches;

private:
    const btCollisionObject& grower_;
};
}  // namespace

std::vector<Vector3> GrowthPush::Extents(const PhysicsBody& body) {
    std::vector<Vector3> out;
    out.reserve(body.colliders.size());
    for (std::size_t i = 0; i < body.colliders.size() && i < body.shapes.size(); ++i) {
        btVector3 lo, hi;
        // Measuring without the body's world transform keeps a mere turn or move from counting as
        // growth.
        btTransform identity;
        identity.setIdentity();
        body.shapes[i]->getAabb(identity, lo, hi);
        out.push_back(FromBt(hi - lo) * 0.5f);
    }
    return out;
}

bool GrowthPush::Grew(const std::vector<Vector3>& before, const std::vector<Vector3>& now) {
    // With a different number of colliders the entries no longer pair up by index, so this counts
    // as no growth.
    if (before.size() != now.size()) return false;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (glm::any(glm::greaterThan(now[i], before[i] * 1.0001f))) return true;
    return false;
}

void GrowthPush::Push(btCollisionWorld& world, const PhysicsBody& grower,
                      const std::vector<Vector3>& before, float dt) {
    std::vector<Vector3> now = Extents(grower);
    // Written as a negation so that a NaN dt is turned away along with zero and negative ones.
    if (!(dt > 0) || now.size() != before.size() || now.empty() || !grower.object) return;
    DeepestPoints found(*grower.object);
    world.contactTest(grower.object.get(), found);
    for (const Touch& t : found.touches) {
        // A negative child index becomes 0, and one past the end becomes the last collider.
        std::size_t child =
            std::min<std::size_t>(static_cast<std::size_t>(std::max(t.child, 0)), now.size() - 1);
        const Collider& c = *grower.colliders[child];
        // The grower's surface point, in its collider's axes about its centre, stood at
        // u * before / now a step ago: the shape grew by scaling each axis about its centre.
        Quaternion rotation = c.transform().rotation();
        Vector3 centre = c.transform().TransformPoint(c.center());
        Vector3 u = glm::inverse(rotation) * (FromBt(t.onGrower) - centre);
        // For a half extent going from 1 to 1.5, a surface point at u = 1.5 has ratio 2/3 and
        // moved 0.5; over a dt of 0.02 that is a speed of 25.
        Vector3 ratio = before[child] / glm::max(now[child], Vector3(1e-6f));
        Vector3 moved = rotation * (u * (Vector3(1) - ratio));
        btVector3 outward = t.outward;
        outward.safeNormalize();
        btScalar speed = ToBt(moved).dot(outward) / dt;
        if (!(speed > 0)) continue;
        btRigidBody& o = *t.other;
        btVector3 lever = t.onOther - o.getCenterOfMassPosition();
        // Only the shortfall is made up: a point already leaving at 10 when the surface moves at
        // 25 gains 15, and a faster one is left alone.
        btScalar lacking = speed - o.getVelocityInLocalPoint(lever).dot(outward);
        // The denominator is the speed gained at this point per unit of impulse, spin included.
        btScalar denominator = o.computeImpulseDenominator(t.onOther, outward);
        if (!(lacking > 0) || !(denominator > 0)) continue;
        o.activate(true);
        o.applyImpulse(outward * (lacking / denominator), lever);
    }
}
