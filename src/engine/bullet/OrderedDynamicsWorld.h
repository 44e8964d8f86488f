#pragma once
// Bullet's discrete dynamics world with its bodies, and the contacts between them, visited in
// the order of the bodies' broadphase ids rather than the order they were added and removed
// in. Bullet numbers simulation islands by a body's place in the world's list and walks the
// list to move bodies and sweep fast ones, so a body that left and rejoined the world (as a
// moving compound body does when it is rebuilt) would otherwise change how a step comes out.
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

class OrderedDispatcher;

class OrderedDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    OrderedDynamicsWorld(OrderedDispatcher& dispatcher, btBroadphaseInterface* broadphase,
                         btConstraintSolver* solver, btCollisionConfiguration* config);

    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    /// Sorts the body lists when bodies came or went since the last call.
    void Order();

protected:
    /// The manifolds are ordered once the narrow phase has made this step's.
    void calculateSimulationIslands() override;

private:
    OrderedDispatcher& dispatcher_;
    bool changed_ = false;
};
