#pragma once
// A body moved by the physics world: gravity, forces, impulses and contacts move it, and it
// writes its pose back into its transform after every physics step. Its shape is made of the
// colliders on its object and on children that have no rigid body of their own.
#include "platform/Component.h"
#include "platform/EnumNames.h"
#include "platform/Math.h"

template <typename T>
class TypeBuilder;
struct PhysicsBody;

/// Axes a body may not move along or turn about (world axes); combine with |.
enum RigidbodyConstraints : int {
    kConstraintsNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

/// How a body's moves are tested for contacts. Sweeping a move costs a shape cast per step, so
/// only moves that could otherwise pass through something are swept.
enum class CollisionDetection {
    Discrete,    ///< at the end of each step only: a fast body can step past a thin one
    Automatic,   ///< swept when one step's move could pass through the thinnest collider there is
    Continuous,  ///< every move longer than the body's own inner radius is swept, so it stops at
                 ///< a surface instead of sinking into what it hits (the thrown ball)
};
template <>
struct EnumNames<CollisionDetection> {
    static constexpr const char* names[] = {"Discrete", "Automatic", "Continuous"};
};

enum class ForceMode {
    Force,           ///< newtons, applied during the next physics step only
    Impulse,         ///< newton-seconds, changes the velocity at once
    VelocityChange,  ///< metres per second, ignores mass
    Acceleration,    ///< metres per second squared during the next step, ignores mass
};

class Rigidbody : public Component {
public:
    float mass() const { return mass_; }
    /// Kilograms; values of 0 or below are refused with a log line.
    void SetMass(float mass);
    /// Linear damping: the speed shrinks by 1/(1 + drag*dt) each step.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    /// A kinematic body ignores gravity and forces; code moves it through its transform.
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    /// RigidbodyConstraints bits.
    int constraints() const { return constraints_; }
    void SetConstraints(int constraints);
    /// Automatic unless a scene says otherwise.
    CollisionDetection collisionDetection() const { return collisionDetection_; }
    void SetCollisionDetection(CollisionDetection mode);

    /// World metres per second.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    /// World radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    /// Pushes the body through its centre; wakes it.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Pushes the body at a world point, which also turns it; wakes it.
    void AddForceAtPosition(const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);

    /// Puts the body to sleep at once: it stops until something touches or wakes it.
    void Sleep();
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;
    /// The fields scene files set and copies carry, and WakeUp/Sleep by name.
    static void Describe(TypeBuilder<Rigidbody>& t);

private:
    friend class BulletPhysics;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    int constraints_ = kConstraintsNone;
    CollisionDetection collisionDetection_ = CollisionDetection::Automatic;
    // Held here while the body is not in a physics world.
    Vector3 velocity_{0};
    Vector3 angularVelocity_{0};
    bool sleeping_ = false;
    PhysicsBody* body_ = nullptr;  // owned by the physics backend
    bool registered_ = false;
};
