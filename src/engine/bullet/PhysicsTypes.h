#pragma once
/// Registers the rigid body and collider kinds. Safe to call more than once.
void RegisterPhysicsTypes();
