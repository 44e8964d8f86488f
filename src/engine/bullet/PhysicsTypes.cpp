/*
 * Registers the physics component types and hooks the gravity reset into StaticReset.
 */
#include "engine/bullet/PhysicsTypes.h"

#include "platform/BoxCollider2D.h"
#include "platform/Physics.h"
#include "platform/Registration.h"
#include "platform/StaticReset.h"

void ResetPhysicsStatics();  // Physics.cpp

void RegisterPhysicsTypes() {
    // Rigidbody stands for the whole set: once it is known, a repeated call leaves before
    // registering the types or the reset a second time.
    if (TypeRegistry::Of<Rigidbody>()) return;
    TypeRegistry::Register<Rigidbody, Component>("Rigidbody");
    // Collider comes before the kinds that name it as their base.
    TypeRegistry::Register<Collider, Component>("Collider");
    TypeRegistry::Register<BoxCollider, Collider>("BoxCollider");
    TypeRegistry::Register<SphereCollider, Collider>("SphereCollider");
    TypeRegistry::Register<CapsuleCollider, Collider>("CapsuleCollider");
    TypeRegistry::Register<CylinderCollider, Collider>("CylinderCollider");
    TypeRegistry::Register<BoxCollider2D, Component>("BoxCollider2D");
    // World gravity is process-wide: every engine starts from the default.
    StaticReset::Register(&ResetPhysicsStatics);
}
