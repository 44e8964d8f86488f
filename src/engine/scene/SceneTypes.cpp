/*
 * Registers Camera as a Component, unless the registry already has it.
 */
#include "engine/scene/SceneTypes.h"

#include "platform/Camera.h"
#include "platform/Registration.h"

void RegisterSceneTypes() {
    if (!TypeRegistry::Of<Camera>()) TypeRegistry::Register<Camera, Component>("Camera");
}
