/*
 * Checks and stores a rigid body's settings, and tells the current BulletPhysics when one changes.
 * Velocities, forces and sleep go straight to the Bullet body that Live finds. When there is none,
 * the component's own fields take its place, so speeds and sleep can be set and read before a body
 * exists.
 */
#include "platform/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/bullet/BodyWaking.h"
#include "engine/bullet/BulletMath.h"
#include "engine/bullet/BulletPhysics.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"

namespace {
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Null when there is no current physics or it has no body for this component. It is looked up on
// each call and not kept, so no stale pointer is held here.
btRigidBody* Live(Rigidbody& rb) {
    auto* p = BulletPhysics::Current();
    return p ? p->BodyOf(rb) : nullptr;
}
}  // namespace

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass_)
        .field("drag", &Rigidbody::drag_)
        .field("angularDrag", &Rigidbody::angularDrag_)
        .field("isKinematic", &Rigidbody::isKinematic_)
        .field("useGravity", &Rigidbody::useGravity_)
        .field("constraints", &Rigidbody::constraints_)
        .field("collisionDetection", &Rigidbody::collisionDetection_)
        .call("WakeUp", &Rigidbody::WakeUp)
        .call("Sleep", &Rigidbody::Sleep);
}

// A component that was disabled before it is destroyed reaches Unregister twice, so Unregister has
// to accept one that is already gone.
Rigidbody::~Rigidbody() {
    if (auto* p = BulletPhysics::Current()) p->Unregister(*this);
}

void Rigidbody::OnEnable() {
    if (auto* p = BulletPhysics::Current()) p->Register(*this);
}

void Rigidbody::OnDisable() {
    if (auto* p = BulletPhysics::Current()) p->Unregister(*this);
}

namespace {
void Changed(Rigidbody& rb) {
    if (auto* p = BulletPhysics::Current()) p->RigidbodyChanged(rb);
}
}  // namespace

void Rigidbody::SetMass(float mass) {
    // The negated comparison refuses NaN too, since NaN compares false with everything. Zero must
    // stay out because AddForceAtPosition divides by mass_.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Error("Rigid body mass of {} must be above 0, got {}; keeping {}", gameObject().path(),
                   mass, mass_);
        return;
    }
    mass_ = mass;
    Changed(*this);
}

void Rigidbody::SetDrag(float drag) {
    // Written as a negation so that NaN is refused along with negative values.
    if (!(drag >= 0)) {
        Log::Error("Rigid body drag of {} must not be negative, got {}", gameObject().path(), drag);
        return;
    }
    drag_ = drag;
    Changed(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!(drag >= 0)) {
        Log::Error("Rigid body angular drag of {} must not be negative, got {}",
                   gameObject().path(), drag);
        return;
    }
    angularDrag_ = drag;
    Changed(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    Changed(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity == useGravity_) return;
    useGravity_ = useGravity;
    Changed(*this);
    // Bullet does not move a sleeping body, so one that gains gravity would otherwise stay hanging
    // where it is.
    WakeUp();
}

void Rigidbody::SetConstraints(int constraints) {
    // Unknown bits are dropped and the rest is applied, where the setters for mass and drag refuse
    // a bad value as a whole.
    if (constraints & ~kFreezeAll) {
        Log::Error("Rigid body constraints of {} has unknown bits {:#x}; ignoring them",
                   gameObject().path(), constraints & ~kFreezeAll);
        constraints &= kFreezeAll;
    }
    constraints_ = constraints;
    Changed(*this);
}

void Rigidbody::SetCollisionDetection(CollisionDetection mode) {
    collisionDetection_ = mode;
    Changed(*this);
}

Vector3 Rigidbody::velocity() const {
    // Bullet changes a live body's speed as it steps, while velocity_ keeps what was last set
    // through this component, so the live body is asked first.
    if (auto* r = Live(const_cast<Rigidbody&>(*this))) return FromBt(r->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!Finite(v)) {
        Log::Error("Velocity of {} must be finite", gameObject().path());
        return;
    }
    velocity_ = v;
    if (auto* r = Live(*this)) {
        r->setLinearVelocity(ToBt(v));
        // A sleeping body would otherwise hold the new speed without moving.
        r->activate();
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (auto* r = Live(const_cast<Rigidbody&>(*this))) return FromBt(r->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!Finite(w)) {
        Log::Error("Angular velocity of {} must be finite", gameObject().path());
        return;
    }
    angularVelocity_ = w;
    if (auto* r = Live(*this)) {
        r->setAngularVelocity(ToBt(w));
        r->activate();
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // A NaN position stands for the centre of mass: AddForceAtPosition sees that it is not finite
    // and uses no lever arm, so the force adds no spin.
    AddForceAtPosition(force, Vector3(NAN), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!Finite(force)) {
        Log::Error("Force on {} must be finite", gameObject().path());
        return;
    }
    if (isKinematic_) return;  // code moves kinematic bodies, forces do not
    bool central = !Finite(position);
    // Acceleration and VelocityChange are meant to act alike on any mass, so they are multiplied
    // by mass_ here and Bullet divides by it again. A velocity change of 3 on a mass of 2 becomes
    // an impulse of 6, and 6 / 2 is 3.
    btVector3 f =
        ToBt(mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? force * mass_
                                                                                  : force);
    bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    btRigidBody* r = Live(*this);
    // The position is ignored on this path, so an off-centre impulse changes velocity_ but not
    // angularVelocity_.
    if (!r) {
        // Outside a physics world only the immediate kinds can change anything.
        if (impulse) velocity_ += FromBt(f) / mass_;
        return;
    }
    // Bullet takes the offset from the centre of mass, not the point itself. A force of (0, 10, 0)
    // at offset (2, 0, 0) gives a torque of (0, 0, 20).
    btVector3 rel = central ? btVector3(0, 0, 0) : ToBt(position) - r->getCenterOfMassPosition();
    if (impulse)
        r->applyImpulse(f, rel);
    else
        r->applyForce(f, rel);
    r->activate();
}

void Rigidbody::Sleep() {
    btRigidBody* r = Live(*this);
    if (!r) {
        sleeping_ = true;
        velocity_ = angularVelocity_ = Vector3(0);
        return;
    }
    if (isKinematic_) return;
    // The speeds are cleared so that the body does not resume its old motion when it wakes.
    r->setLinearVelocity(btVector3(0, 0, 0));
    r->setAngularVelocity(btVector3(0, 0, 0));
    r->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* r = Live(const_cast<Rigidbody&>(*this));
    // sleeping_ counts only while there is no Bullet body; otherwise the body's activation state
    // decides.
    if (!r) return sleeping_;
    return r->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    // Cleared before the tests below, so waking a component without a Bullet body still undoes an
    // earlier Sleep.
    sleeping_ = false;
    btRigidBody* r = Live(*this);
    if (!r || isKinematic_) return;
    BodyWaking::WakeForAStep(*r);
}
