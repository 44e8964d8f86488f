/*
 * Builds the scene straight on Bullet, cans first, then balls, then the floor, and steps it 0.02 s
 * at a time. The balls rest as kinematic bodies until Throw makes them dynamic and pushes them;
 * Awake and Checksum read the cans' bodies directly. The world holds only raw pointers to the
 * bodies, which is why the destructor takes them out before they are freed.
 */
#include "BareCanWorld.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace {
// The backend's settings, restated.
constexpr float kDt = 0.02f;
constexpr float kRolling = 0.01f;
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.3f;
constexpr float kFriction = 0.6f;
constexpr float kAngularDrag = 0.05f;

// Averages one surface property of the two bodies, picked by member pointer. Friction of 0.6 on
// 0.6 stays 0.6, where Bullet's default product would give 0.36.
btScalar Mean(const btCollisionObject* a, const btCollisionObject* b,
              btScalar (btCollisionObject::*get)() const) {
    return ((a->*get)() + (b->*get)()) * btScalar(0.5);
}
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return Mean(a, b, &btCollisionObject::getFriction);
}
btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return Mean(a, b, &btCollisionObject::getRestitution);
}
btScalar MeanRolling(const btCollisionObject* a, const btCollisionObject* b) {
    return Mean(a, b, &btCollisionObject::getRollingFriction);
}
btScalar MeanSpinning(const btCollisionObject* a, const btCollisionObject* b) {
    return Mean(a, b, &btCollisionObject::getSpinningFriction);
}

// Turns a drag that divides velocity by 1 + drag * dt each step into Bullet's damping d, which
// multiplies it by (1 - d)^dt. For 0.05 that is 1 - 1.001^-50, about 0.0488, and one step again
// scales the spin by 1 / 1.001.
float Damping(float drag) {
    return 1.0f - std::pow(1.0f + drag * kDt, -1.0f / kDt);
}

void Surface(btCollisionObject& o) {
    o.setFriction(kFriction);
    o.setRestitution(0);
    o.setRollingFriction(kRolling);
    o.setSpinningFriction(kRolling);
}
}  // namespace

// Members are destroyed in reverse order, so bodies go before the shapes they point to, and the
// world before the solver, broadphase and dispatcher it was built from. Keep that order when
// adding members.
struct BareParts {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::unique_ptr<btBoxShape> floorShape;
    std::unique_ptr<btCylinderShape> canShape;
    std::unique_ptr<btSphereShape> ballShape;
    std::unique_ptr<btRigidBody> floor;
    std::vector<std::unique_ptr<btRigidBody>> cans, balls;

    // Swept when a step's move is longer than threshold, with a sphere of the inner radius.
    std::unique_ptr<btRigidBody> Body(btCollisionShape* shape, float mass, const btVector3& at,
                                      float inner, float threshold) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        auto body = std::make_unique<btRigidBody>(info);
        Surface(*body);
        body->setDamping(0, Damping(kAngularDrag));
        body->setCcdMotionThreshold(threshold);
        body->setCcdSweptSphereRadius(inner);
        body->setSleepingThresholds(kSleepLinear, kSleepAngular);
        return body;
    }
};

BareCanWorld::BareCanWorld(const CanScene& scene) : parts_(std::make_unique<BareParts>()) {
    BareParts& p = *parts_;
    // This and the four callbacks are Bullet globals: they act on every Bullet world in the
    // process, not just this one. A body must stay below both sleep thresholds for 0.5 s, about 25
    // steps, before it may sleep.
    gDeactivationTime = 0.5f;
    gCalculateCombinedFrictionCallback = &MeanFriction;
    gCalculateCombinedRestitutionCallback = &MeanRestitution;
    gCalculateCombinedRollingFrictionCallback = &MeanRolling;
    gCalculateCombinedSpinningFrictionCallback = &MeanSpinning;
    p.world.setGravity(btVector3(0, -9.81f, 0));
    // Overlaps are pushed apart without adding the correction to the bodies' velocity, which could
    // make a stack hop; the threshold of 0 does this for overlaps however shallow.
    p.world.getSolverInfo().m_splitImpulse = 1;
    p.world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    p.world.getSolverInfo().m_solverMode |=
        SOLVER_USE_2_FRICTION_DIRECTIONS | SOLVER_ENABLE_FRICTION_DIRECTION_CACHING;
    p.world.getSolverInfo().m_numIterations = 30;

    p.floorShape =
        std::make_unique<btBoxShape>(btVector3(scene.floorHalfWidth, 0.5f, scene.floorHalfWidth));
    p.floorShape->setMargin(0.04f);
    // The floor as a Bullet user makes one: a rigid body of mass 0, which the world lets sleep.
    btRigidBody::btRigidBodyConstructionInfo floorInfo(0, nullptr, p.floorShape.get());
    floorInfo.m_startWorldTransform.setOrigin(btVector3(0, -0.5f, 0));
    p.floor = std::make_unique<btRigidBody>(floorInfo);
    Surface(*p.floor);

    const float r = CanScene::kCanRadius, half = CanScene::kCanHeight * 0.5f;
    p.canShape = std::make_unique<btCylinderShape>(btVector3(r, half, r));
    p.canShape->setMargin(std::min(r, half) * 2 * 0.1f);
    // A can is swept only when one step could carry it through the thinnest thing there is
    // (a can or the ball); the ball is swept whenever it moves further than its radius.
    const float canInner = std::min(r, half);
    // With these sizes a can is swept above 0.05 + 0.05 = 0.1 m a step, or 5 m/s, and the ball
    // above 0.06 m, or 3 m/s; a throw at 15 m/s covers 0.3 m a step.
    const float thinnest = std::min(canInner, CanScene::kBallRadius);
    for (const Vector3& c : scene.cans) {
        p.cans.push_back(p.Body(p.canShape.get(), CanScene::kCanMass, btVector3(c.x, c.y, c.z),
                                canInner, canInner + thinnest));
        p.world.addRigidBody(p.cans.back().get());
    }
    p.ballShape = std::make_unique<btSphereShape>(CanScene::kBallRadius);
    for (const Vector3& b : scene.balls) {
        auto ball = p.Body(p.ballShape.get(), CanScene::kBallMass, btVector3(b.x, b.y, b.z),
                           CanScene::kBallRadius, CanScene::kBallRadius);
        // Resting kinematic until thrown, as in the game.
        ball->setMassProps(0, btVector3(0, 0, 0));
        ball->setCollisionFlags(ball->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        ball->forceActivationState(DISABLE_DEACTIVATION);
        p.world.addRigidBody(ball.get());
        p.balls.push_back(std::move(ball));
    }
    // The backend adds static colliders after the bodies of the same scene; the order the
    // solver visits things in changes how a stack settles, so it is kept the same here.
    p.world.addRigidBody(p.floor.get());
}

BareCanWorld::~BareCanWorld() {
    BareParts& p = *parts_;
    for (auto& b : p.balls) p.world.removeRigidBody(b.get());
    for (auto& c : p.cans) p.world.removeRigidBody(c.get());
    p.world.removeRigidBody(p.floor.get());
}

void BareCanWorld::Step() {
    // Zero substeps makes Bullet take exactly one step of the given length, with no leftover time
    // and no interpolation.
    parts_->world.stepSimulation(kDt, 0);
}

void BareCanWorld::Throw() {
    BareParts& p = *parts_;
    for (auto& ball : p.balls) {
        // Bullet picks a body's collision group and gives it gravity when it is added, by whether
        // it is static or kinematic then. So the ball leaves, gets its mass and flags, and comes
        // back; changed in place it would fly without gravity.
        p.world.removeRigidBody(ball.get());
        btVector3 inertia(0, 0, 0);
        p.ballShape->calculateLocalInertia(CanScene::kBallMass, inertia);
        ball->setMassProps(CanScene::kBallMass, inertia);
        ball->setCollisionFlags(ball->getCollisionFlags() &
                                ~btCollisionObject::CF_KINEMATIC_OBJECT);
        ball->updateInertiaTensor();
        // The plain setter would not leave DISABLE_DEACTIVATION, and the ball could then never
        // fall asleep.
        ball->forceActivationState(ACTIVE_TAG);
        p.world.addRigidBody(ball.get());
        Vector3 j = CanScene::Impulse();
        ball->applyCentralImpulse(btVector3(j.x, j.y, j.z));
    }
}

int BareCanWorld::Awake() const {
    int n = 0;
    for (auto& c : parts_->cans) n += c->getActivationState() == ISLAND_SLEEPING ? 0 : 1;
    return n;
}

// Uses the same weights and can order as the engine-side world, so the two sums can be compared;
// change both together.
double BareCanWorld::Checksum() const {
    double sum = 0;
    for (auto& c : parts_->cans) {
        const btVector3& p = c->getWorldTransform().getOrigin();
        sum += p.x() * 1.7 + p.y() * 3.1 + p.z() * 0.3;
    }
    return sum;
}
