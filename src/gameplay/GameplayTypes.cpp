#include "gameplay/GameplayTypes.h"

#include "gameplay/LevelManager.h"
#include "platform/Registration.h"
#include "platform/StaticReset.h"

void RegisterGameplayTypes() {
    if (TypeRegistry::Of<LevelManager>()) return;
    TypeRegistry::Register<LevelManager, Component>("LevelManager");
    StaticReset::Register(&LevelManager::ResetStatics);
}
