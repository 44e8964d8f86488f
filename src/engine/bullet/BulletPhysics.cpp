#include "engine/bullet/BulletPhysics.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/bullet/BodyWaking.h"
#include "engine/bullet/BulletMath.h"
#include "engine/bullet/GrowthPush.h"
#include "engine/bullet/OrderedBroadphase.h"
#include "engine/bullet/OrderedDispatcher.h"
#include "engine/bullet/OrderedDynamicsWorld.h"
#include "engine/bullet/OrderedPairCache.h"
#include "engine/bullet/QueryWorld.h"
#include "engine/bullet/ShapeBuilder.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace {
BulletPhysics* gCurrent = nullptr;
std::uint64_t gStepsSinceStart = 0;

// A manifold point counts as touching when the bodies overlap (or nearly), or when the solver
// pushed them apart this step: that also catches the predictive contact of a fast body that
// was stopped at the surface before it got there.
constexpr float kTouchDistance = 1e-3f;
// A pair that touches goes on touching until it is this far apart: cans resting side by side
// sit about kTouchDistance apart, and a pair that came and went every step would be a new
// contact every step (each one wakes every can, so a big resting pile would never sleep).
constexpr float kStillTouchingDistance = 5e-3f;
// Bodies slower than this for kSleepSeconds fall asleep; Bullet's own 2 s would keep a knocked
// over stack awake long after it looks still.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.3f;
constexpr float kSleepSeconds = 0.5f;
// Real cans and balls lose speed as they roll and spin; Bullet's round shapes would roll on
// for ever without a little resistance (metres: the lever of the contact force against it).
constexpr float kRollingResistance = 0.01f;
// A resting stack is held by friction alone; the solver's default ten passes leave enough of
// gravity's pull along a tilted shelf unanswered for a woken stack to creep off it.
constexpr int kSolverIterations = 30;
// Ray casts with no limit still need an end point.
constexpr float kLongestRay = 1e4f;

// Surfaces meet with the mean of their friction and bounciness, so a bouncy ball still bounces
// on a dead floor.
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}
// Bullet multiplies the two rolling resistances, which turns a lever of 1 cm into 0.1 mm.
btScalar MeanRolling(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRollingFriction() + b->getRollingFriction()) * btScalar(0.5);
}
btScalar MeanSpinning(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getSpinningFriction() + b->getSpinningFriction()) * btScalar(0.5);
}

// Drag as the game states it (speed shrinks by 1/(1 + drag*dt) per step) in Bullet's terms
// (speed shrinks by (1 - damping)^dt).
float DampingFromDrag(float drag) {
    const float dt = Time::fixedDeltaTime;
    if (drag <= 0) return 0;
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

Collider* ColliderAt(const PhysicsBody& body, int index) {
    if (body.colliders.empty()) return nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= body.colliders.size())
        return body.colliders[0];
    return body.colliders[static_cast<std::size_t>(index)];
}

// The broadphase numbers an object by its component's creation order, which is the same
// however often the object leaves and rejoins the world: rigid bodies first, then scenery, as
// the world had them when bodies were added at their components' start and scenery after.
int BroadphaseId(const PhysicsBody& body) {
    constexpr std::uint32_t kScenery = 1u << 30;
    const Component* c =
        body.rigidbody ? static_cast<const Component*>(body.rigidbody) : body.colliders[0];
    std::uint32_t id = c->serial() % kScenery;
    return static_cast<int>(body.rigidbody ? id : id + kScenery);
}

PhysicsBody* BodyOfObject(const btCollisionObject* o) {
    return static_cast<PhysicsBody*>(o->getUserPointer());
}

bool Awake(const PhysicsBody& b) {
    return !b.isStatic() && b.object->isActive();
}

// The object that contact handlers name as "other": the rigid body's, else the collider's.
GameObject& ContactObject(const Collider& c) {
    if (Rigidbody* rb = c.attachedRigidbody()) return rb->gameObject();
    return c.gameObject();
}

}  // namespace

PhysicsBody::PhysicsBody() = default;
PhysicsBody::~PhysicsBody() = default;

void BulletPhysics::BuildWorld() {
    // Bullet's default pools set aside 4096 contact manifolds and 4096 pair algorithms (4.4 MB)
    // up front. A pool that runs out falls back to the heap, so smaller ones change nothing but
    // the memory held.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<OrderedDispatcher>(config_.get());
    pairs_ = std::make_unique<OrderedPairCache>();
    broadphase_ = std::make_unique<OrderedBroadphase>(*pairs_);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<OrderedDynamicsWorld>(*dispatcher_, broadphase_.get(), solver_.get(),
                                                    config_.get());
    world_->setGravity(ToBt(Physics::gravity()));
    // Overlaps are undone by moving the bodies apart, never by giving them speed: resting cans
    // would otherwise creep and twitch, and never fall asleep.
    world_->getSolverInfo().m_splitImpulse = 1;
    world_->getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // Friction along one direction (the sliding one, or an arbitrary one at rest) lets the part
    // of gravity across it pull a resting can down a tilted shelf; two fixed directions hold it.
    world_->getSolverInfo().m_solverMode |=
        SOLVER_USE_2_FRICTION_DIRECTIONS | SOLVER_ENABLE_FRICTION_DIRECTION_CACHING;
    world_->getSolverInfo().m_numIterations = kSolverIterations;
    gDeactivationTime = kSleepSeconds;
    gCalculateCombinedFrictionCallback = &MeanFriction;
    gCalculateCombinedRestitutionCallback = &MeanRestitution;
    gCalculateCombinedRollingFrictionCallback = &MeanRolling;
    gCalculateCombinedSpinningFrictionCallback = &MeanSpinning;
}

BulletPhysics::BulletPhysics() : query_(std::make_unique<QueryWorld>()) {
    BuildWorld();
    gCurrent = this;
    // Components enabled before the backend existed join now, in scene order.
    for (GameObject* o : World::AllObjects()) {
        if (!o->activeInHierarchy()) continue;
        for (auto* rb : o->GetComponents<Rigidbody>())
            if (rb->enabled()) Register(*rb);
        for (auto* c : o->GetComponents<Collider>())
            if (c->enabled()) Register(*c);
    }
}

BulletPhysics::~BulletPhysics() {
    for (auto& b : bodies_) {
        if (b->inWorld) RemoveFromWorld(*b);
        if (b->rigidbody) {
            b->rigidbody->body_ = nullptr;
            b->rigidbody->registered_ = false;
        }
        for (auto* c : b->colliders) {
            c->body_ = nullptr;
            c->registered_ = false;
        }
    }
    for (auto* c : dirtyColliders_) c->registered_ = false;
    bodies_.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

void BulletPhysics::SceneUnloaded() {
    // Objects kept across loads keep their bodies; they join the new world in list order.
    std::vector<PhysicsBody*> kept;
    for (auto& b : bodies_)
        if (b->inWorld) {
            RemoveFromWorld(*b);
            kept.push_back(b.get());
        }
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    pairs_.reset();
    dispatcher_.reset();
    config_.reset();
    BuildWorld();
    worldEdited_ = true;
    nextBodyId_ = 1;
    for (auto& b : bodies_) b->id = nextBodyId_++;
    for (auto* b : kept) AddToWorld(*b);
}

btDiscreteDynamicsWorld& BulletPhysics::world() {
    return *world_;
}

BulletPhysics* BulletPhysics::Current() {
    return gCurrent;
}

std::uint64_t BulletPhysics::StepsSinceStart() {
    return gStepsSinceStart;
}

// ---- bodies ----

PhysicsBody& BulletPhysics::NewBody(Rigidbody* rigidbody) {
    auto body = std::make_unique<PhysicsBody>();
    body->id = nextBodyId_++;
    body->rigidbody = rigidbody;
    body->index = bodies_.size();
    bodies_.push_back(std::move(body));
    PhysicsBody& b = *bodies_.back();
    MarkDirty(b);
    return b;
}

void BulletPhysics::DestroyBody(PhysicsBody& body) {
    // What rested on or against it must find out it is gone.
    if (body.inWorld) {
        WakeAround(body);
        RemoveFromWorld(body);
    }
    if (body.growing) std::erase(growing_, &body);
    if (body.thinnest > 0 && body.thinnest <= thinnest_) thinnestStale_ = true;
    if (body.dirtyQueued) std::erase(dirtyBodies_, &body);
    for (auto* c : body.colliders) c->body_ = nullptr;
    std::size_t i = body.index;
    if (i + 1 != bodies_.size()) {
        std::swap(bodies_[i], bodies_.back());
        bodies_[i]->index = i;
    }
    bodies_.pop_back();
}

void BulletPhysics::MarkDirty(PhysicsBody& body) {
    hasChanges_ = true;
    if (body.dirtyQueued) return;
    body.dirtyQueued = true;
    dirtyBodies_.push_back(&body);
}

void BulletPhysics::AddToWorld(PhysicsBody& body) {
    if (body.inWorld || !body.object) return;
    worldEdited_ = true;
    if (btRigidBody* rb = body.rigid()) {
        world_->addRigidBody(rb);
        body.addedKinematic = body.rigidbody->isKinematic_;
    } else {
        world_->addCollisionObject(body.object.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        // Scenery sleeps, as Bullet lets its own static bodies sleep: a pair of a sleeping can
        // and the shelf it stands on is then skipped instead of tested every step.
        body.object->setActivationState(ISLAND_SLEEPING);
    }
    body.inWorld = true;
}

void BulletPhysics::WakeAround(const PhysicsBody& body) {
    if (body.object && body.inWorld) BodyWaking::WakeAround(*broadphase_, *body.object);
}

void BulletPhysics::NoteGrowth(PhysicsBody& body, bool rebuilt) {
    std::vector<Vector3> extents = GrowthPush::Extents(body);
    // Scenery, a kinematic body, or a dynamic one whose position is frozen: nothing moves it.
    bool still = !body.rigidbody || body.rigidbody->isKinematic_ ||
                 (body.rigidbody->constraints_ & kFreezePosition) == kFreezePosition;
    if (rebuilt && still && GrowthPush::Grew(body.stepExtents, extents)) {
        if (!body.growing) growing_.push_back(&body);
        body.growing = true;  // pushes from the extents the last step saw
    } else if (!body.growing) {
        body.stepExtents = std::move(extents);
    }
}

void BulletPhysics::PushFromGrowth(float dt) {
    if (growing_.empty()) return;
    worldEdited_ = true;  // what it pushes wakes
    std::vector<PhysicsBody*> list;
    list.swap(growing_);
    std::sort(list.begin(), list.end(),
              [](const PhysicsBody* a, const PhysicsBody* b) { return a->id < b->id; });
    for (PhysicsBody* b : list) {
        b->growing = false;
        if (b->inWorld) GrowthPush::Push(*world_, *b, b->stepExtents, dt);
        b->stepExtents = GrowthPush::Extents(*b);
    }
}

void BulletPhysics::RemoveFromWorld(PhysicsBody& body) {
    if (!body.inWorld) return;
    worldEdited_ = true;
    if (btRigidBody* rb = body.rigid())
        world_->removeRigidBody(rb);
    else
        world_->removeCollisionObject(body.object.get());
    body.inWorld = false;
}

// ---- components ----

void BulletPhysics::Register(Rigidbody& rb) {
    if (rb.registered_) return;
    rb.registered_ = true;
    rb.body_ = &NewBody(&rb);
    // Colliders below may now belong to this body instead of the world or a body above.
    for (auto* c : rb.gameObject().GetComponentsInChildren<Collider>())
        if (c->registered_) dirtyColliders_.push_back(c);
}

void BulletPhysics::Unregister(Rigidbody& rb) {
    if (!rb.registered_) return;
    rb.registered_ = false;
    PhysicsBody* body = rb.body_;
    rb.body_ = nullptr;
    if (!body) return;
    if (btRigidBody* r = body->rigid()) {
        rb.velocity_ = FromBt(r->getLinearVelocity());
        rb.angularVelocity_ = FromBt(r->getAngularVelocity());
        rb.sleeping_ = r->getActivationState() == ISLAND_SLEEPING;
    }
    // Its colliders become static scenery, or part of a body further up.
    for (auto* c : body->colliders) dirtyColliders_.push_back(c);
    hasChanges_ = true;
    DestroyBody(*body);
}

void BulletPhysics::Register(Collider& c) {
    if (c.registered_) return;
    c.registered_ = true;
    query_->Add(c);
    dirtyColliders_.push_back(&c);
    hasChanges_ = true;
}

void BulletPhysics::Unregister(Collider& c) {
    if (!c.registered_) return;
    c.registered_ = false;
    query_->Remove(c);
    std::erase(dirtyColliders_, &c);
    Detach(c);
}

void BulletPhysics::Detach(Collider& c) {
    PhysicsBody* body = c.body_;
    if (!body) return;
    c.body_ = nullptr;
    std::erase(body->colliders, &c);
    MarkDirty(*body);
}

void BulletPhysics::ColliderChanged(Collider& c) {
    if (!c.registered_) return;
    query_->Changed(c);
    if (c.body_)
        MarkDirty(*c.body_);
    else
        dirtyColliders_.push_back(&c);
    hasChanges_ = true;
}

void BulletPhysics::RigidbodyChanged(Rigidbody& rb) {
    if (!rb.registered_ || !rb.body_) return;
    if (rb.body_->object) ApplySettings(*rb.body_);
}

btRigidBody* BulletPhysics::BodyOf(Rigidbody& rb) {
    if (!rb.registered_ || !rb.body_) return nullptr;
    if (!rb.body_->object || rb.body_->dirtyQueued) Flush();
    return rb.body_ ? rb.body_->rigid() : nullptr;
}

PhysicsBody* BulletPhysics::OwnerFor(const Collider& c) const {
    // Asked for every collider of a moved body each step, so no list is built for it.
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        PhysicsBody* owner = nullptr;
        t->gameObject().EachComponent<Rigidbody>([&](Rigidbody* rb) {
            if (!owner && rb->registered_) owner = rb->body_;
        });
        if (owner) return owner;
    }
    return nullptr;
}

void BulletPhysics::Flush() {
    if (!hasChanges_) return;
    hasChanges_ = false;
    // Colliders first: each goes to the nearest rigid body above it, or stands alone.
    std::vector<Collider*> colliders;
    colliders.swap(dirtyColliders_);
    for (Collider* c : colliders) {
        if (!c->registered_) continue;
        PhysicsBody* owner = OwnerFor(*c);
        if (!owner) {
            if (c->body_ && c->body_->isStatic()) {
                MarkDirty(*c->body_);
                continue;
            }
            Detach(*c);
            owner = &NewBody(nullptr);
        } else if (owner == c->body_) {
            MarkDirty(*owner);
            continue;
        } else {
            Detach(*c);
        }
        c->body_ = owner;
        owner->colliders.push_back(c);
        MarkDirty(*owner);
    }
    std::vector<PhysicsBody*> bodies;
    bodies.swap(dirtyBodies_);
    for (auto* b : bodies) b->dirtyQueued = false;
    // Rebuilding may destroy an emptied body; later entries are checked against the live list.
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        PhysicsBody* b = bodies[i];
        bool live = b->index < bodies_.size() && bodies_[b->index].get() == b;
        if (live) Rebuild(*b);
    }
    RefreshSweeps();
    hasChanges_ = !dirtyColliders_.empty() || !dirtyBodies_.empty();
}

void BulletPhysics::Rebuild(PhysicsBody& body) {
    if (body.isStatic() && body.colliders.empty()) {
        DestroyBody(body);
        return;
    }
    // A body that changes shape, or loses or gains a collider, may no longer hold up what
    // rested on it.
    bool rebuilt = body.inWorld;
    WakeAround(body);
    RemoveFromWorld(body);
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    body.builtScales.clear();
    btCollisionShape* root = nullptr;
    if (body.colliders.empty()) {
        // A rigid body without colliders still falls and takes forces, but touches nothing.
        shapes.push_back(std::make_unique<btEmptyShape>());
        root = shapes.back().get();
    } else {
        for (auto* c : body.colliders) {
            Vector3 scale = c->transform().lossyScale();
            body.builtScales.push_back(scale);
            shapes.push_back(ShapeBuilder::Build(*c, scale));
        }
        Collider& first = *body.colliders[0];
        bool compound = body.rigidbody && (body.colliders.size() > 1 ||
                                           &first.gameObject() != &body.rigidbody->gameObject() ||
                                           first.center() != Vector3(0));
        if (compound) {
            auto comp = std::make_unique<btCompoundShape>(true, int(body.colliders.size()));
            Transform& anchor = body.rigidbody->transform();
            Quaternion inv = glm::inverse(anchor.rotation());
            for (std::size_t i = 0; i < body.colliders.size(); ++i) {
                Collider& c = *body.colliders[i];
                Vector3 p = inv * (c.transform().TransformPoint(c.center()) - anchor.position());
                Quaternion q = inv * c.transform().rotation();
                comp->addChildShape(ToBt(q, p), shapes[i].get());
            }
            root = comp.get();
            shapes.push_back(std::move(comp));
        } else {
            root = shapes[0].get();
        }
    }
    if (!body.object) {
        if (Rigidbody* rb = body.rigidbody) {
            btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, root);
            auto r = std::make_unique<btRigidBody>(info);
            r->setLinearVelocity(ToBt(rb->velocity_));
            r->setAngularVelocity(ToBt(rb->angularVelocity_));
            body.rigidObject = r.get();
            body.object = std::move(r);
        } else {
            body.object = std::make_unique<btCollisionObject>();
            body.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        }
        body.object->setUserPointer(&body);
    }
    body.object->setCollisionShape(root);
    body.object->setUserIndex(BroadphaseId(body));
    body.shapes.swap(shapes);
    NoteGrowth(body, rebuilt);
    body.anchor = body.rigidbody ? &body.rigidbody->transform() : &body.colliders[0]->transform();
    body.otherTransforms = false;
    for (auto* c : body.colliders)
        body.otherTransforms =
            body.otherTransforms ||
            &c->transform() !=
                body.anchor;  // the old shapes go only now that nothing refers to them

    bool allTriggers = !body.colliders.empty();
    for (auto* c : body.colliders) allTriggers = allTriggers && c->isTrigger();
    int flags = body.object->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (allTriggers || body.colliders.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.object->setCollisionFlags(flags);
    // Bullet keeps one material per object: a compound body uses its first collider's.
    PhysicMaterial m = body.colliders.empty() ? PhysicMaterial{} : body.colliders[0]->material();
    body.object->setFriction(m.friction);
    body.object->setRestitution(m.bounciness);
    body.object->setRollingFriction(kRollingResistance);
    body.object->setSpinningFriction(kRollingResistance);

    NoteThinnest(body);
    PlaceInWorld(body, true);
    if (body.rigidbody) {
        ApplySettings(body);
        if (body.rigidbody->sleeping_ && !body.rigidbody->isKinematic_) {
            body.object->setActivationState(ISLAND_SLEEPING);
            body.rigidbody->sleeping_ = false;
        }
    }
    AddToWorld(body);
    body.syncedStamp = StampOf(body);
}

void BulletPhysics::ApplySettings(PhysicsBody& body) {
    worldEdited_ = true;
    Rigidbody& c = *body.rigidbody;
    btRigidBody& r = *body.rigid();
    bool kinematic = c.isKinematic_;
    bool becomesKinematic = kinematic && !body.kinematic;
    body.kinematic = kinematic;
    bool readd = body.inWorld && kinematic != body.addedKinematic;
    if (readd) RemoveFromWorld(body);
    // The speed Bullet inferred from code moving a kinematic body is not the body's own: a
    // ball released from its slide-in starts from rest.
    if (!kinematic && (r.getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT)) {
        r.setLinearVelocity(btVector3(0, 0, 0));
        r.setAngularVelocity(btVector3(0, 0, 0));
    }

    if (kinematic) {
        r.setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (body.colliders.empty())
            inertia = btVector3(1, 1, 1) * (0.1f * c.mass_);
        else
            r.getCollisionShape()->calculateLocalInertia(c.mass_, inertia);
        r.setMassProps(c.mass_, inertia);
    }
    int flags = r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    r.setCollisionFlags(flags);
    r.updateInertiaTensor();
    r.setDamping(DampingFromDrag(c.drag_), DampingFromDrag(c.angularDrag_));

    int k = c.constraints_;
    r.setLinearFactor(btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1,
                                k & kFreezePositionZ ? 0 : 1));
    r.setAngularFactor(btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1,
                                 k & kFreezeRotationZ ? 0 : 1));

    if (c.useGravity_ && !kinematic) {
        r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(world_->getGravity());
    } else {
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(btVector3(0, 0, 0));
    }

    ApplyContinuousCollision(body);
    r.setSleepingThresholds(kSleepLinear, kSleepAngular);

    if (kinematic) {
        r.forceActivationState(DISABLE_DEACTIVATION);
    } else if (r.getActivationState() == DISABLE_DEACTIVATION) {
        r.forceActivationState(ACTIVE_TAG);
        r.setDeactivationTime(0);
    }
    if (readd) AddToWorld(body);
    // A body that turns kinematic stays where code has just put it, at rest: moved later as a
    // kinematic body it would be given the speed of the move and push what it meets.
    if (becomesKinematic && body.anchor) PlaceInWorld(body, true);
}

void BulletPhysics::ApplyContinuousCollision(PhysicsBody& body) {
    // Bullet sweeps a body (casts a sphere of its inner radius along its move) when the move of
    // one step is longer than the threshold. The discrete test at the end of a step catches any
    // shorter move: a body whose middle has not passed the middle of what it hit is pushed back
    // out on the side it came from. A move could carry it past the middle of the thinnest
    // collider there is only when it is longer than both inner radii together, so Automatic
    // sweeps from there. Continuous sweeps every move longer than the body's own inner radius,
    // so it stops at a surface instead of sinking deep into it (and shoving what it hit).
    // Bullet sweeps convex shapes only; compound bodies step discretely.
    btRigidBody& r = *body.rigid();
    CollisionDetection mode = body.rigidbody->collisionDetection_;
    float inner = 0, threshold = 0;
    if (!body.kinematic && mode != CollisionDetection::Discrete &&
        r.getCollisionShape()->isConvex() && body.colliders.size() == 1) {
        inner = ShapeBuilder::InnerRadius(*body.colliders[0], body.builtScales[0]);
        threshold = mode == CollisionDetection::Continuous ? inner : inner + thinnest_;
    }
    r.setCcdMotionThreshold(threshold);
    r.setCcdSweptSphereRadius(inner);
}

void BulletPhysics::NoteThinnest(PhysicsBody& body) {
    float before = body.thinnest;
    body.thinnest = 0;
    for (std::size_t i = 0; i < body.colliders.size(); ++i) {
        const Collider& c = *body.colliders[i];
        if (c.isTrigger()) continue;
        float r = ShapeBuilder::InnerRadius(c, body.builtScales[i]);
        if (r > 0 && (body.thinnest == 0 || r < body.thinnest)) body.thinnest = r;
    }
    if (body.thinnest > 0 && (thinnest_ == 0 || body.thinnest < thinnest_)) {
        thinnest_ = body.thinnest;
        sweepsStale_ = true;
    } else if (before > 0 && before <= thinnest_ && body.thinnest != before) {
        thinnestStale_ = true;  // it may have been the thinnest and is no longer
    }
}

void BulletPhysics::RefreshSweeps() {
    if (thinnestStale_) {
        thinnestStale_ = false;
        float thinnest = 0;
        for (auto& b : bodies_)
            if (b->thinnest > 0 && (thinnest == 0 || b->thinnest < thinnest))
                thinnest = b->thinnest;
        if (thinnest != thinnest_) {
            thinnest_ = thinnest;
            sweepsStale_ = true;
        }
    }
    if (!sweepsStale_) return;
    sweepsStale_ = false;
    for (auto& b : bodies_)
        if (b->rigid() && b->rigidbody) ApplyContinuousCollision(*b);
}

std::uint64_t BulletPhysics::StampOf(const PhysicsBody& body) const {
    std::uint64_t s = body.anchor ? body.anchor->changeStamp() : 0;
    if (body.otherTransforms)
        for (auto* c : body.colliders) s = std::max(s, c->transform().changeStamp());
    return s;
}

void BulletPhysics::PlaceInWorld(PhysicsBody& body, bool teleport) {
    worldEdited_ = true;
    btTransform t;
    if (body.rigidbody) {
        Transform& tr = *body.anchor;
        t = ToBt(tr.rotation(), tr.position());
    } else {
        Collider& c = *body.colliders[0];
        t = ToBt(c.transform().rotation(), c.transform().TransformPoint(c.center()));
    }
    // Scenery or a dynamic body put elsewhere by code leaves what rested on it unheld, and may
    // land in what sleeps. A kinematic body pushes as it goes; Bullet wakes what it touches.
    bool wake = body.inWorld && (body.isStatic() || !body.kinematic) &&
                !(body.object->getWorldTransform() == t);
    if (wake) WakeAround(body);
    body.object->setWorldTransform(t);
    // A teleport also resets where Bullet thinks the body came from. A kinematic body moved
    // by code is not teleported, so Bullet gives it the speed of the move and it pushes
    // what it meets.
    if (btRigidBody* r = body.rigid(); r && teleport) {
        r->setInterpolationWorldTransform(t);
        if (!body.rigidbody->isKinematic_) r->activate();
    }
    if (body.inWorld) world_->updateSingleAabb(body.object.get());
    if (wake) WakeAround(body);
}

// ---- the step ----

void BulletPhysics::SyncIn() {
    anyAwake_ = false;
    for (auto& up : bodies_) {
        PhysicsBody& b = *up;
        if (!b.object) continue;
        // Sleeping bodies stand still; only awake ones need their speed noted.
        if (btRigidBody* r = b.rigid()) {
            bool active = r->isActive();
            b.preStepVelocity = active ? FromBt(r->getLinearVelocity()) : Vector3(0);
            anyAwake_ = anyAwake_ || (active && !b.kinematic);
            // Asleep, or just woken: a sleeping body's speeds are exactly nought (unless code
            // moves it, below).
            b.stillBeforeStep =
                !active || (r->getLinearVelocity().isZero() && r->getAngularVelocity().isZero());
        }
        std::uint64_t s = StampOf(b);
        if (s == b.syncedStamp) continue;
        b.syncedStamp = s;
        // Code moved, scaled or re-parented the object: it did not stand still.
        b.stillBeforeStep = false;
        bool rebuild =
            b.rigidbody && b.colliders.size() > 0 && b.shapes.size() > b.colliders.size();
        for (std::size_t i = 0; i < b.colliders.size(); ++i) {
            Collider* c = b.colliders[i];
            if (c->transform().lossyScale() != b.builtScales[i]) rebuild = true;
            if (OwnerFor(*c) != (b.isStatic() ? nullptr : &b)) {
                dirtyColliders_.push_back(c);
                hasChanges_ = true;
            }
        }
        if (rebuild)
            MarkDirty(b);
        else
            PlaceInWorld(b, !b.kinematic);
    }
    Flush();
}

void BulletPhysics::StepPhysics(float dt) {
    Flush();
    SyncIn();
    PushFromGrowth(dt);
    ++step_;
    ++gStepsSinceStart;
    world_->Order();
    // With every body asleep and nothing added, moved or changed since the last step, the step
    // moves nothing and no pair can begin or stop touching: the walks over the contacts and the
    // bodies would find what they found last time.
    bool resting = !anyAwake_ && !worldEdited_;
    // One fixed step, no interpolation: the engine already runs physics on a fixed clock.
    world_->stepSimulation(dt, 0);
    if (!resting) {
        CollectContacts();
        WriteBack();
    }
    worldEdited_ = false;
    DeliverContacts();
}

void BulletPhysics::WriteBack() {
    for (auto& up : bodies_) {
        PhysicsBody& b = *up;
        if (b.isStatic() || !b.object) continue;
        btRigidBody& r = *b.rigid();
        bool active = r.isActive();
        // Pairs this body no longer touches are forgotten; a sleeping body keeps its pairs.
        if (active && !b.touches.empty())
            std::erase_if(b.touches, [&](const PhysicsTouch& t) { return t.step != step_; });
        if (b.kinematic || !active) continue;
        const btTransform& t = r.getWorldTransform();
        Transform& tr = *b.anchor;
        b.preStepPosition = tr.position();
        b.movedInStep = step_;
        tr.SetPosition(FromBt(t.getOrigin()));
        tr.SetRotation(FromBt(t.getRotation()));
        b.syncedStamp = StampOf(b);
    }
}

void BulletPhysics::CollectContacts() {
    // Bullet reports contacts as manifolds of up to four points that live as long as the two
    // bodies' boxes overlap, sometimes several per pair (compound children, the predictive
    // manifold of a fast body). Handlers want one call when a pair of colliders begins to
    // touch, so every touching pair is remembered on one of its bodies and only a pair not
    // seen in the step before becomes a contact.
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int np = m->getNumContacts();
        if (np == 0) continue;
        PhysicsBody* b0 = BodyOfObject(m->getBody0());
        PhysicsBody* b1 = BodyOfObject(m->getBody1());
        if (!b0 || !b1 || (!Awake(*b0) && !Awake(*b1))) continue;
        PhysicsBody* owner = b0->isStatic()   ? b1
                             : b1->isStatic() ? b0
                                              : (b0->id < b1->id ? b0 : b1);
        for (int j = 0; j < np; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > kStillTouchingDistance && p.getAppliedImpulse() <= 0) continue;
            Collider* c0 = ColliderAt(*b0, p.m_index0);
            Collider* c1 = ColliderAt(*b1, p.m_index1);
            if (!c0 || !c1) continue;
            bool swap = c0->serial() > c1->serial();
            Collider* ca = swap ? c1 : c0;
            Collider* cb = swap ? c0 : c1;
            std::uint64_t key = (std::uint64_t(ca->serial()) << 32) | cb->serial();
            auto it = std::find_if(owner->touches.begin(), owner->touches.end(),
                                   [&](const PhysicsTouch& t) { return t.key == key; });
            if (it == owner->touches.end()) {
                if (p.getDistance() > kTouchDistance && p.getAppliedImpulse() <= 0) continue;
                // Two bodies that stood still before this step (asleep, or just woken) and
                // touch now were lying together: nothing struck anything. Woken by a check, a
                // resting pile would otherwise find a few such pairs every time, and each
                // contact wakes every can again. Touching scenery is always told: the floor
                // scores a can.
                if (b0->stillBeforeStep && b1->stillBeforeStep && !b0->isStatic() &&
                    !b1->isStatic()) {
                    owner->touches.push_back({key, step_, -1});
                    continue;
                }
                PendingContact pc;
                pc.a = ca;
                pc.b = cb;
                Vector3 v0 = b0->preStepVelocity, v1 = b1->preStepVelocity;
                pc.relativeVelocity = swap ? v1 - v0 : v0 - v1;
                owner->touches.push_back({key, step_, int(pending_.size())});
                pending_.push_back(std::move(pc));
                it = owner->touches.end() - 1;
            } else if (it->step != step_) {
                it->step = step_;
                it->pending = -1;
            }
            if (it->pending < 0) continue;
            // Bullet's normal points from body 1 towards body 0.
            Vector3 normal = FromBt(p.m_normalWorldOnB);
            ContactPoint cp;
            cp.point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
            cp.normal = swap ? -normal : normal;
            cp.separation = p.getDistance();
            pending_[static_cast<std::size_t>(it->pending)].points.push_back(cp);
        }
    }
}

namespace {
// Runs handler on every enabled component of the receiving collider's object and, when the
// rigid body sits higher up, of the rigid body's object too.
template <typename Handler>
void ForReceivers(Collider& receiver, Handler handler) {
    ObjectRef targets[2] = {receiver.gameObject().ref(), nullptr};
    if (Rigidbody* rb = receiver.attachedRigidbody())
        if (&rb->gameObject() != &receiver.gameObject()) targets[1] = rb->gameObject().ref();
    for (auto& ref : targets) {
        for (std::size_t i = 0;; ++i) {
            GameObject* o = ref.Get();
            if (!o || !o->activeInHierarchy() || i >= o->components().size()) break;
            Component& c = *o->components()[i];
            if (!c.destroyed() && c.enabled() && !handler(c)) return;
        }
    }
}
}  // namespace

void BulletPhysics::DeliverContacts() {
    if (pending_.empty()) return;
    // Handlers may add bodies, flip flags or destroy objects, so they run on a copy, with the
    // world stepped and every reference looked up again before each call.
    std::vector<PendingContact> list;
    list.swap(pending_);
    for (auto& pc : list) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? pc.a.Get() : pc.b.Get();
            Collider* other = side == 0 ? pc.b.Get() : pc.a.Get();
            if (!self || !other) break;
            ComponentRef<Collider> otherRef(other);
            if (self->isTrigger() || other->isTrigger()) {
                ForReceivers(*self, [&](Component& c) {
                    Collider* o = otherRef.Get();
                    if (!o) return false;
                    c.OnTriggerEnter(*o);
                    return true;
                });
                continue;
            }
            Contact contact;
            contact.other = &ContactObject(*other);
            contact.otherRef = contact.other->ref();
            contact.otherCollider = other;
            contact.relativeVelocity = side == 0 ? pc.relativeVelocity : -pc.relativeVelocity;
            contact.otherPositionBefore = PositionBeforeStep(*other);
            contact.points = pc.points;
            if (side == 1)
                for (auto& p : contact.points) p.normal = -p.normal;
            ForReceivers(*self, [&](Component& c) {
                // Once a handler has destroyed the other body, the rest are not told of it.
                contact.other = contact.otherRef.Get();
                contact.otherCollider = otherRef.Get();
                if (!contact.other || !contact.otherCollider) return false;
                c.OnContact(contact);
                return true;
            });
        }
    }
}

Vector3 BulletPhysics::PositionBeforeStep(const Collider& collider) const {
    // Only a body this step moved stands elsewhere now.
    const PhysicsBody* b = collider.body_;
    if (b && b->movedInStep == step_ && b->anchor == &ContactObject(collider).transform())
        return b->preStepPosition;
    return ContactObject(collider).transform().position();
}

// ---- queries ----

void BulletPhysics::SetGravity(const Vector3& gravity) {
    world_->setGravity(ToBt(gravity));
    // Bodies with gravity switched off keep none.
    for (auto& b : bodies_)
        if (b->rigidbody && b->object && !b->rigidbody->useGravity_)
            b->rigid()->setGravity({0, 0, 0});
}

bool BulletPhysics::RaySpan(const Ray& ray, float maxDistance, Vector3& from, Vector3& to) {
    float len = glm::length(ray.direction);
    if (!(len > 1e-6f) || !std::isfinite(len)) {
        Log::Error("Ray cast with direction ({}, {}, {}) has no direction; nothing is hit",
                   ray.direction.x, ray.direction.y, ray.direction.z);
        return false;
    }
    if (!(maxDistance > 0)) return false;
    from = ray.origin;
    to = from + ray.direction / len * std::min(maxDistance, kLongestRay);
    return true;
}

bool BulletPhysics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                            bool hitTriggers) {
    Vector3 from, to;
    if (!RaySpan(ray, maxDistance, from, to)) return false;
    return query_->Raycast(from, to, hit, layerMask, hitTriggers);
}

std::vector<RaycastHit> BulletPhysics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                  bool hitTriggers) {
    Vector3 from, to;
    if (!RaySpan(ray, maxDistance, from, to)) return {};
    return query_->RaycastAll(from, to, layerMask, hitTriggers);
}

std::vector<RaycastHit> BulletPhysics::SphereCastAll(const Ray& ray, float radius,
                                                     float maxDistance, int layerMask,
                                                     bool hitTriggers) {
    Vector3 from, to;
    if (!RaySpan(ray, maxDistance, from, to)) return {};
    if (!(radius > 0) || !std::isfinite(radius)) {
        Log::Error("Sphere cast with radius {} sweeps nothing", radius);
        return {};
    }
    return query_->SphereCastAll(from, to, radius, layerMask, hitTriggers);
}
