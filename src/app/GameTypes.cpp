#include "app/GameTypes.h"

#include "app/demo/DemoDirector.h"
#include "engine/bullet/PhysicsTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/gl/RenderExtrasTypes.h"
#include "engine/gl/RenderTypes.h"
#include "engine/openal/AudioTypes.h"
#include "engine/scene/SceneTypes.h"

void RegisterAllTypes() {
    RegisterCoreTypes();
    RegisterSceneTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterRenderExtrasTypes();
    RegisterAudioTypes();
    RegisterDemoTypes();
}
