#pragma once
// The physics backend: a Bullet dynamics world stepped once per engine physics step.
// Implements Rigidbody, the colliders and the Physics facade of platform/. Does not implement
// joints, cloth, or collision layers beyond the ray cast mask.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/bullet/PhysicsBody.h"
#include "engine/core/EngineSubsystem.h"
#include "platform/ObjectRef.h"
#include "platform/Physics.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class OrderedDispatcher;
class OrderedDynamicsWorld;
class OrderedPairCache;
class QueryWorld;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btRigidBody;

class BulletPhysics : public EngineSubsystem {
public:
    BulletPhysics();
    ~BulletPhysics() override;
    BulletPhysics(const BulletPhysics&) = delete;
    BulletPhysics& operator=(const BulletPhysics&) = delete;

    /// The backend components talk to (the last one constructed), or nullptr.
    static BulletPhysics* Current();
    /// Steps of every world since program start.
    static std::uint64_t StepsSinceStart();

    /// Syncs moved transforms in, steps the world once, writes bodies back, then runs the
    /// contact and trigger handlers of pairs that began touching.
    void StepPhysics(float dt) override;
    /// Each scene gets a new Bullet world, so nothing of the scene before (the broadphase's
    /// tree and proxy ids, the pair cache's order, the solver's state) shapes how it plays.
    void SceneUnloaded() override;

    // Components report themselves here.
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    /// Size, centre, trigger flag or material changed: the body is rebuilt before the next use.
    void ColliderChanged(Collider& collider);
    /// Mass, drag, kinematic, gravity, constraints or continuous collision changed.
    void RigidbodyChanged(Rigidbody& body);
    /// The Bullet body of a rigid body with every pending change applied, or nullptr.
    btRigidBody* BodyOf(Rigidbody& body);
    /// Applies pending additions, removals and shape changes.
    void Flush();

    void SetGravity(const Vector3& gravity);
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                 bool hitTriggers);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                       bool hitTriggers);
    std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                          int layerMask, bool hitTriggers);

    btDiscreteDynamicsWorld& world();
    std::size_t bodyCount() const { return bodies_.size(); }

private:
    struct PendingContact {
        ComponentRef<Collider> a, b;
        Vector3 relativeVelocity{0};       // a's minus b's
        std::vector<ContactPoint> points;  // normals point from b towards a
    };

    void BuildWorld();
    PhysicsBody& NewBody(Rigidbody* rigidbody);
    void DestroyBody(PhysicsBody& body);
    void MarkDirty(PhysicsBody& body);
    void Detach(Collider& collider);
    PhysicsBody* OwnerFor(const Collider& collider) const;
    void Rebuild(PhysicsBody& body);
    void ApplySettings(PhysicsBody& body);
    void ApplyContinuousCollision(PhysicsBody& body);
    /// Takes the body's thinnest collider into account for the world's thinnest.
    void NoteThinnest(PhysicsBody& body);
    /// After bodies came, went or changed shape: the world's thinnest collider again, and
    /// every body's sweep threshold when it moved.
    void RefreshSweeps();
    /// Wakes the sleeping bodies whose bounds touch the body's, where Bullet holds it now.
    void WakeAround(const PhysicsBody& body);
    /// After a rebuild: a kinematic or static body that grew pushes at the next step.
    void NoteGrowth(PhysicsBody& body, bool rebuilt);
    /// Before a step: the bodies that grew since the last one push what they overlap.
    void PushFromGrowth(float dt);
    void AddToWorld(PhysicsBody& body);
    void RemoveFromWorld(PhysicsBody& body);
    std::uint64_t StampOf(const PhysicsBody& body) const;
    void PlaceInWorld(PhysicsBody& body, bool teleport);
    /// Before a step: brings transforms moved by code into Bullet and notes each velocity.
    void SyncIn();
    /// The ray's end points, or false when it has no direction or no length.
    bool RaySpan(const Ray& ray, float maxDistance, Vector3& from, Vector3& to);
    void WriteBack();
    /// Where the object a contact names for this collider stood before the last step.
    Vector3 PositionBeforeStep(const Collider& collider) const;
    void CollectContacts();
    void DeliverContacts();

    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<OrderedDispatcher> dispatcher_;
    std::unique_ptr<OrderedPairCache> pairs_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<OrderedDynamicsWorld> world_;
    // Ray casts ask a world of their own, so asking never changes how the simulation goes.
    std::unique_ptr<QueryWorld> query_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<Collider*> dirtyColliders_;
    std::vector<PhysicsBody*> dirtyBodies_;
    std::vector<PhysicsBody*> growing_;
    std::vector<PendingContact> pending_;
    std::uint32_t nextBodyId_ = 1;
    std::uint32_t step_ = 0;
    bool hasChanges_ = false;
    // Since the last step: a body came, went, was placed or changed its settings.
    bool worldEdited_ = true;
    bool anyAwake_ = true;  // a body that is not kinematic was awake before this step
    // Inner radius of the thinnest solid collider in the world (0: none), which decides when
    // an Automatic body's move is long enough to be swept.
    float thinnest_ = 0;
    bool thinnestStale_ = false;
    bool sweepsStale_ = false;
};
