/*
 * Answers ray and sphere casts from a collision world of its own, with an object for each
 * registered collider that has a shape. Registering or changing a collider only marks work to do;
 * Sync, which runs at the start of each query, builds missing shapes and moves objects whose
 * transforms changed. The callbacks then filter what Bullet reports by layer and trigger flag and
 * turn it into hits, which are sorted by distance and then by serial. Removal is the exception to
 * the delay: it takes the object out of the world at once.
 */
#include "engine/bullet/QueryWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/bullet/BulletMath.h"
#include "engine/bullet/ShapeBuilder.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

// One registered collider and its Bullet copy. The object points at the shape without owning it,
// so the object has to leave the world before the shape is replaced. inWorld is set only by Build,
// which runs only once world_ exists.
struct QueryWorld::Entry {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    Vector3 builtScale{0};
    // The transform's change stamp when the entry was last brought up to date; Sync skips the
    // entry while the two agree.
    std::uint64_t stamp = 0;
    std::size_t index = 0;  // in entries_
    bool stale = true;      // the shape must be built (again)
    bool inWorld = false;
};

namespace {
// Scale is not part of the placement: Build hands it to the shape builder, which is why a change
// of scale needs a new shape and a move does not.
btTransform Placement(const Collider& c) {
    const Transform& t = c.transform();
    return ToBt(t.rotation(), t.TransformPoint(c.center()));
}

// Where a segment from `from` to `to` (in the box's own frame) enters a box of half extents
// `half`: the fraction along it and the face's outward normal. A segment that starts inside or
// misses has no entry, as in Bullet's own ray test.
bool EnterBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& fraction,
              btVector3& normal) {
    // The segment is inside the box between its last entry and its first exit over the three axes.
    // From (-4, 0, 0) to (4, 0, 0) with half extents of 1, x gives a = 3/8 and b = 5/8, while y
    // and z only pass the parallel test. The result is fraction 0.375 with normal (-1, 0, 0).
    const btVector3 d = to - from;
    // Both start outside the segment's range of 0 to 1. A start inside the box gives a negative a
    // on each axis that moves, so enter stays below 0 and the segment is refused.
    btScalar enter = -1, leave = 2;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // The segment runs parallel to these two faces, so it lies between them along its whole
        // length or misses the box. Dividing by d[i] would be a division by zero.
        if (d[i] == 0) {
            if (from[i] < -half[i] || from[i] > half[i]) return false;
            continue;
        }
        btScalar a = (-half[i] - from[i]) / d[i], b = (half[i] - from[i]) / d[i];
        // Going towards the negative side, the segment meets the upper face first.
        if (a > b) std::swap(a, b);
        if (a > enter) {
            enter = a;
            axis = i;
        }
        leave = std::min(leave, b);
    }
    if (axis < 0 || enter < 0 || enter > 1 || enter > leave) return false;
    fraction = enter;
    normal.setZero();
    normal[axis] = d[axis] > 0 ? -1 : 1;
    return true;
}

// Collects the hits of colliders that pass the layer mask and the trigger rule.
class QueryRay : public btCollisionWorld::RayResultCallback {
public:
    QueryRay(const Vector3& from, const Vector3& to, int mask, bool triggers, bool nearestOnly)
        : from_(from), to_(to), mask_(mask), triggers_(triggers), nearestOnly_(nearestOnly) {}

    // Boxes are met here, exactly: Bullet's ray test converges loosely on them and misjudges a
    // wide, thin one (a paging plane behind the level cells) by a good part of a unit, so the
    // plane could win over a cell in front of it. Every other shape goes on to Bullet's test.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The base class applies Bullet's own group and mask filter first.
        if (!RayResultCallback::needsCollision(proxy)) return false;
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        const btTransform& place = object->getWorldTransform();
        const btTransform back = place.inverse();
        btScalar fraction;
        btVector3 normal;
        // In the box's own frame its faces line up with the axes. Turning and moving the segment
        // does not change the fraction along it, so only the normal has to be turned back to world
        // space. Bullet declares this method const, hence the cast to store the hit.
        if (EnterBox(back * ToBt(from_), back * ToBt(to_),
                     static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), fraction,
                     normal))
            const_cast<QueryRay*>(this)->Add(*object, fraction, place.getBasis() * normal);
        // The box has been dealt with, hit or not; true would make Bullet test it a second time.
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        Add(*r.m_collisionObject, r.m_hitFraction, n);
        // The fraction is never lowered, so no hit shortens the ray. Colliders behind a filtered
        // one are still reported, and so are equally near ones, between which Add chooses.
        return m_closestHitFraction;
    }

    void Add(const btCollisionObject& object, btScalar fraction, const btVector3& n) {
        auto* c = static_cast<Collider*>(object.getUserPointer());
        if (!c || (!triggers_ && c->isTrigger())) return;
        int layer = c->gameObject().layer();
        // Layer 5 passes when the mask contains 1 << 5, which is 32. The range is tested first
        // because shifting by a negative amount or by 32 and more is undefined; the unsigned types
        // make layer 31 work.
        if (layer < 0 || layer > 31 || !(static_cast<unsigned>(mask_) & (1u << layer))) return;
        RaycastHit hit;
        hit.collider = c;
        hit.object = c->gameObject().ref();
        // The fraction runs from from_ to to_: on a segment 10 long, 0.25 is a hit at distance
        // 2.5.
        hit.point = from_ + (to_ - from_) * static_cast<float>(fraction);
        hit.normal = glm::normalize(FromBt(n));
        hit.distance = glm::length(to_ - from_) * static_cast<float>(fraction);
        m_collisionObject = &object;
        // In nearest-only mode hits holds one element at most, replaced when a better one comes.
        if (!nearestOnly_) {
            hits.push_back(hit);
        } else if (hits.empty() || Before(hit, hits[0])) {
            hits.assign(1, hit);
        }
    }

    // The serial settles equal distances, so the result does not depend on the order in which
    // Bullet's tree visits the colliders. The sphere sweep sorts with this too.
    static bool Before(const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->serial() < b.collider->serial();
    }

    std::vector<RaycastHit> hits;

private:
    Vector3 from_, to_;
    int mask_;
    bool triggers_;
    bool nearestOnly_;
};
// Collects the colliders a swept sphere meets, under the same layer and trigger rules as a ray.
class QuerySweep : public btCollisionWorld::ConvexResultCallback {
public:
    QuerySweep(const Vector3& from, const Vector3& to, int mask, bool triggers)
        : from_(from), to_(to), mask_(mask), triggers_(triggers) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        auto* c = static_cast<Collider*>(r.m_hitCollisionObject->getUserPointer());
        // A collider that is filtered out leaves the fraction alone, so it does not hide what lies
        // behind it.
        if (!c || (!triggers_ && c->isTrigger())) return m_closestHitFraction;
        int layer = c->gameObject().layer();
        if (layer < 0 || layer > 31 || !(static_cast<unsigned>(mask_) & (1u << layer)))
            return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = c;
        hit.object = c->gameObject().ref();
        // Bullet gives this point in world space in spite of its name.
        hit.point = FromBt(r.m_hitPointLocal);
        // Normalizing a zero vector would give NaN, so a missing normal is passed on as zero.
        hit.normal = n.length2() > 0 ? glm::normalize(FromBt(n)) : Vector3(0);
        // This is how far the sphere's centre travelled before touching, not the distance from the
        // start to the contact point.
        hit.distance = glm::length(to_ - from_) * static_cast<float>(r.m_hitFraction);
        // Every hit is kept: returning the closest fraction unchanged lets the sweep go on.
        hits.push_back(hit);
        return m_closestHitFraction;
    }

    std::vector<RaycastHit> hits;

private:
    Vector3 from_, to_;
    int mask_;
    bool triggers_;
};
}  // namespace

QueryWorld::QueryWorld() = default;

// The objects leave the world while it still exists. entries_ is declared after world_ and so is
// destroyed before it, which would otherwise leave the world with pointers to freed objects.
QueryWorld::~QueryWorld() {
    for (auto& e : entries_)
        if (e->inWorld) world_->removeCollisionObject(e->object.get());
}

void QueryWorld::Add(Collider& collider) {
    // Adding a collider twice keeps the first entry.
    if (byCollider_.count(&collider)) return;
    auto e = std::make_unique<Entry>();
    e->collider = &collider;
    e->index = entries_.size();
    // The plain pointer stays valid when entries_ grows or is reordered, because each entry has
    // its own heap allocation.
    byCollider_[&collider] = e.get();
    entries_.push_back(std::move(e));
    changed_ = true;
}

void QueryWorld::Remove(Collider& collider) {
    auto it = byCollider_.find(&collider);
    if (it == byCollider_.end()) return;
    Entry* e = it->second;
    byCollider_.erase(it);
    if (e->inWorld) world_->removeCollisionObject(e->object.get());
    std::size_t i = e->index;
    // The last entry fills the gap: removing B from A, B, C, D leaves A, D, C, and D's index
    // becomes 1. The order of entries_ therefore means nothing.
    if (i + 1 != entries_.size()) {
        std::swap(entries_[i], entries_.back());
        entries_[i]->index = i;
    }
    entries_.pop_back();
}

// Only marks the entry, so several changes before the next query cost one build.
void QueryWorld::Changed(Collider& collider) {
    auto it = byCollider_.find(&collider);
    if (it == byCollider_.end()) return;
    it->second->stale = true;
    changed_ = true;
}

void QueryWorld::Build(Entry& e) {
    // The object is taken out before e.shape is assigned below, since that assignment frees the
    // shape the object still points at.
    if (e.inWorld) world_->removeCollisionObject(e.object.get());
    e.inWorld = false;
    e.stale = false;
    e.builtScale = e.collider->transform().lossyScale();
    e.shape = ShapeBuilder::Build(*e.collider, e.builtScale);
    // stale is already cleared, so a collider without a shape is not tried at each query, only
    // after Changed or a new scale.
    if (!e.shape) return;  // an unknown kind, already logged
    if (!e.object) {
        e.object = std::make_unique<btCollisionObject>();
        e.object->setUserPointer(e.collider);
    }
    e.object->setCollisionShape(e.shape.get());
    // Shape and placement must be set before the object is added, because Bullet computes its
    // broadphase box from them at that moment.
    e.object->setWorldTransform(Placement(*e.collider));
    world_->addCollisionObject(e.object.get());
    e.inWorld = true;
    e.stamp = e.collider->transform().changeStamp();
}

void QueryWorld::Sync() {
    if (!world_) {
        // Only ray casts come here: no pairs, and no pools for contacts.
        btDefaultCollisionConstructionInfo pools;
        pools.m_defaultMaxPersistentManifoldPoolSize = 1;
        pools.m_defaultMaxCollisionAlgorithmPoolSize = 1;
        // Later objects keep pointers to earlier ones. The members are declared in this same
        // order, so they are destroyed in reverse, the world first.
        config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
        dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
        pairs_ = std::make_unique<btNullPairCache>();
        auto tree = std::make_unique<btDbvtBroadphase>(pairs_.get());
        tree->m_deferedcollide = true;  // no pairs are looked for
        broadphase_ = std::move(tree);
        world_ =
            std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), config_.get());
        changed_ = true;
    }
    std::uint64_t now = Transform::latestChangeStamp();
    // One comparison skips the whole pass when no transform has changed since the last sync and no
    // collider was added or marked.
    if (!changed_ && now == syncedStamp_) return;
    changed_ = false;
    syncedStamp_ = now;
    for (auto& up : entries_) {
        Entry& e = *up;
        const Transform& t = e.collider->transform();
        // Build also refreshes the placement and the stamp, so nothing below is needed after it.
        if (e.stale) {
            Build(e);
            continue;
        }
        if (t.changeStamp() == e.stamp) continue;
        e.stamp = t.changeStamp();
        if (t.lossyScale() != e.builtScale) {
            Build(e);
            continue;
        }
        if (!e.inWorld) continue;
        e.object->setWorldTransform(Placement(*e.collider));
        // Setting the transform does not move the object's box in the broadphase; without this,
        // casts would look for it where it used to be.
        world_->updateSingleAabb(e.object.get());
    }
}

std::vector<RaycastHit> QueryWorld::Cast(const Vector3& from, const Vector3& to, int layerMask,
                                         bool hitTriggers, bool nearestOnly) {
    Sync();
    QueryRay ray(from, to, layerMask, hitTriggers, nearestOnly);
    world_->rayTest(ToBt(from), ToBt(to), ray);
    if (!nearestOnly) std::stable_sort(ray.hits.begin(), ray.hits.end(), QueryRay::Before);
    // hits is a member of ray and not a local variable, so without std::move it would be copied.
    return std::move(ray.hits);
}

// hit is written only when something was met.
bool QueryWorld::Raycast(const Vector3& from, const Vector3& to, RaycastHit& hit, int layerMask,
                         bool hitTriggers) {
    std::vector<RaycastHit> hits = Cast(from, to, layerMask, hitTriggers, true);
    if (hits.empty()) return false;
    hit = hits[0];
    return true;
}

std::vector<RaycastHit> QueryWorld::RaycastAll(const Vector3& from, const Vector3& to,
                                               int layerMask, bool hitTriggers) {
    return Cast(from, to, layerMask, hitTriggers, false);
}

std::vector<RaycastHit> QueryWorld::SphereCastAll(const Vector3& from, const Vector3& to,
                                                  float radius, int layerMask, bool hitTriggers) {
    Sync();
    btSphereShape sphere(radius);
    btTransform a, b;
    // Both ends have no rotation, so the sphere only travels from one origin to the other.
    a.setIdentity();
    b.setIdentity();
    a.setOrigin(ToBt(from));
    b.setOrigin(ToBt(to));
    QuerySweep sweep(from, to, layerMask, hitTriggers);
    world_->convexSweepTest(&sphere, a, b, sweep);
    std::stable_sort(sweep.hits.begin(), sweep.hits.end(), QueryRay::Before);
    return std::move(sweep.hits);
}
