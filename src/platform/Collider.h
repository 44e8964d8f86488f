#pragma once
// The base of the 3D colliders. A collider without a rigid body on its object or above it is
// static scenery; one under a rigid body is part of that body's shape.
#include "platform/Bounds.h"
#include "platform/Component.h"
#include "platform/PhysicMaterial.h"

template <typename T>
class TypeBuilder;
class Rigidbody;
struct PhysicsBody;

class Collider : public Component {
public:
    /// A trigger reports OnTriggerEnter and never pushes anything.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    /// Centre of the shape in the object's own axes, before scale.
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    const PhysicMaterial& material() const { return material_; }
    /// Negative values are refused with a log line.
    void SetMaterial(const PhysicMaterial& material);
    /// The shape's box in world space (empty at the object's position while disabled).
    Bounds bounds() const;
    /// The nearest enabled rigid body on this object or above it, or nullptr (static).
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;
    /// The fields scene files set and copies carry.
    static void Describe(TypeBuilder<Collider>& t);

    /// Half the size of the shape's own box before scale, about the centre.
    virtual Vector3 localHalfExtents() const = 0;

protected:
    /// Tells the physics world that the shape must be rebuilt.
    void ShapeChanged();

private:
    friend class BulletPhysics;
    bool isTrigger_ = false;
    Vector3 center_{0};
    PhysicMaterial material_;
    PhysicsBody* body_ = nullptr;  // owned by the physics backend
    bool registered_ = false;
};
