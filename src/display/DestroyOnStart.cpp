/*
 * Asks the world to destroy the owning object as soon as this component is created.
 */
#include "display/DestroyOnStart.h"

#include "platform/World.h"

void DestroyOnStart::OnCreate() {
    World::Destroy(&gameObject());
}
