/*
 * Registers Tween as a Component, using the registry itself as the already-done check.
 */
#include "engine/core/CoreTypes.h"

#include "platform/Registration.h"
#include "platform/Tween.h"

void RegisterCoreTypes() {
    if (TypeRegistry::Of<Tween>()) return;
    TypeRegistry::Register<Tween, Component>("Tween");
}
