#pragma once
// Bullet's collision dispatcher with its contact manifolds put in the order of their bodies'
// broadphase ids before the solver sees them. A manifold is appended when its pair is first
// tested and swapped into a gap when another goes, so the array's order is the history of
// the world's pairs; the solver resolves a pile in that order, and the game hears contacts in
// it. Ordered by ids, what a world does follows from where its bodies are.
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

class OrderedDispatcher : public btCollisionDispatcher {
public:
    explicit OrderedDispatcher(btCollisionConfiguration* config);

    btPersistentManifold* getNewManifold(const btCollisionObject* b0,
                                         const btCollisionObject* b1) override;
    void releaseManifold(btPersistentManifold* manifold) override;
    /// Sorts the manifolds when some came or went since the last call (a pair's several
    /// manifolds keep their order among themselves).
    void Order();

private:
    bool changed_ = false;
};
