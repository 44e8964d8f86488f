#include "app/GameTypes.h"

#include "app/demo/DemoDirector.h"
#include "engine/core/CoreTypes.h"

void RegisterAllTypes() {
    RegisterCoreTypes();
    RegisterDemoTypes();
}
