/*
 * Keeps Bullet's two body lists sorted by broadphase id. Adding or removing an object sets a flag,
 * and Order sorts when it finds the flag set. The manifolds are sorted from inside the step, but
 * nothing here calls Order for the bodies, so that call is left to the world's user.
 */
#include "engine/bullet/OrderedDynamicsWorld.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

#include "engine/bullet/OrderedDispatcher.h"

namespace {
// Both objects must have a broadphase proxy, which Bullet gives them when they are added to a
// world.
bool ById(const btCollisionObject* a, const btCollisionObject* b) {
    return a->getBroadphaseHandle()->getUid() < b->getBroadphaseHandle()->getUid();
}
}  // namespace

OrderedDynamicsWorld::OrderedDynamicsWorld(OrderedDispatcher& dispatcher,
                                           btBroadphaseInterface* broadphase,
                                           btConstraintSolver* solver,
                                           btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(&dispatcher, broadphase, solver, config), dispatcher_(dispatcher) {}

void OrderedDynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    changed_ = true;
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
}

void OrderedDynamicsWorld::removeCollisionObject(btCollisionObject* object) {
    changed_ = true;
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void OrderedDynamicsWorld::addRigidBody(btRigidBody* body) {
    changed_ = true;
    btDiscreteDynamicsWorld::addRigidBody(body);
}

void OrderedDynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    changed_ = true;
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

void OrderedDynamicsWorld::removeRigidBody(btRigidBody* body) {
    changed_ = true;
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void OrderedDynamicsWorld::Order() {
    if (!changed_) return;
    changed_ = false;
    auto& objects = m_collisionObjects;
    // The size test also keeps objects[0] from being read in an empty list.
    if (objects.size() > 1) std::sort(&objects[0], &objects[0] + objects.size(), ById);
    // Removing an object finds it by this index.
    for (int i = 0; i < objects.size(); ++i) objects[i]->setWorldArrayIndex(i);
    // No index is rewritten for this list, because Bullet searches it from the start to remove a
    // body.
    auto& bodies = m_nonStaticRigidBodies;
    if (bodies.size() > 1) std::sort(&bodies[0], &bodies[0] + bodies.size(), ById);
}

void OrderedDynamicsWorld::calculateSimulationIslands() {
    // This has to come before the solver runs, which reads the manifolds in array order.
    dispatcher_.Order();
    btDiscreteDynamicsWorld::calculateSimulationIslands();
}
